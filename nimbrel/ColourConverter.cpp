#include "nimbrel/ColourConverter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "nimbrel/Lanes.h"

#if defined(__x86_64__)
// GCC 12's AVX-512 header makes its undefined vectors by reading them uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif

namespace nimbrel {

namespace {

// The weights of R, G and B in the luma sum: Rec. 709, then Rec. 601.
constexpr double kLumaWeights[2][3] = {{0.2126, 0.7152, 0.0722}, {0.299, 0.587, 0.114}};

// Adding this to a level between 0 and 65535 leaves no bits below the units: the addition
// rounds the level by the current mode, the subtraction of it again is exact, and the low 16
// bits of the sum's pattern are the rounded level.
constexpr double kShift = 6755399441055744.0;

// What turns a luma sum and the B and R values into Y, Pb and Pr levels.
struct LevelScale {
    bool standardDefinition;
    const double* lumaWeights;  // R, G, B
    double black;
    double ySpan;
    double pbZero;
    double pbSpan;
    double prZero;
    double prSpan;
    double fullScale;
};

// One block of a row's pixels on their way to levels. Lanes past the block's pixels start as
// zeros and later hold an earlier block's values: always finite, computed and never used.
struct LevelBlock {
    static constexpr int kSize = 256;
    double luma[kSize] = {};
    double blue[kSize] = {};
    double red[kSize] = {};
    double y[kSize] = {};
    double pb[kSize] = {};
    double pr[kSize] = {};
};

LevelScale ScaleOf(const LevelSet& levels, bool standardDefinition, double fullScale) {
    return LevelScale{standardDefinition,
                      kLumaWeights[standardDefinition ? 1 : 0],
                      double(levels.yBlack),
                      double(levels.yWhite) - levels.yBlack,
                      double(levels.pbZero),
                      double(levels.pbPlus) - levels.pbMinus,
                      double(levels.prZero),
                      double(levels.prPlus) - levels.prMinus,
                      fullScale};
}

// The quick levels of the 4:2:2 samples: each level one constant plus one product per colour
// channel, Y from each pixel's bytes and a pair's Pb and Pr means from the sums of its two
// pixels' bytes, the Pb of a pair in an even lane and its Pr in the odd one after it. The same
// operations in the same order on every code path.
struct QuickScale {
    double y[4];             // the constant, then R, G, B
    double pair[4][kLanes];  // the same for Pb and Pr, alternating
};

QuickScale QuickScaleOf(const LevelScale& k) {
    const double* w = k.lumaWeights;
    const double ySpan = k.ySpan / k.fullScale;
    // Both chroma differences over their divisors, halved for the mean of two pixels.
    const double pb = k.pbSpan / (k.standardDefinition ? 1 / 0.564 : 1.8556) / k.fullScale / 2;
    const double pr = k.prSpan / (k.standardDefinition ? 1 / 0.713 : 1.5748) / k.fullScale / 2;
    const double pbOf[4] = {k.pbZero, -pb * w[0], -pb * w[1], pb * (1 - w[2])};
    const double prOf[4] = {k.prZero, pr * (1 - w[0]), -pr * w[1], -pr * w[2]};
    QuickScale q{};
    q.y[0] = k.black;
    for (int c = 0; c < 3; ++c) {
        q.y[c + 1] = ySpan * w[c];
    }
    for (int c = 0; c < 4; ++c) {
        for (int j = 0; j < kLanes; ++j) {
            q.pair[c][j] = j % 2 == 0 ? pbOf[c] : prOf[c];
        }
    }
    return q;
}

// A level this close to a half may round differently from its exact value when it was made
// quick: the quick levels are other sums of the same quantities, off by a few units in the last
// place, under 1e-10 for any level a 16-bit sample can hold; the margin is far wider than that.
// Outside it a quick level's sample is the exact one's. A level held at 0 or the maximum is
// never in doubt: the exact level lies within far less than the margin of it, so it is held to
// the same sample.
constexpr double kNearHalf = 1e-6;
constexpr double kSure = 0.5 - kNearHalf;

// y, pb and pr of eight pixels from their luma sums and B and R values, each lane in Convert's
// order of operations. The divisions are most of the cost, and eight of them go at once where
// the processor can.
NIMBREL_LANE_INLINE void LaneLevels(const LevelScale& k, const Lanes& l, const Lanes& bb,
                                    const Lanes& rr, Lanes& y, Lanes& pb, Lanes& pr) {
    Lanes blue;
    Lanes red;
    if (k.standardDefinition) {
        blue = 0.564 * (bb - l);
        red = 0.713 * (rr - l);
    } else {
        blue = (bb - l) / 1.8556;
        red = (rr - l) / 1.5748;
    }
    y = k.black + k.ySpan * l / k.fullScale;
    pb = k.pbZero + k.pbSpan * blue / k.fullScale;
    pr = k.prZero + k.prSpan * red / k.fullScale;
}

// ColourConverter::Round of eight levels into out. `low` and `high` keep, lane by lane, the
// smallest and largest difference of a level and its sample: a quick level's sample is in doubt
// where it lies beyond kSure.
NIMBREL_LANE_INLINE void RoundLanes(const Lanes& level, double maximum, uint16_t* out, Lanes& low,
                                    Lanes& high) {
    using Whole = int __attribute__((vector_size(32)));
    using Samples = uint16_t __attribute__((vector_size(16)));
    const Lanes zero = {};
    const Lanes top = zero + maximum;
    Lanes held = level > zero ? level : zero;
    held = held < top ? held : top;
    const Lanes rounded = (held + kShift) - kShift;
    const Lanes off = held - rounded;
    low = off < low ? off : low;
    high = off > high ? off : high;
    const Samples samples =
        __builtin_convertvector(__builtin_convertvector(rounded, Whole), Samples);
    std::memcpy(out, &samples, sizeof samples);
}

// The exact LaneLevels of `count` pixels (a multiple of kLanes).
NIMBREL_LANE_INLINE void LevelsBody(const LevelScale& k, const double* luma, const double* b,
                                    const double* r, int count, double* y, double* pb, double* pr) {
    for (int i = 0; i < count; i += kLanes) {
        Lanes levelY;
        Lanes levelPb;
        Lanes levelPr;
        Lanes l;
        LoadLanes(l, luma + i);
        Lanes bb;
        LoadLanes(bb, b + i);
        Lanes rr;
        LoadLanes(rr, r + i);
        LaneLevels(k, l, bb, rr, levelY, levelPb, levelPr);
        StoreLanes(y + i, levelY);
        StoreLanes(pb + i, levelPb);
        StoreLanes(pr + i, levelPr);
    }
}
NIMBREL_ON_CODE_PATH(LevelsOf, LevelsBody)

// The samples of the levels, eight at a time; returns how many were made (the whole lanes of
// `count`).
NIMBREL_LANE_INLINE int RoundBody(const double* levels, int count, double maximum, uint16_t* out) {
    Lanes low = {};
    Lanes high = {};
    int i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        Lanes level;
        LoadLanes(level, levels + i);
        RoundLanes(level, maximum, out + i, low, high);
    }
    return i;
}
NIMBREL_ON_CODE_PATH(RoundLevels, RoundBody)

using ByteLanes = uint8_t __attribute__((vector_size(16)));
using Eight = int __attribute__((vector_size(32)));

// One colour channel of eight pixels of B, G, R bytes as lanes: `first` holds the sixteen bytes
// that start with pixel 0, `second` the sixteen that end with pixel 7, so that the eight pixels
// are read without a byte past them. Byte shuffles within 16 bytes are single instructions
// everywhere; wider ones are not.
template <int kChannel>
NIMBREL_LANE_INLINE void ChannelLanes(const ByteLanes& first, const ByteLanes& second, Eight& out) {
    using Quad = int __attribute__((vector_size(16)));
    constexpr int z = 16;  // a byte of the zero vector
    constexpr int c = kChannel;
    const ByteLanes zero = {};
    const ByteLanes low = __builtin_shufflevector(first, zero, c, z, z, z, c + 3, z, z, z, c + 6, z,
                                                  z, z, c + 9, z, z, z);
    const ByteLanes high = __builtin_shufflevector(second, zero, c + 4, z, z, z, c + 7, z, z, z,
                                                   c + 10, z, z, z, c + 13, z, z, z);
    out = __builtin_shufflevector(Quad(low), Quad(high), 0, 1, 2, 3, 4, 5, 6, 7);
}

// The B, G and R values of eight pixels of B, G, R bytes.
NIMBREL_LANE_INLINE void PixelLanes(const uint8_t* bgr, Eight& b, Eight& g, Eight& r) {
    ByteLanes first;
    ByteLanes second;
    std::memcpy(&first, bgr, sizeof first);
    std::memcpy(&second, bgr + 3 * kLanes - sizeof second, sizeof second);
    ChannelLanes<0>(first, second, b);
    ChannelLanes<1>(first, second, g);
    ChannelLanes<2>(first, second, r);
}

// The Y samples and the 4:2:2 pairs (each pair's Pb mean, then its Pr mean, each
// (first + second) / 2 as the scalar formula has it) of `count` pixels of B, G, R bytes, count a
// multiple of kLanes, from the exact levels.
NIMBREL_LANE_INLINE void ExactSamples422Body(const LevelScale& k, const uint8_t* bgr, int count,
                                             double maximum, uint16_t* y, uint16_t* pairs) {
    Lanes low = {};
    Lanes high = {};
    for (int i = 0; i < count; i += kLanes) {
        Eight b;
        Eight g;
        Eight r;
        PixelLanes(bgr + 3 * static_cast<size_t>(i), b, g, r);
        const Lanes blue = __builtin_convertvector(b, Lanes);
        const Lanes green = __builtin_convertvector(g, Lanes);
        const Lanes red = __builtin_convertvector(r, Lanes);
        // The same products of a weight and a byte as the byte tables' terms, added in the same
        // order.
        const Lanes luma =
            k.lumaWeights[0] * red + k.lumaWeights[1] * green + k.lumaWeights[2] * blue;
        Lanes levelY;
        Lanes levelPb;
        Lanes levelPr;
        LaneLevels(k, luma, blue, red, levelY, levelPb, levelPr);
        const Lanes pair = (__builtin_shufflevector(levelPb, levelPr, 0, 8, 2, 10, 4, 12, 6, 14) +
                            __builtin_shufflevector(levelPb, levelPr, 1, 9, 3, 11, 5, 13, 7, 15)) /
                           2;
        RoundLanes(levelY, maximum, y + i, low, high);
        RoundLanes(pair, maximum, pairs + i, low, high);
    }
}
NIMBREL_ON_CODE_PATH(ExactSamples422, ExactSamples422Body)

// The same samples from the quick levels; false when one of them is in doubt. The baseline's
// way, a pair of pixels at a time: plain x86-64 has no byte shuffle to spread pixels over lanes.
bool QuickSamples422Baseline(const QuickScale& q, const uint8_t* bgr, int count, double maximum,
                             uint16_t* y, uint16_t* pairs) {
    double low = 0;
    double high = 0;
    auto round = [&](double level) {
        double held = level > 0.0 ? level : 0.0;
        held = held < maximum ? held : maximum;
        const double rounded = (held + kShift) - kShift;
        const double off = held - rounded;
        low = off < low ? off : low;
        high = off > high ? off : high;
        return static_cast<uint16_t>(static_cast<int>(rounded));
    };
    auto level = [](const double* scale, int r, int g, int b) {
        return ((scale[0] + scale[1] * r) + scale[2] * g) + scale[3] * b;
    };
    for (int i = 0; i < count; i += 2) {
        const uint8_t* p = bgr + 3 * static_cast<size_t>(i);
        y[i] = round(level(q.y, p[2], p[1], p[0]));
        y[i + 1] = round(level(q.y, p[5], p[4], p[3]));
        const int r = p[2] + p[5];
        const int g = p[1] + p[4];
        const int b = p[0] + p[3];
        const double pb[4] = {q.pair[0][0], q.pair[1][0], q.pair[2][0], q.pair[3][0]};
        const double pr[4] = {q.pair[0][1], q.pair[1][1], q.pair[2][1], q.pair[3][1]};
        pairs[i] = round(level(pb, r, g, b));
        pairs[i + 1] = round(level(pr, r, g, b));
    }
    return low >= -kSure && high <= kSure;
}

#if defined(__x86_64__)

// The byte shuffle that puts one channel of eight pixels into 32-bit lanes, from 32 bytes that
// hold the sixteen bytes starting with pixel 0 and then the sixteen ending with pixel 7.
NIMBREL_TARGET_AVX2 inline __m256i ChannelPick(int c) {
    const char z = -1;  // a zero byte
    return _mm256_setr_epi8(char(c), z, z, z, char(c + 3), z, z, z, char(c + 6), z, z, z,
                            char(c + 9), z, z, z, char(c + 4), z, z, z, char(c + 7), z, z, z,
                            char(c + 10), z, z, z, char(c + 13), z, z, z);
}

NIMBREL_TARGET_AVX2 inline __m256i LoadEightPixels(const uint8_t* bgr) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + 8));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1);
}

// Each 32-bit lane plus its neighbour in the pair: both lanes of a pair hold the pair's sum.
NIMBREL_TARGET_AVX2 inline __m256i PairSums(__m256i v) {
    return _mm256_add_epi32(v, _mm256_shuffle_epi32(v, 0xB1));
}

// ColourConverter::Round of eight levels into out, and the differences of levels and samples
// kept as RoundLanes keeps them.
NIMBREL_TARGET_AVX512 inline void RoundAvx512(__m512d level, __m512d maximum, uint16_t* out,
                                              __m512d& low, __m512d& high) {
    const __m512d shift = _mm512_set1_pd(kShift);
    const __m512d held = _mm512_min_pd(_mm512_max_pd(level, _mm512_setzero_pd()), maximum);
    const __m512d shifted = _mm512_add_pd(held, shift);
    const __m512d off = _mm512_sub_pd(held, _mm512_sub_pd(shifted, shift));
    low = _mm512_min_pd(low, off);
    high = _mm512_max_pd(high, off);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm512_cvtepi64_epi16(_mm512_castpd_si512(shifted)));
}

// The sum of a constant and the products of three scales and channels, in this order.
NIMBREL_TARGET_AVX512 inline __m512d LevelAvx512(const __m512d scale[4], __m256i r, __m256i g,
                                                 __m256i b) {
    const __m512d withR = _mm512_add_pd(scale[0], _mm512_mul_pd(scale[1], _mm512_cvtepi32_pd(r)));
    const __m512d withG = _mm512_add_pd(withR, _mm512_mul_pd(scale[2], _mm512_cvtepi32_pd(g)));
    return _mm512_add_pd(withG, _mm512_mul_pd(scale[3], _mm512_cvtepi32_pd(b)));
}

NIMBREL_TARGET_AVX512
bool QuickSamples422Avx512(const QuickScale& q, const uint8_t* bgr, int count, double maximum,
                           uint16_t* y, uint16_t* pairs) {
    const __m256i pickB = ChannelPick(0);
    const __m256i pickG = ChannelPick(1);
    const __m256i pickR = ChannelPick(2);
    const __m512d top = _mm512_set1_pd(maximum);
    __m512d yScale[4];
    __m512d pairScale[4];
    for (int c = 0; c < 4; ++c) {
        yScale[c] = _mm512_set1_pd(q.y[c]);
        pairScale[c] = _mm512_loadu_pd(q.pair[c]);
    }
    __m512d low = _mm512_setzero_pd();
    __m512d high = _mm512_setzero_pd();
    for (int i = 0; i < count; i += kLanes) {
        const __m256i pixels = LoadEightPixels(bgr + 3 * static_cast<size_t>(i));
        const __m256i b = _mm256_shuffle_epi8(pixels, pickB);
        const __m256i g = _mm256_shuffle_epi8(pixels, pickG);
        const __m256i r = _mm256_shuffle_epi8(pixels, pickR);
        RoundAvx512(LevelAvx512(yScale, r, g, b), top, y + i, low, high);
        RoundAvx512(LevelAvx512(pairScale, PairSums(r), PairSums(g), PairSums(b)), top, pairs + i,
                    low, high);
    }
    const __m512d sure = _mm512_set1_pd(kSure);
    return _mm512_cmp_pd_mask(high, sure, _CMP_GT_OQ) == 0 &&
           _mm512_cmp_pd_mask(low, _mm512_sub_pd(_mm512_setzero_pd(), sure), _CMP_LT_OQ) == 0;
}

// RoundAvx512 of four levels, the samples as 32-bit lanes.
NIMBREL_TARGET_AVX2 inline __m128i RoundAvx2(__m256d level, __m256d maximum, __m256d& low,
                                             __m256d& high) {
    const __m256d shift = _mm256_set1_pd(kShift);
    const __m256d held = _mm256_min_pd(_mm256_max_pd(level, _mm256_setzero_pd()), maximum);
    const __m256d rounded = _mm256_sub_pd(_mm256_add_pd(held, shift), shift);
    const __m256d off = _mm256_sub_pd(held, rounded);
    low = _mm256_min_pd(low, off);
    high = _mm256_max_pd(high, off);
    return _mm256_cvttpd_epi32(rounded);
}

// The first (`half` 0) or last four of eight 32-bit lanes as doubles.
NIMBREL_TARGET_AVX2 inline __m256d HalfAvx2(__m256i v, int half) {
    return _mm256_cvtepi32_pd(half == 0 ? _mm256_castsi256_si128(v)
                                        : _mm256_extracti128_si256(v, 1));
}

// LevelAvx512 of the first or last four of eight 32-bit lanes.
NIMBREL_TARGET_AVX2 inline __m256d LevelAvx2(const __m256d scale[4], __m256i r, __m256i g,
                                             __m256i b, int half) {
    const __m256d withR = _mm256_add_pd(scale[0], _mm256_mul_pd(scale[1], HalfAvx2(r, half)));
    const __m256d withG = _mm256_add_pd(withR, _mm256_mul_pd(scale[2], HalfAvx2(g, half)));
    return _mm256_add_pd(withG, _mm256_mul_pd(scale[3], HalfAvx2(b, half)));
}

NIMBREL_TARGET_AVX2
bool QuickSamples422Avx2(const QuickScale& q, const uint8_t* bgr, int count, double maximum,
                         uint16_t* y, uint16_t* pairs) {
    const __m256i pickB = ChannelPick(0);
    const __m256i pickG = ChannelPick(1);
    const __m256i pickR = ChannelPick(2);
    const __m256d top = _mm256_set1_pd(maximum);
    __m256d yScale[4];
    __m256d pairScale[4];  // the same in both halves of the eight lanes
    for (int c = 0; c < 4; ++c) {
        yScale[c] = _mm256_set1_pd(q.y[c]);
        pairScale[c] = _mm256_loadu_pd(q.pair[c]);
    }
    __m256d low = _mm256_setzero_pd();
    __m256d high = _mm256_setzero_pd();
    for (int i = 0; i < count; i += kLanes) {
        const __m256i pixels = LoadEightPixels(bgr + 3 * static_cast<size_t>(i));
        const __m256i b = _mm256_shuffle_epi8(pixels, pickB);
        const __m256i g = _mm256_shuffle_epi8(pixels, pickG);
        const __m256i r = _mm256_shuffle_epi8(pixels, pickR);
        const __m256i sumB = PairSums(b);
        const __m256i sumG = PairSums(g);
        const __m256i sumR = PairSums(r);
        const __m128i y0 = RoundAvx2(LevelAvx2(yScale, r, g, b, 0), top, low, high);
        const __m128i y1 = RoundAvx2(LevelAvx2(yScale, r, g, b, 1), top, low, high);
        const __m128i p0 = RoundAvx2(LevelAvx2(pairScale, sumR, sumG, sumB, 0), top, low, high);
        const __m128i p1 = RoundAvx2(LevelAvx2(pairScale, sumR, sumG, sumB, 1), top, low, high);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(y + i), _mm_packus_epi32(y0, y1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pairs + i), _mm_packus_epi32(p0, p1));
    }
    const __m256d sure = _mm256_set1_pd(kSure);
    const __m256d doubt =
        _mm256_or_pd(_mm256_cmp_pd(high, sure, _CMP_GT_OQ),
                     _mm256_cmp_pd(low, _mm256_sub_pd(_mm256_setzero_pd(), sure), _CMP_LT_OQ));
    return _mm256_movemask_pd(doubt) == 0;
}

#endif

// QuickSamples422 of the code path in use.
bool QuickSamples422(const QuickScale& q, const uint8_t* bgr, int count, double maximum,
                     uint16_t* y, uint16_t* pairs) {
#if defined(__x86_64__)
    switch (CurrentCodePath()) {
        case CodePath::Avx512:
            return QuickSamples422Avx512(q, bgr, count, maximum, y, pairs);
        case CodePath::Avx2:
            return QuickSamples422Avx2(q, bgr, count, maximum, y, pairs);
        case CodePath::Baseline:
            break;
    }
#endif
    return QuickSamples422Baseline(q, bgr, count, maximum, y, pairs);
}

}  // namespace

ColourConverter::ColourConverter(const LevelSet& levels, bool twelveBit, bool standardDefinition,
                                 double fullScale)
    : m_levels(levels.Resolved(twelveBit)),
      m_twelveBit(twelveBit),
      m_standardDefinition(standardDefinition),
      m_fullScale(fullScale) {
    const double black = m_levels.yBlack;
    const double ySpan = double(m_levels.yWhite) - black;
    for (int v = 0; v < 256; ++v) {
        m_byteLevel[static_cast<size_t>(v)] = black + ySpan * double(v) / m_fullScale;
        m_byteSample[static_cast<size_t>(v)] = ToSample(m_byteLevel[static_cast<size_t>(v)]);
    }
    const double* const factors = kLumaWeights[standardDefinition ? 1 : 0];
    for (int c = 0; c < 3; ++c) {
        for (int v = 0; v < 256; ++v) {
            m_lumaTerm[c][static_cast<size_t>(v)] = factors[c] * double(v);
        }
    }
}

ConvertedSample ColourConverter::Convert(double r, double g, double b) const {
    const double black = m_levels.yBlack;
    const double ySpan = double(m_levels.yWhite) - black;
    const double pbSpan = double(m_levels.pbPlus) - m_levels.pbMinus;
    const double prSpan = double(m_levels.prPlus) - m_levels.prMinus;
    ConvertedSample out;
    out.g = black + ySpan * g / m_fullScale;
    out.b = black + ySpan * b / m_fullScale;
    out.r = black + ySpan * r / m_fullScale;
    double y = 0;
    double pb = 0;
    double pr = 0;
    if (m_standardDefinition) {
        y = 0.299 * r + 0.587 * g + 0.114 * b;
        pb = 0.564 * (b - y);
        pr = 0.713 * (r - y);
    } else {
        y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
        pb = (b - y) / 1.8556;
        pr = (r - y) / 1.5748;
    }
    out.y = black + ySpan * y / m_fullScale;
    out.pb = m_levels.pbZero + pbSpan * pb / m_fullScale;
    out.pr = m_levels.prZero + prSpan * pr / m_fullScale;
    return out;
}

void ColourConverter::ConvertPixels(const uint8_t* bgr, int count, double* const planes[6]) const {
    for (int i = 0; i < count; ++i) {
        planes[1][i] = m_byteLevel[bgr[3 * i]];
        planes[0][i] = m_byteLevel[bgr[3 * i + 1]];
        planes[2][i] = m_byteLevel[bgr[3 * i + 2]];
    }
    ConvertToYPbPr(bgr, count, planes[3], planes[4], planes[5]);
}

void ColourConverter::ToComponentSamples(const uint8_t* bgr, int count, uint16_t* g, uint16_t* b,
                                         uint16_t* r) const {
    for (int i = 0; i < count; ++i) {
        b[i] = m_byteSample[bgr[3 * i]];
        g[i] = m_byteSample[bgr[3 * i + 1]];
        r[i] = m_byteSample[bgr[3 * i + 2]];
    }
}

void ColourConverter::ConvertToYPbPr(const uint8_t* bgr, int count, double* outY, double* outPb,
                                     double* outPr) const {
    const LevelScale scale = ScaleOf(m_levels, m_standardDefinition, m_fullScale);
    // In blocks: each run of equal pixels is converted once (pictures made for a signal
    // generator are mostly flat fields, bars and steps), then the runs' values are spread back
    // over the pixels.
    constexpr int kBlock = LevelBlock::kSize;
    LevelBlock block;
    double* const luma = block.luma;
    double* const blue = block.blue;
    double* const red = block.red;
    const double* const y = block.y;
    const double* const pb = block.pb;
    const double* const pr = block.pr;
    uint32_t value[kBlock];
    int run[kBlock];
    for (int start = 0; start < count; start += kBlock) {
        const int n = count - start < kBlock ? count - start : kBlock;
        const uint8_t* p = bgr + 3 * static_cast<size_t>(start);
        int runs = 0;
        uint32_t previous = 0xFFFFFFFFu;  // no pixel has this value
        for (int i = 0; i < n; ++i) {
            const uint32_t pixel =
                p[3 * i] | uint32_t{p[3 * i + 1]} << 8 | uint32_t{p[3 * i + 2]} << 16;
            value[runs] = pixel;  // written every time, kept only when a new run starts
            runs += pixel != previous ? 1 : 0;
            previous = pixel;
            run[i] = runs - 1;
        }
        for (int i = 0; i < runs; ++i) {
            const uint32_t b = value[i] & 0xFF;
            const uint32_t g = (value[i] >> 8) & 0xFF;
            const uint32_t r = value[i] >> 16;
            luma[i] = m_lumaTerm[0][r] + m_lumaTerm[1][g] + m_lumaTerm[2][b];
            blue[i] = double(b);
            red[i] = double(r);
        }
        const int lanes = (runs + kLanes - 1) / kLanes * kLanes;
        LevelsOf(scale, luma, blue, red, lanes, block.y, block.pb, block.pr);
        if (runs == n) {
            std::memcpy(outY + start, y, sizeof(double) * static_cast<size_t>(n));
            std::memcpy(outPb + start, pb, sizeof(double) * static_cast<size_t>(n));
            std::memcpy(outPr + start, pr, sizeof(double) * static_cast<size_t>(n));
            continue;
        }
        for (int i = 0; i < n; ++i) {
            outY[start + i] = y[run[i]];
            outPb[start + i] = pb[run[i]];
            outPr[start + i] = pr[run[i]];
        }
    }
}

void ColourConverter::ToSamples422(const uint8_t* bgr, int count, uint16_t* outY,
                                   uint16_t* outPbPr) const {
    const LevelScale scale = ScaleOf(m_levels, m_standardDefinition, m_fullScale);
    const QuickScale quick = QuickScaleOf(scale);
    const double maximum = Maximum();
    // In blocks, first from the quick levels; a block where one of them lies too near a half to
    // tell its sample is done again from the exact ones (SD bars land on exact halves). The
    // samples go straight out; pixels short of a whole lane go through room of their own, the
    // lanes past them black, whose levels are whole numbers and never in doubt.
    constexpr int kBlock = 256;
    const int whole = count / kLanes * kLanes;
    for (int start = 0; start < whole; start += kBlock) {
        const int n = whole - start < kBlock ? whole - start : kBlock;
        const uint8_t* p = bgr + 3 * static_cast<size_t>(start);
        if (!QuickSamples422(quick, p, n, maximum, outY + start, outPbPr + start)) {
            ExactSamples422(scale, p, n, maximum, outY + start, outPbPr + start);
        }
    }
    if (whole < count) {
        const size_t left = static_cast<size_t>(count - whole);
        uint8_t tail[3 * kLanes] = {};
        uint16_t ySamples[kLanes];
        uint16_t pairSamples[kLanes];
        std::memcpy(tail, bgr + 3 * static_cast<size_t>(whole), 3 * left);
        if (!QuickSamples422(quick, tail, kLanes, maximum, ySamples, pairSamples)) {
            ExactSamples422(scale, tail, kLanes, maximum, ySamples, pairSamples);
        }
        std::memcpy(outY + whole, ySamples, sizeof(uint16_t) * left);
        std::memcpy(outPbPr + whole, pairSamples, sizeof(uint16_t) * left);
    }
}

void ColourConverter::ToSamples(const double* levels, int count, uint16_t* out) const {
    const double maximum = Maximum();
    for (int i = RoundLevels(levels, count, maximum, out); i < count; ++i) {
        out[i] = Round(levels[i], maximum);
    }
}

void ColourConverter::Inverse(int layout, const uint16_t y[2], const uint16_t c[2],
                              const uint16_t d[2], Bgr out[2]) const {
    if (!CanInvert()) {
        out[0] = out[1] = Bgr{};
        return;
    }
    const double black = m_levels.yBlack;
    const double ySpan = double(m_levels.yWhite) - black;
    const double pbSpan = double(m_levels.pbPlus) - m_levels.pbMinus;
    const double prSpan = double(m_levels.prPlus) - m_levels.prMinus;
    auto toByte = [](double value) {
        if (std::isnan(value)) {
            return uint8_t{0};
        }
        return static_cast<uint8_t>(std::nearbyint(std::clamp(value, 0.0, 255.0)));
    };
    auto scaleY = [&](uint16_t value) { return (double(value) - black) * 255.0 / ySpan; };
    for (int n = 0; n < 2; ++n) {
        double r = 0;
        double g = 0;
        double b = 0;
        if (layout == 0 || layout == 1) {
            const double yy = scaleY(y[n]);
            const uint16_t pbSample = layout == 0 ? c[0] : c[n];
            const uint16_t prSample = layout == 0 ? c[1] : d[n];
            const double pb = (double(pbSample) - m_levels.pbZero) * 255.0 / pbSpan;
            const double pr = (double(prSample) - m_levels.prZero) * 255.0 / prSpan;
            if (m_standardDefinition) {
                r = yy + pr * 1.4025245441795232;
                b = yy + pb * 1.7730496453900711;
                g = (yy - 0.114 * b - 0.299 * r) * 1.7035775127768314438;
            } else {
                r = yy + pr * 1.5748;
                b = yy + pb * 1.8556;
                g = (yy - 0.0722 * b - 0.2126 * r) * 1.398210290827740596;
            }
        } else if (layout == 5) {
            g = scaleY(y[n]);
            b = scaleY(c[n]);
            r = scaleY(d[n]);
        } else {
            r = g = b = scaleY(y[n]);
        }
        out[n] = Bgr{toByte(b), toByte(g), toByte(r)};
    }
}

}  // namespace nimbrel
