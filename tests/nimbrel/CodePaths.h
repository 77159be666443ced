// The sample loops' code paths for the tests that hold each of them to the same samples.
#pragma once

#include <string>

#include "nimbrel/CodePath.h"

inline constexpr nimbrel::CodePath kEveryCodePath[] = {
    nimbrel::CodePath::Baseline, nimbrel::CodePath::Avx2, nimbrel::CodePath::Avx512};

// A name for a test instance: letters and digits only.
inline std::string CodePathTestName(nimbrel::CodePath path) {
    switch (path) {
        case nimbrel::CodePath::Avx512:
            return "Avx512";
        case nimbrel::CodePath::Avx2:
            return "Avx2";
        case nimbrel::CodePath::Baseline:
            break;
    }
    return "Baseline";
}

// Puts a path in use for as long as it lives, then the widest again, as the program starts with.
// A test skips a path the processor cannot run: Used() is false then.
class CodePathInUse {
public:
    explicit CodePathInUse(nimbrel::CodePath path) : m_used(nimbrel::UseCodePath(path)) {}
    ~CodePathInUse() { nimbrel::UseCodePath(nimbrel::WidestCodePath()); }
    CodePathInUse(const CodePathInUse&) = delete;
    CodePathInUse& operator=(const CodePathInUse&) = delete;
    bool Used() const { return m_used; }

private:
    bool m_used;
};
