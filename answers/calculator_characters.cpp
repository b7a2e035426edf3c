#include "answers/calculator_characters.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "answers/answer_rules.h"
#include "common/number_text.h"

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

// The code each ASCII character types as where no combining mark follows
// it, or -1: typed_code's own answers, worked out once, so that typing
// nearly every character of a text is one look-up.
const std::array<int, 128>& ascii_typed_codes()
{
    static const std::array<int, 128> codes = [] {
        std::array<int, 128> table{};
        for (std::size_t code = 0; code < table.size(); ++code) {
            const char character = static_cast<char>(code);
            table[code] = typed_code(std::string_view(&character, 1));
        }
        return table;
    }();
    return codes;
}

// A character of one code point beyond ASCII and the code it types as.
struct PointCode {
    char32_t point;
    std::uint8_t code;
};

// typed_code's answers for every character of one code point beyond ASCII
// that any code shows or that is another spelling of one, worked out once
// and sorted by code point, so that typing such a character is one search,
// not a pass over the 256 codes.
const std::vector<PointCode>& point_codes()
{
    static const std::vector<PointCode> table = [] {
        std::vector<PointCode> codes;
        const auto add = [&codes](std::string_view character) {
            const Utf8Point point = decode_utf8(character, 0);
            const int code = typed_code(character);
            if (point.length == character.size() && point.point >= 0x80 && code >= 0) {
                codes.push_back({point.point, static_cast<std::uint8_t>(code)});
            }
        };
        for (int code = 0; code < 256; ++code) {
            add(shown_character(static_cast<std::uint8_t>(code)));
        }
        for (const Spelling& spelling : other_spellings) {
            add(spelling.text);
        }
        std::sort(codes.begin(), codes.end(), [](const PointCode& a, const PointCode& b) { return a.point < b.point; });
        codes.erase(std::unique(codes.begin(), codes.end(),
                                [](const PointCode& a, const PointCode& b) { return a.point == b.point; }),
                    codes.end());
        return codes;
    }();
    return table;
}

// The code a character of one code point beyond ASCII types as, or -1 where
// it has none of its own (typed_code then says why, or what else it is).
int point_code(char32_t point)
{
    const std::vector<PointCode>& codes = point_codes();
    const auto found = std::lower_bound(codes.begin(), codes.end(), point,
                                        [](const PointCode& entry, char32_t wanted) { return entry.point < wanted; });
    return found != codes.end() && found->point == point ? found->code : -1;
}

// How many characters from at type as their own bytes: ASCII that shows
// itself, the last not followed by a byte that may begin a combining mark.
std::size_t self_typed_run(std::string_view utf8, std::size_t at)
{
    std::size_t end = at;
    while (end < utf8.size() && byte_types_as_itself(utf8[end])) {
        ++end;
    }
    const bool mark_may_follow = end < utf8.size() && static_cast<unsigned char>(utf8[end]) >= 0x80;
    return end - at - (mark_may_follow && end > at ? 1 : 0);
}

bool is_combining(char32_t point)
{
    return (point >= 0x300 && point <= 0x36F) || (point >= 0x1AB0 && point <= 0x1AFF) ||
           (point >= 0x1DC0 && point <= 0x1DFF) || (point >= 0x20D0 && point <= 0x20FF) ||
           (point >= 0xFE20 && point <= 0xFE2F);
}

// The end of the character that begins at at, as typing takes characters:
// a code point and the combining marks after it; a byte that is not UTF-8 alone.
std::size_t character_end(std::string_view utf8, std::size_t at)
{
    const Utf8Point first = decode_utf8(utf8, at);
    if (first.length == 0) {
        return at + 1;
    }
    std::size_t end = at + first.length;
    while (end < utf8.size()) {
        const Utf8Point next = decode_utf8(utf8, end);
        if (next.length == 0 || !is_combining(next.point)) {
            break;
        }
        end += next.length;
    }
    return end;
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
        names.append(names.empty() ? "U+" : " U+").append(hex(decode_utf8(whole, at).point, 4));
        at += decode_utf8(whole, at).length;
    }
    const bool cut = at < whole.size();
    const std::string_view character = whole.substr(0, at);
    names += cut ? " \u2026" : "";
    const char32_t first = decode_utf8(character, 0).point;
    if (is_control(first)) {
        return "the control character " + names + " has no calculator character";
    }
    if (is_invisible(first)) {
        return "the invisible character " + names + " has no calculator character";
    }
    // A combining mark with no letter before it is shown on a dotted circle.
    std::string quoted = is_combining(first) ? "“◌" : "“";
    quoted.append(character).append(cut ? "\u2026" : "").append("” (").append(names).append(")");
    if (whole == calculator_placeholder) {
        return quoted + " stands for a code with no character of its own and cannot be typed";
    }
    for (int code = 0; code < 256; ++code) {
        if (shown_character(static_cast<std::uint8_t>(code)) == whole) {
            return quoted + " is a calculator character that no answer can hold";
        }
    }
    return quoted + " has no calculator character";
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

std::string append_typed_text(std::string& codes, std::string_view utf8, std::size_t most_codes)
{
    const std::size_t start = codes.size();
    const std::array<int, 128>& ascii_codes = ascii_typed_codes();
    const auto refused = [&codes, start](std::string problem) {
        codes.resize(start);
        return problem;
    };
    for (std::size_t at = 0; at < utf8.size() && codes.size() - start <= most_codes;) {
        // The common case at once: ASCII that types as its own byte, appended a run at a time.
        const std::size_t run = std::min(self_typed_run(utf8, at), most_codes - (codes.size() - start));
        if (run > 0) {
            codes.append(utf8.substr(at, run));
            at += run;
            continue;
        }
        // Any other ASCII with a code, no combining mark after it.
        const auto byte = static_cast<unsigned char>(utf8[at]);
        if (byte < 0x80 && ascii_codes[byte] >= 0 &&
            (at + 1 == utf8.size() || static_cast<unsigned char>(utf8[at + 1]) < 0x80)) {
            codes += static_cast<char>(ascii_codes[byte]);
            ++at;
            continue;
        }
        // One character: a code point and the combining marks after it.
        const Utf8Point first = decode_utf8(utf8, at);
        if (first.length == 0) {
            return refused("the text is not valid UTF-8 (byte 0x" + hex(byte, 2) + ")");
        }
        const std::size_t end = character_end(utf8, at);
        const std::string_view character = utf8.substr(at, end - at);
        const int looked_up = end == at + first.length ? point_code(first.point) : -1;
        const int code = looked_up >= 0 ? looked_up : typed_code(character);
        if (code < 0) {
            return refused(no_code_problem(character));
        }
        codes += static_cast<char>(code);
        at = end;
    }
    return {};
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
