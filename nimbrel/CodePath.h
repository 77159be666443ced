// Which instruction set the sample loops run with. The widest the processor offers is taken
// when the program starts; the narrower ones stay in the binary, so one build runs on every
// x86-64, and each path can be run on its own to show that it makes the same samples.
#pragma once

namespace nimbrel {

enum class CodePath { Baseline, Avx2, Avx512 };

// The path the sample loops take now.
CodePath CurrentCodePath();
// The widest path this processor (and its operating system) can run.
CodePath WidestCodePath();
bool CanRunCodePath(CodePath path);
// Makes the sample loops take `path` from now on; false, with nothing changed, when the
// processor cannot run it. Every path makes the same samples, so a build is never wrong for it,
// only slower.
bool UseCodePath(CodePath path);
const char* CodePathName(CodePath path);

}  // namespace nimbrel
