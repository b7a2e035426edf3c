#include "answers/calculator_characters.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "answers/answer_rules.h"
#include "bytes/number_text.h"
#include "messages/messages.h"

namespace answers {

namespace {

constexpr const char* none = calculator_placeholder.data();

// What each code of the large font shows, eight codes a row; as C strings,
// which take half the room of string_views in the page's WebAssembly.
// clang-format off
constexpr const char* characters[] = {
    // 0x00: no character of its own (libticonv gives it NUL).
    none, "η", "u", "v", "w", "▶", "↑", "↓",
    // 0x08; 0x0A and 0x0B are the small square and cross that mark the statistics plots.
    "∫", "×", "□", "⁺", "·", "⊺", "³", "F",
    // 0x10; 0x1B is the exponent's E, 0x1D (libticonv `?`) a small 10.
    "√", "´", "²", "∠", "°", "ʳ", "⊺", "≤",
    "≠", "≥", "−", "𝖤", "→", none, "↑", "↓",
    // 0x20: ASCII, except a small 4 for `$` and θ for `[`.
    " ", "!", "\"", "#", "⁴", "%", "&", "'",
    "(", ")", "*", "+", ",", "-", ".", "/",
    "0", "1", "2", "3", "4", "5", "6", "7",
    "8", "9", ":", ";", "<", "=", ">", "?",
    "@", "A", "B", "C", "D", "E", "F", "G",
    "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z", "θ", "\\", "]", "^", "_",
    "`", "a", "b", "c", "d", "e", "f", "g",
    "h", "i", "j", "k", "l", "m", "n", "o",
    "p", "q", "r", "s", "t", "u", "v", "w",
    "x", "y", "z", "{", "|", "}", "~", "=",
    // 0x80: the small digits, then A, E, I, O and U, each capital then small,
    // with acute, grave, circumflex and diaeresis.
    "₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇",
    "₈", "₉", "Á", "À", "Â", "Ä", "á", "à",
    "â", "ä", "É", "È", "Ê", "Ë", "é", "è",
    "ê", "ë", "Í", "Ì", "Î", "Ï", "í", "ì",
    "î", "ï", "Ó", "Ò", "Ô", "Ö", "ó", "ò",
    "ô", "ö", "Ú", "Ù", "Û", "Ü", "ú", "ù",
    "û", "ü", "Ç", "ç", "Ñ", "ñ", "'", "`",
    // 0xB8: Greek, with `[` among it; 0xCB and 0xCC are the means x̄ and ȳ.
    "¨", "¿", "¡", "α", "β", "γ", "Δ", "δ",
    "ε", "[", "λ", "μ", "π", "ρ", "Σ", "σ",
    "τ", "ϕ", "Ω", "x\u0305", "y\u0305", "¤", "…", "◀",
    // 0xD0; 0xD6 (libticonv: a line feed), 0xD1 and 0xDE have no character of their own;
    // 0xD8 is p̂, the sample proportion.
    "◾", none, "−", "²", "°", "³", none, "𝒊",
    "p\u0302", "χ", "F", "ℯ", "L", "N", none, "→",
    // 0xE0: cursors and the marks of the graph screen. The TI-83's chart has
    // nothing from 0xF2 on, where later systems put $ and ß.
    none, none, none, none, none, none, none, none,
    none, none, none, none, none, none, none, none,
    none, none, none, none, none, none, none, none,
    none, none, none, none, none, none, none, none,
};
// clang-format on
static_assert(std::size(characters) == 256);
static_assert(
    [] {
        for (int code = 0; code < 256; ++code) {
            const char c = static_cast<char>(code);
            if (byte_types_as_itself(c) != (std::string_view(characters[code]) == std::string_view(&c, 1))) {
                return false;
            }
        }
        return true;
    }(),
    "byte_types_as_itself holds for just the codes that show their own byte");

// Other spellings of a calculator character that type as its code.
struct Spelling {
    std::string_view text;
    std::uint8_t code;
};
constexpr Spelling other_spellings[] = {
    // x and y with a combining macron, as the means are usually written, for the overline.
    {"x\u0304", 0xCB},
    {"y\u0304", 0xCC},
    // y with a macron as one character, as keyboards type it (x has none).
    {"\u0233", 0xCC},
    // MICRO SIGN, which keyboards type for μ; OHM SIGN, canonically Ω; φ, the
    // letter that the calculator's symbol ϕ is a form of.
    {"\u00B5", 0xC3},
    {"\u2126", 0xCA},
    {"\u03C6", 0xC9},
    // Decomposed (NFD), as the vowels at 0x8A to 0xB1 are below.
    {"C\u0327", 0xB2},
    {"c\u0327", 0xB3},
    {"N\u0303", 0xB4},
    {"n\u0303", 0xB5},
    {"=\u0338", 0x18},
};
// The accents of the letters at 0x8A to 0xB1, in their order there.
constexpr std::string_view accents[] = {"\u0301", "\u0300", "\u0302", "\u0308"};
// The vowels of the letters at 0x8A to 0xB1, capital and then small: each
// vowel has eight codes, the four accents of the capital then of the small.
constexpr std::string_view accented_vowels = "AEIOUaeiou";
constexpr std::uint8_t first_accented_vowel = 0x8A;

// False for the codes that end an answer or the input (NUL, line feed,
// carriage return, code 26), as the answer rules say.
bool answer_can_hold(std::uint8_t code)
{
    const char c = static_cast<char>(code);
    return first_untypable(std::string_view(&c, 1), Answer::entry) == std::string_view::npos;
}

// The code that types character, or -1: its own code where it shows itself;
// else the first code that shows it and that an answer can hold; else the
// first other spelling of it; else, for the codes that end an answer or the
// input, that control character itself, so that the answer rules refuse it
// by name, as they do typed ones.
int typed_code(std::string_view character)
{
    if (character.empty()) {
        return -1;
    }
    const auto first = static_cast<std::uint8_t>(character[0]);
    if (character.size() == 1 && shown_character(first) == character) {
        return first;
    }
    if (character == calculator_placeholder) {
        return -1;  // what the codes without a character show, not a character of one
    }
    // The first byte alone rules out nearly every code, before any text is compared.
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<std::uint8_t>(code);
        if (characters[code][0] == character[0] && shown_character(c) == character && answer_can_hold(c)) {
            return c;
        }
    }
    const auto* spelling = std::find_if(std::begin(other_spellings), std::end(other_spellings),
                                        [character](const Spelling& s) { return s.text == character; });
    if (spelling != std::end(other_spellings)) {
        return spelling->code;
    }
    // The accented vowels decomposed: the letter, capital or small, then its accent.
    const std::size_t letter = accented_vowels.find(static_cast<char>(first));
    const auto* accent = std::find(std::begin(accents), std::end(accents), character.substr(1));
    if (letter != std::string_view::npos && accent != std::end(accents)) {
        const std::size_t vowel = letter % 5;
        const std::size_t form = 4 * (letter / 5) + static_cast<std::size_t>(accent - std::begin(accents));
        return static_cast<int>(first_accented_vowel + 8 * vowel + form);
    }
    if (character.size() == 1 && !answer_can_hold(first)) {
        return first;
    }
    return -1;
}

// The combining marks, which typing takes with the code point before them.
struct PointRange {
    char32_t first;
    char32_t last;
};
constexpr PointRange combining_marks[] = {
    {0x300, 0x36F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F},
};

bool is_combining(char32_t point)
{
    return std::any_of(std::begin(combining_marks), std::end(combining_marks),
                       [point](const PointRange& marks) { return point >= marks.first && point <= marks.last; });
}

// The end of the character that begins at at, as typing takes characters:
// a code point and the combining marks after it; a byte that is not UTF-8 alone.
std::size_t character_end(std::string_view utf8, std::size_t at)
{
    const bytes::Utf8Point first = bytes::decode_utf8(utf8, at);
    if (first.length == 0) {
        return at + 1;
    }
    std::size_t end = at + first.length;
    while (end < utf8.size()) {
        const bytes::Utf8Point next = bytes::decode_utf8(utf8, end);
        if (next.length == 0 || !is_combining(next.point)) {
            break;
        }
        end += next.length;
    }
    return end;
}

// A character of one code point beyond U+07FF and the code it types as.
struct PointCode {
    char32_t point;
    std::uint8_t code;
};
// A code point with one combining mark after it and the code the two type as.
struct MarkedCode {
    char32_t point;
    char32_t mark;
    std::uint8_t code;
};

// typed_code's answers for every character that has a code, worked out once
// from the character table and the other spellings, so that typing a
// character is one look-up, or one search beyond U+FFFF or with a mark, not
// a pass over the 256 codes. What is not here has no code; typed_code says why.
struct TypingTable {
    // ASCII with no combining mark after it, -1 for none.
    std::array<std::int16_t, 0x80> ascii{};
    // The same as an answer holds it: -1 also for the codes that end one.
    std::array<std::int16_t, 0x80> ascii_held{};
    // The code points of two UTF-8 bytes, U+0080 to U+07FF, from U+0080 on; -1 for none.
    std::array<std::int16_t, 0x800 - 0x80> two_bytes{};
    // The other characters of one code point, sorted by it.
    std::vector<PointCode> wider;
    // Those of three UTF-8 bytes again, by their first two bytes' low bits
    // (the code point's top ten bits): the place plus one of the page of 64
    // code points that holds it, or 0 for a page without codes; each page
    // the codes of its points by the third byte's low six bits, -1 for none.
    std::array<std::uint8_t, 0x400> three_bytes_page{};
    std::vector<std::array<std::int16_t, 0x40>> three_bytes_pages;
    // A code point and one combining mark, sorted by both.
    std::vector<MarkedCode> marked;
    // For each lead byte from 0xC0 on, the second bytes that may begin a
    // combining mark after it, a bit for each by its low six bits.
    std::array<std::uint64_t, 0x40> mark_starts{};
};

// The code points of a text of well-formed UTF-8.
std::vector<char32_t> points_of(std::string_view text)
{
    std::vector<char32_t> points;
    for (std::size_t at = 0; at < text.size(); at += bytes::decode_utf8(text, at).length) {
        points.push_back(bytes::decode_utf8(text, at).point);
    }
    return points;
}

TypingTable built_typing_table()
{
    TypingTable table;
    for (std::size_t code = 0; code < table.ascii.size(); ++code) {
        const char character = static_cast<char>(code);
        table.ascii[code] = static_cast<std::int16_t>(typed_code(std::string_view(&character, 1)));
        const bool held = table.ascii[code] >= 0 && answer_can_hold(static_cast<std::uint8_t>(table.ascii[code]));
        table.ascii_held[code] = held ? table.ascii[code] : std::int16_t{-1};
    }
    table.two_bytes.fill(-1);
    std::vector<std::string> texts(std::begin(characters), std::end(characters));
    std::transform(std::begin(other_spellings), std::end(other_spellings), std::back_inserter(texts),
                   [](const Spelling& spelling) { return std::string(spelling.text); });
    // The letters that a combining mark makes another character: those of
    // the characters of two code points, and the accented vowels decomposed.
    std::vector<char32_t> bases(accented_vowels.begin(), accented_vowels.end());
    std::vector<char32_t> marks;
    std::transform(std::begin(accents), std::end(accents), std::back_inserter(marks),
                   [](std::string_view accent) { return bytes::decode_utf8(accent, 0).point; });
    for (const std::string& text : texts) {
        const std::vector<char32_t> points = points_of(text);
        const int code = typed_code(text);
        if (points.size() == 1 && points[0] >= 0x80 && code >= 0) {
            if (points[0] < 0x800) {
                table.two_bytes[points[0] - 0x80] = static_cast<std::int16_t>(code);
            } else {
                table.wider.push_back({points[0], static_cast<std::uint8_t>(code)});
            }
        }
        if (points.size() == 2 && is_combining(points[1])) {
            bases.push_back(points[0]);
            marks.push_back(points[1]);
        }
    }
    for (const char32_t base : bases) {
        for (const char32_t mark : marks) {
            std::string text;
            bytes::append_utf8(text, base);
            bytes::append_utf8(text, mark);
            const int code = typed_code(text);
            if (code >= 0) {
                table.marked.push_back({base, mark, static_cast<std::uint8_t>(code)});
            }
        }
    }
    const auto by_point = [](const PointCode& a, const PointCode& b) { return a.point < b.point; };
    std::sort(table.wider.begin(), table.wider.end(), by_point);
    for (const PointCode& wide : table.wider) {
        if (wide.point < 0x10000) {
            std::uint8_t& page = table.three_bytes_page[wide.point >> 6U];
            if (page == 0) {
                table.three_bytes_pages.emplace_back().fill(-1);
                page = static_cast<std::uint8_t>(table.three_bytes_pages.size());
            }
            table.three_bytes_pages[page - 1U][wide.point & 0x3FU] = wide.code;
        }
    }
    const auto by_points = [](const MarkedCode& a, const MarkedCode& b) {
        return a.point != b.point ? a.point < b.point : a.mark < b.mark;
    };
    std::sort(table.marked.begin(), table.marked.end(), by_points);
    for (const PointRange& range : combining_marks) {
        for (char32_t mark = range.first; mark <= range.last; ++mark) {
            std::string text;
            bytes::append_utf8(text, mark);
            const auto lead = static_cast<unsigned char>(text[0]);
            table.mark_starts[lead - 0xC0U] |= std::uint64_t{1} << (static_cast<unsigned char>(text[1]) & 0x3FU);
        }
    }
    return table;
}

const TypingTable& typing_table()
{
    static const TypingTable table = built_typing_table();
    return table;
}

// The code of a character of one code point beyond U+07FF, or -1.
int wider_code(const TypingTable& table, char32_t point)
{
    const auto found = std::lower_bound(table.wider.begin(), table.wider.end(), point,
                                        [](const PointCode& entry, char32_t wanted) { return entry.point < wanted; });
    return found != table.wider.end() && found->point == point ? found->code : -1;
}

// The code of a code point with one combining mark after it, or -1.
int marked_code(const TypingTable& table, char32_t point, char32_t mark)
{
    const auto found = std::lower_bound(table.marked.begin(), table.marked.end(), std::pair(point, mark),
                                        [](const MarkedCode& entry, std::pair<char32_t, char32_t> wanted) {
                                            return std::pair(entry.point, entry.mark) < wanted;
                                        });
    return found != table.marked.end() && found->point == point && found->mark == mark ? found->code : -1;
}

// Whether the bytes at at may begin a combining mark: a quick test on two
// bytes, true for every mark and for a few other characters beside them.
bool may_begin_mark(const TypingTable& table, std::string_view utf8, std::size_t at)
{
    if (utf8.size() - at < 2 || static_cast<unsigned char>(utf8[at]) < 0xC0) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const auto second = static_cast<unsigned char>(utf8[at + 1]);
    return (second & 0xC0U) == 0x80U && ((table.mark_starts[lead - 0xC0U] >> (second & 0x3FU)) & 1U) != 0;
}

// Types the characters from at, each into out, for as long as each is
// ASCII with a code in ascii (the table's ascii or ascii_held), or of two or
// three bytes with a code, with no mark after it, nearly every character of
// a text, and out has room; returns where it stopped. A combining mark has
// no code of its own, so that typing stops at it; the character before it
// is then taken back, for table_code to look up with its mark.
using AsciiCodes = std::array<std::int16_t, 0x80>;
inline std::size_t quickly_typed(const TypingTable& table, const AsciiCodes& ascii, std::string_view utf8,
                                 std::size_t at, char*& out, const char* out_end)
{
    const auto* const text = reinterpret_cast<const unsigned char*>(utf8.data());
    const unsigned char* in = text + at;
    const unsigned char* const in_end = text + utf8.size();
    const unsigned char* last = nullptr;  // where the last character typed begins
    const auto follows = [](unsigned char byte) { return (byte & 0xC0U) == 0x80U; };
    char* written = out;
    while (in < in_end && written < out_end) {
        const unsigned lead = in[0];
        const unsigned char* next = in + 1;
        int code = -1;
        if (lead < 0x80) {
            code = ascii[lead];
        } else if (lead >= 0xC2 && lead <= 0xDF && next < in_end && follows(*next)) {
            code = table.two_bytes[((lead & 0x1FU) << 6U | (*next & 0x3FU)) - 0x80];
            ++next;
        } else if (lead >= 0xE0 && lead <= 0xEF && in_end - next >= 2 && follows(next[0]) && follows(next[1])) {
            // A page holds only code points with codes: none overlong, none a surrogate.
            const unsigned page = table.three_bytes_page[(lead & 0x0FU) << 6U | (next[0] & 0x3FU)];
            code = page == 0 ? -1 : table.three_bytes_pages[page - 1][next[1] & 0x3FU];
            next += 2;
        }
        if (code < 0) {
            break;
        }
        *written++ = static_cast<char>(code);
        last = in;
        in = next;
    }
    if (last != nullptr && may_begin_mark(table, utf8, static_cast<std::size_t>(in - text))) {
        --written;
        in = last;
    }
    out = written;
    return static_cast<std::size_t>(in - text);
}

// The code of the character at at and where it ends, as the table has it:
// a code point and the combining marks after it; code -1 where the table has
// none, end 0 where the bytes at at are not UTF-8.
struct TableCode {
    int code;
    std::size_t end;
};
TableCode table_code(const TypingTable& table, std::string_view utf8, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(utf8[at]);
    TableCode found{.code = -1, .end = at + 1};
    if (lead < 0x80) {
        found.code = table.ascii[lead];
    } else if (lead >= 0xC2 && lead <= 0xDF && at + 1 < utf8.size() &&
               (static_cast<unsigned char>(utf8[at + 1]) & 0xC0U) == 0x80U) {
        const unsigned point = (lead & 0x1FU) << 6U | (static_cast<unsigned char>(utf8[at + 1]) & 0x3FU);
        found = {.code = table.two_bytes[point - 0x80], .end = at + 2};
    } else {
        const bytes::Utf8Point point = bytes::decode_utf8(utf8, at);
        if (point.length == 0) {
            return {.code = -1, .end = 0};
        }
        found = {.code = wider_code(table, point.point), .end = at + point.length};
    }
    if (may_begin_mark(table, utf8, found.end)) {
        const std::size_t end = character_end(utf8, at);
        if (end != found.end) {
            const bytes::Utf8Point mark = bytes::decode_utf8(utf8, found.end);
            const bool one_mark = found.end + mark.length == end;
            found = {.code = one_mark ? marked_code(table, bytes::decode_utf8(utf8, at).point, mark.point) : -1,
                     .end = end};
        }
    }
    return found;
}

bool is_control(char32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

// character: valid UTF-8, a code point and the combining marks after it.
// A character is quoted and named by at most its first 16 code points, so
// that a letter under thousands of accents makes a message of one line.
std::string no_code_problem(std::string_view whole)
{
    constexpr int most_points = 16;
    std::string names;
    std::size_t at = 0;
    for (int points = 0; at < whole.size() && points < most_points; ++points) {
        names.append(names.empty() ? "U+" : " U+").append(bytes::hex(bytes::decode_utf8(whole, at).point, 4));
        at += bytes::decode_utf8(whole, at).length;
    }
    const bool cut = at < whole.size();
    const std::string_view character = whole.substr(0, at);
    names += cut ? " \u2026" : "";
    const char32_t first = bytes::decode_utf8(character, 0).point;
    using messages::Message;
    if (is_control(first)) {
        return messages::say(Message::control_character_no_code, {{"code_points", names}});
    }
    if (bytes::is_invisible(first)) {
        return messages::say(Message::invisible_character_no_code, {{"code_points", names}});
    }
    // A combining mark with no letter before it is shown on a dotted circle.
    const std::string shown = (is_combining(first) ? "◌" : "") + std::string(character) + (cut ? "\u2026" : "");
    Message problem = Message::no_calculator_character;
    if (whole == calculator_placeholder) {
        problem = Message::placeholder_not_typed;
    }
    for (int code = 0; code < 256 && problem == Message::no_calculator_character; ++code) {
        if (shown_character(static_cast<std::uint8_t>(code)) == whole) {
            problem = Message::character_no_answer_holds;
        }
    }
    return messages::say(problem, {{"character", shown}, {"code_points", names}});
}

}  // namespace

std::string_view shown_character(std::uint8_t code) { return characters[code]; }

std::string shown_text(std::string_view codes)
{
    std::string text;
    text.reserve(codes.size());
    for (const char c : codes) {
        text += shown_character(static_cast<std::uint8_t>(c));
    }
    return text;
}

std::string shown_lines(std::string_view lines)
{
    std::string text;
    text.reserve(lines.size());
    for (const char c : lines) {
        text += c == '\n' ? std::string_view("\n") : shown_character(static_cast<std::uint8_t>(c));
    }
    return text;
}

bool types_as_itself(std::string_view utf8) { return std::all_of(utf8.begin(), utf8.end(), byte_types_as_itself); }

namespace {

// Appends the codes of the text, at most most_codes + 1 of them; where a
// character has no code or the bytes are not UTF-8, leaves codes as they
// were and returns where that character begins, else npos.
std::size_t typed_until_refused(std::string& codes, std::string_view utf8, std::size_t most_codes)
{
    const std::size_t start = codes.size();
    const TypingTable& table = typing_table();
    // One code a character at most: the codes are written in place and the room left over given back.
    const std::size_t room = std::min(utf8.size(), most_codes == std::string_view::npos ? most_codes : most_codes + 1);
    codes.resize(start + room);
    char* const first = codes.data() + start;
    char* out = first;
    for (std::size_t at = 0; at < utf8.size() && static_cast<std::size_t>(out - first) < room;) {
        const std::size_t stopped = quickly_typed(table, table.ascii, utf8, at, out, first + room);
        if (stopped != at) {
            at = stopped;
            continue;
        }
        const TableCode found = table_code(table, utf8, at);
        if (found.end == 0 || found.code < 0) {
            codes.resize(start);
            return at;
        }
        *out++ = static_cast<char>(found.code);
        at = found.end;
    }
    codes.resize(start + static_cast<std::size_t>(out - first));
    return std::string_view::npos;
}

// Why the character at at, where typing stopped, has no code.
std::string refused_character_problem(std::string_view utf8, std::size_t at)
{
    const TableCode found = table_code(typing_table(), utf8, at);
    if (found.end == 0) {
        return messages::say(messages::Message::text_not_valid_utf8,
                             {{"byte", "0x" + bytes::hex(static_cast<unsigned char>(utf8[at]), 2)}});
    }
    return no_code_problem(utf8.substr(at, found.end - at));
}

}  // namespace

std::string_view refused_character(std::string_view utf8, std::size_t most_codes)
{
    std::string codes;
    const std::size_t refused = typed_until_refused(codes, utf8, most_codes);
    if (refused == std::string_view::npos) {
        return {};
    }
    const TableCode found = table_code(typing_table(), utf8, refused);
    return utf8.substr(refused, found.end == 0 ? 1 : found.end - refused);
}

std::string append_typed_text(std::string& codes, std::string_view utf8, std::size_t most_codes)
{
    const std::size_t refused = typed_until_refused(codes, utf8, most_codes);
    return refused == std::string_view::npos ? std::string() : refused_character_problem(utf8, refused);
}

bool append_typed_codes(std::string& codes, std::string_view utf8, std::size_t most_codes)
{
    return typed_until_refused(codes, utf8, most_codes) == std::string_view::npos;
}

std::size_t typed_within(std::string_view utf8, std::span<char> out)
{
    const TypingTable& table = typing_table();
    char* written = out.data();
    char* const out_end = written + out.size();
    for (std::size_t at = 0; at < utf8.size();) {
        at = quickly_typed(table, table.ascii_held, utf8, at, written, out_end);
        if (at == utf8.size()) {
            break;
        }
        if (written == out_end) {
            return std::string_view::npos;
        }
        const TableCode found = table_code(table, utf8, at);
        if (found.end == 0 || found.code < 0 || !answer_can_hold(static_cast<std::uint8_t>(found.code))) {
            return std::string_view::npos;
        }
        *written++ = static_cast<char>(found.code);
        at = found.end;
    }
    return static_cast<std::size_t>(written - out.data());
}

std::size_t calculator_length(std::string_view utf8)
{
    if (types_as_itself(utf8)) {
        return utf8.size();
    }
    std::size_t length = 0;
    for (std::size_t at = 0; at < utf8.size(); at = character_end(utf8, at)) {
        ++length;
    }
    return length;
}

TypedText typed_text(std::string_view utf8, std::size_t most_codes)
{
    TypedText typed;
    typed.value.reserve(std::min(utf8.size(), most_codes + 1));
    typed.reason = append_typed_text(typed.value, utf8, most_codes);
    return typed;
}

}  // namespace answers
