#include "text/list_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "bytes/letters.h"
#include "bytes/utf8.h"
#include "messages/messages.h"

namespace text {

namespace {

constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";
constexpr std::string_view utf16_le_mark = "\xFF\xFE";
constexpr std::string_view utf16_be_mark = "\xFE\xFF";
// A byte that UTF-8 never holds, put where a text's encoding is broken, so
// that the line is told as any line that is not UTF-8.
constexpr char broken = '\xFF';

// Windows-1252 at 0x80 to 0x9F (from 0xA0 on it is Latin-1, the code points
// themselves). The five codes it leaves free are the control characters of
// those numbers, as browsers read them.
// clang-format off
constexpr char16_t windows1252_high[32] = {
    // 0x80
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    // 0x88
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    // 0x90
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    // 0x98
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Mac Roman from 0x80 on (0xDB is the euro sign, as since Mac OS 8.5; 0xF0
// the Apple logo, a private use character).
constexpr char16_t mac_roman_high[128] = {
    // 0x80
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    // 0x90
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    // 0xA0
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    // 0xB0
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    // 0xC0
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    // 0xD0
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    // 0xE0
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    // 0xF0
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};
// clang-format on

// Every name encoding_named takes, each encoding's own name first. Latin-1's
// names read Windows-1252, which holds all of Latin-1's letters.
constexpr struct {
    // cppcheck-suppress unusedStructMember ; read by own_name and encoding_named
    std::string_view name;
    // cppcheck-suppress unusedStructMember ; read by own_name and encoding_named
    ListEncoding encoding;
} encoding_spellings[] = {
    {"utf-8", ListEncoding::utf8},
    {"utf8", ListEncoding::utf8},
    {"utf-16", ListEncoding::utf16},
    {"utf16", ListEncoding::utf16},
    {"windows-1252", ListEncoding::windows1252},
    {"windows1252", ListEncoding::windows1252},
    {"cp1252", ListEncoding::windows1252},
    {"latin1", ListEncoding::windows1252},
    {"latin-1", ListEncoding::windows1252},
    {"iso-8859-1", ListEncoding::windows1252},
    {"mac-roman", ListEncoding::mac_roman},
    {"macroman", ListEncoding::mac_roman},
    {"macintosh", ListEncoding::mac_roman},
};

// The encoding's own name, as options name it: the first of its spellings.
std::string_view own_name(ListEncoding encoding)
{
    return std::find_if(std::begin(encoding_spellings), std::end(encoding_spellings),
                        [encoding](const auto& spelling) { return spelling.encoding == encoding; })
        ->name;
}

// A code page of one byte a character: ASCII below 0x80, high from there,
// and beyond high the code points themselves (Latin-1).
template <std::size_t size>
constexpr char32_t code_page_point(unsigned char byte, const char16_t (&high)[size])
{
    return byte >= 0x80 && byte < 0x80 + size ? high[byte - 0x80] : byte;
}

template <std::size_t size>
std::string from_code_page(std::string_view bytes, const char16_t (&high)[size])
{
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 2);
    for (const char c : bytes) {
        bytes::append_utf8(text, code_page_point(static_cast<unsigned char>(c), high));
    }
    return text;
}

// What a character of either code page is to the words around it.
enum class Kind : std::uint8_t { lower, upper, apostrophe, control, other };

constexpr Kind kind_of(char32_t point)
{
    const bool latin1_letter = point >= 0xC0 && point <= 0xFF && point != 0xD7 && point != 0xF7;
    if ((point >= 'a' && point <= 'z') || (latin1_letter && point >= 0xDF) || point == 0xAA || point == 0xB5 ||
        point == 0xBA) {
        return Kind::lower;
    }
    if ((point >= 'A' && point <= 'Z') || latin1_letter) {
        return Kind::upper;
    }
    switch (point) {
        case 0x0131:  // ı
        case 0x0153:  // œ
        case 0x0161:  // š
        case 0x017E:  // ž
        case 0x0192:  // ƒ
        case 0x03C0:  // π
        case 0xFB01:  // ﬁ
        case 0xFB02:  // ﬂ
            return Kind::lower;
        case 0x0152:  // Œ
        case 0x0160:  // Š
        case 0x0178:  // Ÿ
        case 0x017D:  // Ž
        case 0x03A9:  // Ω
            return Kind::upper;
        case 0x2019:  // ’
            return Kind::apostrophe;
        default:
            return point >= 0x80 && point <= 0x9F ? Kind::control : Kind::other;
    }
}

template <std::size_t size>
constexpr std::array<Kind, 256> kinds_of(const char16_t (&high)[size])
{
    std::array<Kind, 256> kinds{};
    for (std::size_t byte = 0; byte < kinds.size(); ++byte) {
        kinds[byte] = kind_of(code_page_point(static_cast<unsigned char>(byte), high));
    }
    return kinds;
}

constexpr std::array<Kind, 256> windows1252_kinds = kinds_of(windows1252_high);
constexpr std::array<Kind, 256> mac_roman_kinds = kinds_of(mac_roman_high);

constexpr bool is_letter(Kind kind) { return kind == Kind::lower || kind == Kind::upper; }

// A character where words do not have it: a control character; punctuation
// or a symbol between two letters (the apostrophe aside, as in l’école); a
// capital after a letter, in a word of small letters.
// Beside the text's ends stands what stands beside a word: not a letter.
constexpr bool misplaced(const std::array<Kind, 256>& kinds, std::string_view bytes, std::size_t at)
{
    const auto kind_at = [&](std::size_t place, bool inside) {
        return kinds[inside ? static_cast<unsigned char>(bytes[place]) : static_cast<unsigned char>(' ')];
    };
    const Kind kind = kind_at(at, true);
    const Kind left = kind_at(at - 1, at > 0);
    const Kind right = kind_at(at + 1, at + 1 < bytes.size());
    switch (kind) {
        case Kind::control:
            return true;
        case Kind::other:
            return is_letter(left) && is_letter(right);
        case Kind::upper:
            return is_letter(left) && (left == Kind::lower || right == Kind::lower);
        case Kind::lower:
        case Kind::apostrophe:
            break;
    }
    return false;
}

// Which code page a text that is not UTF-8 is in. From 0x80 to 0x9F Mac Roman
// has small accented letters, which stand inside words (ni\x96o, canci\x97n,
// D\x8Efinition), where Windows-1252 has punctuation, which stands at their
// edges (\x93oui\x94, oui\x85, a \x96 b), a few capitals (Ž) and control
// characters; from 0xA0 on, the small accented letters of Windows-1252 are
// capitals and symbols in Mac Roman (l\x92\xE9l\xE8ve). So each byte from 0x80
// on is read both ways, with the bytes beside it, and the text is in the code
// page that misplaces fewer characters. A text without a byte from 0x80 to
// 0x9F is Latin-1, and a tie Windows-1252, as most lists are. One pass of
// lookups, after the UTF-8 check.
ListEncoding guessed_code_page(std::string_view bytes)
{
    std::size_t windows1252_misplaced = 0;
    std::size_t mac_roman_misplaced = 0;
    bool between_code_pages = false;  // a byte from 0x80 to 0x9F, where they differ most
    const auto byte_at = [bytes](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const unsigned char byte = byte_at(at);
        if (byte < 0x80) {
            continue;
        }
        between_code_pages = between_code_pages || byte <= 0x9F;
        windows1252_misplaced += misplaced(windows1252_kinds, bytes, at) ? 1 : 0;
        mac_roman_misplaced += misplaced(mac_roman_kinds, bytes, at) ? 1 : 0;
    }
    return between_code_pages && mac_roman_misplaced < windows1252_misplaced ? ListEncoding::mac_roman
                                                                             : ListEncoding::windows1252;
}

// "read as Mac Roman, since it is not UTF-8; --encoding windows-1252 reads it
// otherwise": the page has no choice of encoding, so there the note ends at
// the code page read.
std::string guess_note(ListEncoding read, OptionWords words)
{
    using messages::Message;
    const bool mac_roman = read == ListEncoding::mac_roman;
    if (words == OptionWords::command_line) {
        return messages::say(mac_roman ? Message::read_as_mac_roman_option : Message::read_as_windows1252_option);
    }
    return messages::say(mac_roman ? Message::read_as_mac_roman : Message::read_as_windows1252);
}

// UTF-16 without its byte order mark; a surrogate without its other half,
// or a last byte alone, is marked broken.
std::string from_utf16(std::string_view bytes, bool big_endian)
{
    std::string text;
    text.reserve(bytes.size());
    const auto unit = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(big_endian ? first << 8U | second : second << 8U | first);
    };
    std::size_t at = 0;
    for (; at + 1 < bytes.size(); at += 2) {
        const char32_t point = unit(at);
        const bool high = point >= 0xD800 && point <= 0xDBFF;
        const bool low_next = at + 3 < bytes.size() && unit(at + 2) >= 0xDC00 && unit(at + 2) <= 0xDFFF;
        if (high && low_next) {
            bytes::append_utf8(text, 0x10000 + ((point - 0xD800) << 10U) + (unit(at + 2) - 0xDC00));
            at += 2;
        } else if (point >= 0xD800 && point <= 0xDFFF) {
            text += broken;
        } else {
            bytes::append_utf8(text, point);
        }
    }
    if (at < bytes.size()) {
        text += broken;
    }
    return text;
}

enum class Utf16Order { none, little_endian, big_endian };

// UTF-16 without a byte order mark shows in its first line, which is ASCII
// in every list: every other byte is zero, and only those.
Utf16Order unmarked_utf16(std::string_view bytes)
{
    bool little = true;
    bool big = true;
    std::size_t at = 0;
    for (; at + 1 < bytes.size() && (little || big); at += 2) {
        const char first = bytes[at];
        const char second = bytes[at + 1];
        little = little && second == 0 && first != 0;
        big = big && first == 0 && second != 0;
        if ((little && first == '\n') || (big && second == '\n')) {
            break;
        }
    }
    if (at == 0) {
        return Utf16Order::none;
    }
    return little ? Utf16Order::little_endian : big ? Utf16Order::big_endian : Utf16Order::none;
}

ListText utf16_text(std::string_view bytes)
{
    ListText text;
    text.encoding = ListEncoding::utf16;
    bool big_endian = unmarked_utf16(bytes) == Utf16Order::big_endian;
    if (bytes.starts_with(utf16_le_mark) || bytes.starts_with(utf16_be_mark)) {
        big_endian = bytes.starts_with(utf16_be_mark);
        bytes.remove_prefix(2);
    }
    text.decoded = from_utf16(bytes, big_endian);
    text.text = text.decoded;
    text.well_formed = text.decoded.find(broken) == std::string::npos;
    return text;
}

// well_formed where the caller has checked every byte already.
ListText utf8_text(std::string_view bytes, bool well_formed = false)
{
    if (bytes.starts_with(utf8_mark)) {
        bytes.remove_prefix(utf8_mark.size());
    }
    return {.text = bytes, .decoded = {}, .encoding = ListEncoding::utf8, .well_formed = well_formed, .note = {}};
}

template <std::size_t size>
ListText code_page_text(std::string_view bytes, ListEncoding encoding, const char16_t (&high)[size],
                        std::string_view note = {})
{
    ListText text{.text = {},
                  .decoded = from_code_page(bytes, high),
                  .encoding = encoding,
                  .well_formed = true,
                  .note = std::string(note)};
    text.text = text.decoded;
    return text;
}

// A text as the encoding gives it, its line ends as they stand.
ListText decoded_text(std::string_view bytes, ListEncoding encoding, OptionWords words)
{
    switch (encoding) {
        case ListEncoding::utf8:
            return utf8_text(bytes);
        case ListEncoding::utf16:
            return utf16_text(bytes);
        case ListEncoding::windows1252:
            return code_page_text(bytes, ListEncoding::windows1252, windows1252_high);
        case ListEncoding::mac_roman:
            return code_page_text(bytes, ListEncoding::mac_roman, mac_roman_high);
        case ListEncoding::automatic:
            break;
    }
    if (bytes.starts_with(utf8_mark)) {
        return utf8_text(bytes);
    }
    if (bytes.starts_with(utf16_le_mark) || bytes.starts_with(utf16_be_mark) ||
        unmarked_utf16(bytes) != Utf16Order::none) {
        return utf16_text(bytes);
    }
    if (bytes::first_invalid_utf8(bytes) == std::string_view::npos) {
        return utf8_text(bytes, true);
    }
    const ListEncoding guessed = guessed_code_page(bytes);
    return guessed == ListEncoding::mac_roman
               ? code_page_text(bytes, ListEncoding::mac_roman, mac_roman_high, guess_note(guessed, words))
               : code_page_text(bytes, ListEncoding::windows1252, windows1252_high, guess_note(guessed, words));
}

// A text without any LF, whose lines end in a CR alone as classic Mac OS
// programs save lists, gets an LF for each CR, so that its rows are read as
// any text's are; one that viewed its bytes is copied for that. A text with
// an LF is left as it is.
void end_lines_in_lf(ListText& text)
{
    if (text.text.find('\n') != std::string_view::npos || text.text.find('\r') == std::string_view::npos) {
        return;
    }
    if (text.decoded.empty()) {
        text.decoded = text.text;
    }
    std::replace(text.decoded.begin(), text.decoded.end(), '\r', '\n');
    text.text = text.decoded;
}

}  // namespace

std::optional<ListEncoding> encoding_named(std::string_view name)
{
    const auto* found = std::find_if(std::begin(encoding_spellings), std::end(encoding_spellings),
                                     [name](const auto& spelling) { return bytes::same_letters(spelling.name, name); });
    return found != std::end(encoding_spellings) ? std::optional(found->encoding) : std::nullopt;
}

std::string encoding_names()
{
    return messages::say(messages::Message::encoding_names, {{"utf8", own_name(ListEncoding::utf8)},
                                                             {"utf16", own_name(ListEncoding::utf16)},
                                                             {"windows1252", own_name(ListEncoding::windows1252)},
                                                             {"mac_roman", own_name(ListEncoding::mac_roman)}});
}

ListText list_text(std::string_view bytes, ListEncoding encoding, OptionWords words)
{
    ListText text = decoded_text(bytes, encoding, words);
    end_lines_in_lf(text);
    return text;
}

}  // namespace text
