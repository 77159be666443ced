#include "nimbrel/CodePath.h"

#include <atomic>

namespace nimbrel {

namespace {

CodePath Detect() {
#if defined(__x86_64__)
    // The checks include the operating system's saving of the wide registers, not only the
    // processor's bits.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx2")) {
        return CodePath::Avx512;
    }
    if (__builtin_cpu_supports("avx2")) {
        return CodePath::Avx2;
    }
#endif
    return CodePath::Baseline;
}

std::atomic<CodePath>& Current() {
    static std::atomic<CodePath> path{WidestCodePath()};
    return path;
}

}  // namespace

CodePath WidestCodePath() {
    static const CodePath widest = Detect();
    return widest;
}

CodePath CurrentCodePath() {
    return Current().load(std::memory_order_relaxed);
}

bool CanRunCodePath(CodePath path) {
    return static_cast<int>(path) <= static_cast<int>(WidestCodePath());
}

bool UseCodePath(CodePath path) {
    if (!CanRunCodePath(path)) {
        return false;
    }
    Current().store(path, std::memory_order_relaxed);
    return true;
}

const char* CodePathName(CodePath path) {
    switch (path) {
        case CodePath::Avx512:
            return "AVX-512";
        case CodePath::Avx2:
            return "AVX2";
        case CodePath::Baseline:
            break;
    }
    return "baseline x86-64";
}

}  // namespace nimbrel
