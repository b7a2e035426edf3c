// Bulk scans over a block of input bytes. Each returns the first position in
// [first, last) where it stops, or last. The blank scans look at many bytes per
// step: sixteen at a time with SSE2 where the processor has it, otherwise eight
// at a time in a plain 64-bit word.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define FOLIOSCRIBER_SSE2 1
#endif

namespace bytes {

// Whitespace between tokens: tab, line feed, vertical tab, form feed,
// carriage return and blank.
constexpr bool is_blank(char c) { return (c >= 9 && c <= 13) || c == ' '; }

// The byte-at-a-time tail that every scan ends with.
template <bool stop_at_blank>
const char* scan_bytes(const char* first, const char* last)
{
    return std::find_if(first, last, [](char c) { return is_blank(c) == stop_at_blank; });
}

namespace scan_words {

constexpr std::uint64_t ones = 0x0101010101010101U;
constexpr std::uint64_t high_bits = 0x8080808080808080U;
constexpr std::uint64_t low_bits = 0x7F7F7F7F7F7F7F7FU;

// The high bit of each byte of word that is a blank, and no other bit. Every
// step stays within its byte, so the result is exact for each byte.
constexpr std::uint64_t blank_bytes(std::uint64_t word)
{
    const std::uint64_t low7 = word & low_bits;
    const std::uint64_t below_128 = ~word & high_bits;
    const std::uint64_t at_least_9 = low7 + (0x80 - 9) * ones;
    const std::uint64_t at_least_14 = low7 + (0x80 - 14) * ones;
    const std::uint64_t blank_diff = word ^ (' ' * ones);
    const std::uint64_t spaces = ~(((blank_diff & low_bits) + low_bits) | blank_diff) & high_bits;
    return (at_least_9 & ~at_least_14 & below_128) | spaces;
}

template <bool stop_at_blank>
const char* scan(const char* first, const char* last)
{
    for (; last - first >= 8; first += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, first, sizeof word);
        const std::uint64_t blanks = blank_bytes(word);
        const std::uint64_t stops = stop_at_blank ? blanks : ~blanks & high_bits;
        if (stops != 0) {
            const int bit =
                std::endian::native == std::endian::little ? std::countr_zero(stops) : std::countl_zero(stops);
            return first + bit / 8;
        }
    }
    return scan_bytes<stop_at_blank>(first, last);
}

}  // namespace scan_words

#ifdef FOLIOSCRIBER_SSE2
namespace scan_sse2 {

// One bit per byte of the 16 at bytes, set where the byte is a blank.
inline unsigned blank_bits(const char* bytes)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i from_9 = _mm_sub_epi8(v, _mm_set1_epi8(9));
    const __m128i in_9_to_13 = _mm_cmpeq_epi8(_mm_min_epu8(from_9, _mm_set1_epi8(4)), from_9);
    const __m128i spaces = _mm_cmpeq_epi8(v, _mm_set1_epi8(' '));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(in_9_to_13, spaces)));
}

template <bool stop_at_blank>
const char* scan(const char* first, const char* last)
{
    for (; last - first >= 16; first += 16) {
        const unsigned blanks = blank_bits(first);
        const unsigned stops = stop_at_blank ? blanks : ~blanks & 0xFFFFU;
        if (stops != 0) {
            return first + std::countr_zero(stops);
        }
    }
    return scan_bytes<stop_at_blank>(first, last);
}

}  // namespace scan_sse2
namespace scan_fast = scan_sse2;
#else
namespace scan_fast = scan_words;
#endif

inline const char* skip_blanks(const char* first, const char* last) { return scan_fast::scan<false>(first, last); }

inline const char* find_blank(const char* first, const char* last) { return scan_fast::scan<true>(first, last); }

// The first byte that is a, b or c, sixteen bytes a step with SSE2.
inline const char* find_any_of(const char* first, const char* last, char a, char b, char c)
{
#ifdef FOLIOSCRIBER_SSE2
    const __m128i as = _mm_set1_epi8(a);
    const __m128i bs = _mm_set1_epi8(b);
    const __m128i cs = _mm_set1_epi8(c);
    for (; last - first >= 16; first += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
        const __m128i found =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, as), _mm_cmpeq_epi8(v, bs)), _mm_cmpeq_epi8(v, cs));
        const auto bits = static_cast<unsigned>(_mm_movemask_epi8(found));
        if (bits != 0) {
            return first + std::countr_zero(bits);
        }
    }
#endif
    return std::find_if(first, last, [a, b, c](char x) { return x == a || x == b || x == c; });
}

inline const char* find_byte(const char* first, const char* last, char wanted)
{
    const void* found = std::memchr(first, wanted, static_cast<std::size_t>(last - first));
    return found != nullptr ? static_cast<const char*>(found) : last;
}

}  // namespace bytes
