// Eight doubles side by side for the sample loops. Each lane is computed on its own with exactly
// a plain double's rounding (nimbrel_lib is built with -ffp-contract=off, so no multiply and add
// are fused), which keeps samples identical whatever registers the machine has. The loops are
// compiled once per code path (CodePath.h) and the one in use is picked at each call, so one
// binary runs everywhere and the tests can hold every path to the same samples.
#pragma once

#include <cstring>

#include "nimbrel/CodePath.h"

// A loop's body is inlined into each path's copy, and so are the helpers it calls: what is left
// out of line is compiled for the baseline only.
#define NIMBREL_LANE_INLINE __attribute__((always_inline)) inline

#if defined(__x86_64__)
#define NIMBREL_TARGET_AVX2 __attribute__((target("avx2")))
#define NIMBREL_TARGET_AVX512 __attribute__((target("avx2,avx512f")))
#else
#define NIMBREL_TARGET_AVX2
#define NIMBREL_TARGET_AVX512
#endif

// Defines `name`, which runs `body` (a NIMBREL_LANE_INLINE function) with the same arguments,
// compiled for the code path in use.
#define NIMBREL_ON_CODE_PATH(name, body)                      \
    template <typename... Args>                               \
    NIMBREL_TARGET_AVX512 auto name##Avx512(Args&&... args) { \
        return body(args...);                                 \
    }                                                         \
    template <typename... Args>                               \
    NIMBREL_TARGET_AVX2 auto name##Avx2(Args&&... args) {     \
        return body(args...);                                 \
    }                                                         \
    template <typename... Args>                               \
    auto name(Args&&... args) {                               \
        switch (::nimbrel::CurrentCodePath()) {               \
            case ::nimbrel::CodePath::Avx512:                 \
                return name##Avx512(args...);                 \
            case ::nimbrel::CodePath::Avx2:                   \
                return name##Avx2(args...);                   \
            case ::nimbrel::CodePath::Baseline:               \
                break;                                        \
        }                                                     \
        return body(args...);                                 \
    }

namespace nimbrel {

using Lanes = double __attribute__((vector_size(64)));
constexpr int kLanes = 8;

// Loads and stores at any double's address; each becomes one unaligned move. By reference, as a
// value of this size would be passed differently by each instruction set.
NIMBREL_LANE_INLINE void LoadLanes(Lanes& to, const double* from) {
    std::memcpy(&to, from, sizeof to);
}
NIMBREL_LANE_INLINE void StoreLanes(double* to, const Lanes& from) {
    std::memcpy(to, &from, sizeof from);
}

}  // namespace nimbrel
