/*
 * Decodes, checks and writes UTF-8, with decode_utf8 holding the full rules of what is
 * well-formed. The scan for a bad byte steps over ASCII and two-byte characters itself and asks
 * decode_utf8 about the rest; visible_text decodes each character in turn. A length of 0 means
 * failure, so both loops deal with it before moving on by the length, or they would stand still.
 */
#include "bytes/utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace bytes {

namespace {

// How many of the eight bytes at text are ASCII before the first that is not.
std::size_t ascii_bytes(const char* text)
{
    std::uint64_t word = 0;
    std::memcpy(&word, text, sizeof word);
    const std::uint64_t high = word & 0x8080808080808080U;
    if (high == 0) {
        return 8;
    }
    // The first byte in memory is the word's low end on a little-endian machine, its high end on a
    // big-endian one. With three ASCII bytes before the first other, the little-endian count is
    // 31, and 31 / 8 gives 3.
    const int bits = std::endian::native == std::endian::little ? std::countr_zero(high) : std::countl_zero(high);
    return static_cast<std::size_t>(bits / 8);
}

}  // namespace

std::size_t first_invalid_utf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // ASCII eight bytes at a time, up to the first byte that is not.
        if (lead < 0x80) {
            // ascii_bytes reads eight bytes at once, so the last seven or fewer go singly. The
            // lead is ASCII, so the step is at least 1.
            at += text.size() - at >= 8 ? ascii_bytes(text.data() + at) : 1;
            continue;
        }
        // Two bytes, as Latin, Greek and Cyrillic letters are, told well-formed at once.
        if (lead >= 0xC2 && lead <= 0xDF && text.size() - at >= 2 &&
            (static_cast<unsigned char>(text[at + 1]) & 0xC0U) == 0x80U) {
            at += 2;
            continue;
        }
        const std::size_t length = decode_utf8(text, at).length;
        if (length == 0) {
            return at;
        }
        at += length;
    }
    return std::string_view::npos;
}

Utf8Point decode_utf8(std::string_view text, std::size_t at)
{
    const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        least = 0x10000;
    } else {
        return {};
    }
    // Comes before the loop, which would otherwise read past the end of a text cut off within a
    // character.
    if (text.size() - at < length) {
        return {};
    }
    // The mask keeps the lead's own bits: 0x1F of two bytes, 0x0F of three, 0x07 of four. E2 82 AC
    // gives 0x2, then 0x82, then 0x20AC.
    char32_t point = lead & (0x7FU >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0U) != 0x80U) {
            return {};
        }
        point = (point << 6U) | (byte(at + i) & 0x3FU);
    }
    // The byte patterns alone let these through: E0 80 80 decodes to 0, below its least of 0x800,
    // and F4 90 80 80 to 0x110000.
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return {};
    }
    return {point, length};
}

void append_utf8(std::string& text, char32_t point)
{
    const auto byte = [&text](char32_t value) { text += static_cast<char>(value); };
    if (point < 0x80) {
        byte(point);
    } else if (point < 0x800) {
        byte(0xC0 | point >> 6U);
        byte(0x80 | (point & 0x3FU));
    } else if (point < 0x10000) {
        byte(0xE0 | point >> 12U);
        byte(0x80 | (point >> 6U & 0x3FU));
        byte(0x80 | (point & 0x3FU));
    } else {
        byte(0xF0 | point >> 18U);
        byte(0x80 | (point >> 12U & 0x3FU));
        byte(0x80 | (point >> 6U & 0x3FU));
        byte(0x80 | (point & 0x3FU));
    }
}

bool is_invisible(char32_t point)
{
    return point == 0xAD || point == 0x61C || point == 0x180E || (point >= 0x200B && point <= 0x200F) ||
           (point >= 0x2028 && point <= 0x202E) || (point >= 0x2060 && point <= 0x206F) || point == 0xFEFF ||
           (point >= 0xFFF9 && point <= 0xFFFB) || (point >= 0xE0000 && point <= 0xE007F);
}

std::string visible_text(std::string_view text)
{
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Point point = decode_utf8(text, at);
        const char32_t c = point.point;
        if (point.length == 0) {
            // Just one byte is passed over, so a good character right after a stray byte is still
            // shown.
            append_utf8(shown, U'\uFFFD');
            ++at;
            continue;
        }
        if (c < 0x20) {
            // The pictures lie in the order of the controls, so a line feed, 0x0A, becomes U+240A.
            append_utf8(shown, U'\u2400' + c);
        } else if (c == 0x7F) {
            append_utf8(shown, U'\u2421');
        } else if ((c >= 0x80 && c <= 0x9F) || is_invisible(c)) {
            append_utf8(shown, U'\uFFFD');
        } else {
            shown.append(text.substr(at, point.length));
        }
        at += point.length;
    }
    return shown;
}

}  // namespace bytes
