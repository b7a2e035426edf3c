// Typing text as the calculator's codes and showing codes as text; the table
// itself is checked against libticonv in ticonv_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "answers/answer_rules.h"
#include "answers/calculator_characters.h"
#include "answers/plain_characters.h"
#include "answers/typed_answer.h"
#include "bytes/number_text.h"
#include "bytes/utf8.h"

// glibc's transliteration, which the plain forms are checked against; a test
// only, the core has no iconv.
#if defined(__GLIBC__) && __has_include(<iconv.h>)
#include <iconv.h>

#include <clocale>
#define FOLIOSCRIBER_GLIBC_ICONV 1
#endif

namespace {

using namespace std::string_literals;

TEST(CharactersTest, Typing)
{
    struct Case {
        std::string text;
        std::string codes;
        std::string problem;
    };
    const std::vector<Case> cases{
        {"", "", ""},
        {"CAT feline 42!", "CAT feline 42!", ""},
        // Accents, precomposed and as a letter with its combining accent.
        {"café", "caf\x96", ""},
        {"cafe\u0301", "caf\x96", ""},
        {"niño Ñu", "ni\xB5o \xB4u", ""},
        {"nin\u0303o N\u0303u", "ni\xB5o \xB4u", ""},
        {"Éte À Ç ç ü", "\x92te \x8B \xB2 \xB3 \xB1", ""},
        {"E\u0301te A\u0300 C\u0327 c\u0327 u\u0308", "\x92te \x8B \xB2 \xB3 \xB1", ""},
        {"¿Qué?¡Sí!", "\xB9Qu\x96?\xBAS\x9E!", ""},
        // The calculator's own codes for θ, [ and a small 4, the sample
        // proportion p̂ and the statistics plots' small cross.
        {"θ [ ⁴", "\x5B \xC1 \x24", ""},
        {"p\u0302 p ⁺", "\xD8 p \x0B", ""},
        {"αβγΔδελμπρΣστϕΩχ", "\xBB\xBC\xBD\xBE\xBF\xC0\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xD9", ""},
        {"x\u0305 y\u0305 x\u0304 y\u0304", "\xCB \xCC \xCB \xCC", ""},
        {"µ Ω φ", "\xC3 \xCA \xC9", ""},
        {"\u0233", "\xCC", ""},
        {"→ ≤ ≠ ≥ √ ∫ × … 𝖤 𝒊 ℯ ₀₉", "\x1C \x17 \x18 \x19 \x10 \x08 \x09 \xCE \x1B \xD7 \xDB \x80\x89", ""},
        // Where several codes show a character, the ordinary one: the ASCII
        // code, else the lowest that an answer can hold.
        {"v u w F L N = ' ` _ ?", "v u w F L N = ' ` _ ?", ""},
        {"° ⊺ − ↑ ² ³", "\x14 \x16 \xD2 \x06 \x12 \x0E", ""},
        // The codes that the answer rules refuse by name, typed as themselves.
        {"a\nb\rc\x1A"s + '\0', "a\nb\rc\x1A"s + '\0', ""},
        // Refused: no code, the placeholder, control and invisible characters, not UTF-8.
        {"5 €", "", "“€” (U+20AC) has no calculator character"},
        {"e\u0303", "", "“e\u0303” (U+0065 U+0303) has no calculator character"},
        {"\u00E9\u0301", "", "“\u00E9\u0301” (U+00E9 U+0301) has no calculator character"},
        {"\u0301e", "", "“◌\u0301” (U+0301) has no calculator character"},
        {"don’t", "", "“’” (U+2019) has no calculator character"},
        // $ and ß are later systems' codes 0xF2 and 0xF4, which the TI-83 shows as nothing.
        {"$5", "", "“$” (U+0024) has no calculator character"},
        {"Straße", "", "“ß” (U+00DF) has no calculator character"},
        // The small square is code 0x0A, a line feed to the console.
        {"□", "", "“□” (U+25A1) is a calculator character that no answer can hold"},
        {"😀", "", "“😀” (U+1F600) has no calculator character"},
        {"⍰", "", "“⍰” (U+2370) stands for a code with no character of its own and cannot be typed"},
        {"a\tb", "", "the control character U+0009 has no calculator character"},
        {"\x7F", "", "the control character U+007F has no calculator character"},
        {"a\u200Bb", "", "the invisible character U+200B has no calculator character"},
        {"caf\xE9", "", "the text is not valid UTF-8 (byte 0xE9)"},
        {"\xC0\xAF", "", "the text is not valid UTF-8 (byte 0xC0)"},
        {"\xED\xA0\x80", "", "the text is not valid UTF-8 (byte 0xED)"},
        {"\xE2\x82", "", "the text is not valid UTF-8 (byte 0xE2)"},
        {"\xF4\x90\x80\x80", "", "the text is not valid UTF-8 (byte 0xF4)"},
        {"e\xCC", "", "the text is not valid UTF-8 (byte 0xCC)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const answers::TypedText typed = answers::typed_text(c.text);
        EXPECT_EQ(typed.value, c.codes);
        EXPECT_EQ(typed.reason, c.problem);
    }
}

std::string repeated(std::string_view text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

// A letter under thousands of accents is quoted and named by its first 16 code points.
TEST(CharactersTest, ARefusalQuotesAtMostSixteenCodePoints)
{
    EXPECT_EQ(
        answers::typed_text("e" + repeated("\u0303", 40000)).reason,
        "“e" + repeated("\u0303", 15) + "…” (U+0065" + repeated(" U+0303", 15) + " …) has no calculator character");
    EXPECT_EQ(answers::typed_text("e" + repeated("\u0303", 15)).reason,
              "“e" + repeated("\u0303", 15) + "” (U+0065" + repeated(" U+0303", 15) + ") has no calculator character");
}

TEST(CharactersTest, TypedControlCodesAreRefusedByTheAnswerRules)
{
    for (const std::string& text : {"\n"s, "\r"s, "\x1A"s, "\0"s}) {
        EXPECT_NE(answers::answer_problem(answers::typed_text(text).value, answers::Answer::entry), "")
            << static_cast<int>(text[0]);
    }
    EXPECT_EQ(answers::answer_problem(answers::typed_text("°⊺−").value, answers::Answer::entry), "");
}

// A byte that types as itself is typed as just that byte, and an entry of
// such bytes has only its length to be refused for, as the answer rules say.
TEST(CharactersTest, BytesThatTypeAsThemselvesAreEntriesButForTheirLength)
{
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        const std::string byte(1, static_cast<char>(code));
        EXPECT_EQ(answers::types_as_itself(byte), answers::byte_types_as_itself(byte[0]));
        if (!answers::byte_types_as_itself(byte[0])) {
            continue;
        }
        EXPECT_EQ(answers::typed_text(byte).value, byte);
        for (const std::size_t length :
             {std::size_t{1}, answers::entry_limit, answers::entry_limit + 1, answers::longest_answer + 1}) {
            const std::string entry(length, byte[0]);
            EXPECT_EQ(answers::answer_problem(entry, answers::Answer::entry).empty(), length <= answers::entry_limit)
                << length;
        }
    }
}

// Each code's text decoded as UTF-8: every code point, or none when it is not UTF-8.
std::vector<char32_t> code_points(std::string_view text)
{
    std::vector<char32_t> points;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7FU >> length);
        for (std::size_t i = 1; i < length && at + i < text.size(); ++i) {
            point = (point << 6U) | (static_cast<unsigned char>(text[at + i]) & 0x3FU);
        }
        points.push_back(point);
        at += length;
    }
    return points;
}

TEST(CharactersTest, EveryCodeShowsVisiblyAndTypesBackAsACodeShowingTheSame)
{
    int placeholders = 0;
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        const auto c = static_cast<std::uint8_t>(code);
        const std::string_view shown = answers::shown_character(c);
        ASSERT_FALSE(shown.empty());
        for (const char32_t point : code_points(shown)) {
            EXPECT_FALSE(point < 0x20 || (point >= 0x7F && point <= 0x9F)) << static_cast<unsigned>(point);
        }
        const answers::TypedText typed = answers::typed_text(shown);
        if (shown == answers::calculator_placeholder) {
            ++placeholders;
            EXPECT_NE(typed.reason, "");
        } else if (code == '\n') {
            EXPECT_EQ(typed.reason, "“□” (U+25A1) is a calculator character that no answer can hold");
        } else {
            ASSERT_EQ(typed.value.size(), 1U) << typed.reason;
            EXPECT_EQ(answers::shown_character(static_cast<std::uint8_t>(typed.value[0])), shown);
        }
    }
    EXPECT_EQ(placeholders, 37);
    std::string every_code;
    for (int code = 0; code < 256; ++code) {
        every_code += static_cast<char>(code);
    }
    for (const char32_t point : code_points(answers::shown_text(every_code))) {
        EXPECT_FALSE(point < 0x20 || (point >= 0x7F && point <= 0x9F)) << static_cast<unsigned>(point);
    }
}

TEST(CharactersTest, ShownLinesKeepTheirLineFeeds)
{
    EXPECT_EQ(answers::shown_text("caf\x96 \x5B\x24\x1C"), "café θ⁴→");
    EXPECT_EQ(answers::shown_lines("SPANISH\nEspa\xB5ol\n\x1C\x0D\n"), "SPANISH\nEspañol\n→⊺\n");
    EXPECT_EQ(answers::shown_lines(std::string("\0\n", 2)), std::string(answers::calculator_placeholder) + "\n");
}

// Every code point beyond ASCII up to U+FFFF, and the plane of mathematical
// letters where 𝖤 and 𝒊 are, typed against the rule worked out from the
// 256 codes here: the lowest code that shows the character and that an
// answer can hold, or the code another spelling stands for; all else refused.
TEST(CharactersTest, EveryCodePointBeyondAsciiTypesAsTheLowestCodeShowingIt)
{
    const std::vector<std::pair<char32_t, int>> other_spellings{
        {0xB5, 0xC3}, {0x233, 0xCC}, {0x3C6, 0xC9}, {0x2126, 0xCA}};
    const auto expected_code = [&other_spellings](char32_t point, const std::string& text) {
        for (const auto& [spelled, code] : other_spellings) {
            if (spelled == point) {
                return code;
            }
        }
        for (int code = 0; code < 256; ++code) {
            const std::string held(1, static_cast<char>(code));
            if (answers::shown_character(static_cast<std::uint8_t>(code)) == text &&
                text != answers::calculator_placeholder &&
                answers::answer_problem(held, answers::Answer::entry).empty()) {
                return code;
            }
        }
        return -1;
    };
    std::vector<std::pair<char32_t, char32_t>> ranges{{0x80, 0xD7FF}, {0xE000, 0xFFFF}, {0x1D400, 0x1D7FF}};
    ranges.emplace_back(0x10FFFF, 0x10FFFF);
    int typed_points = 0;
    for (const auto& [first, last] : ranges) {
        for (char32_t point = first; point <= last; ++point) {
            std::string text;
            bytes::append_utf8(text, point);
            const int code = expected_code(point, text);
            const answers::TypedText typed = answers::typed_text(text);
            if (code >= 0) {
                ++typed_points;
                ASSERT_EQ(typed.value, std::string(1, static_cast<char>(code)))
                    << "U+" << std::hex << static_cast<std::uint32_t>(point);
                ASSERT_EQ(typed.reason, "");
            } else {
                ASSERT_EQ(typed.value, "") << "U+" << std::hex << static_cast<std::uint32_t>(point);
                ASSERT_NE(typed.reason, "") << "U+" << std::hex << static_cast<std::uint32_t>(point);
            }
        }
    }
    // The characters beyond ASCII that the large font shows, but for □ and
    // the ones shown twice, and the four other spellings.
    EXPECT_GT(typed_points, 100);
}

// A character looked up is followed by what may change it: a combining mark
// makes another character of it or one with no code, whatever the letter
// alone types as; a character after it that merely shares a mark's first
// bytes (→ after x) changes nothing.
TEST(CharactersTest, AMarkAfterACharacterIsLookedUpWithIt)
{
    struct Case {
        std::string text;
        std::string codes;
    };
    const std::vector<Case> cases{
        // The first and the last pairs of a letter and a mark with a code: ≠ and ȳ.
        {"=\u0338", "\x18"},
        {"y\u0305y\u0304", "\xCC\xCC"},
        {"A\u0301", "\x8A"},
        {"u\u0308", "\xB1"},
        // A letter beyond ASCII, and a Greek one, before the marks' block.
        {"x\u0305\u00E9", "\xCB\x96"},
        {"x\u2192", "x\x1C"},
        {"\u03B1\u2192\u03B2", "\xBB\x1C\xBC"},
        {"\u00E9\u2192", "\x96\x1C"},
        // The longest run of one-code-point look-ups ends at the text's end.
        {"\u00FC", "\xB1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const answers::TypedText typed = answers::typed_text(c.text);
        EXPECT_EQ(typed.value, c.codes);
        EXPECT_EQ(typed.reason, "");
    }
    // Two marks are no calculator character, nor is a mark on a letter beyond ASCII, nor a mark on ỳ's x.
    for (const std::string& refused : {"e\u0301\u0301"s, "\u00E9\u0301"s, "\u03B1\u0301"s, "x\u1DC0"s, "=\u20D2"s}) {
        EXPECT_NE(answers::typed_text(refused).reason, "") << refused;
        EXPECT_EQ(answers::typed_text(refused).value, "") << refused;
    }
    EXPECT_EQ(answers::typed_text("x\u1AA0").reason, "“\u1AA0” (U+1AA0) has no calculator character");
}

// The plain forms and the typing meet: a stand-in's letters take a combining
// mark after it, a stand-in beside a letter beyond ASCII leaves the letter,
// and bytes that are not UTF-8 are left for the typing to refuse. The first
// and the last stand-ins by code point are the no-break space and ﬄ.
TEST(CharactersTest, PlainFormsAreTypedWithWhatIsAroundThem)
{
    struct Case {
        std::string text;
        std::string plain;
        std::string codes;  // empty where the typing refuses the plain text
    };
    const std::vector<Case> cases{
        {"caf\u00E9", "caf\u00E9", "caf\x96"},
        {"\u00E6\u0301", "ae\u0301", "a\x96"},
        {"\u0153uvre \u00AB\u00E9t\u00E9\u00BB", "oeuvre \"\u00E9t\u00E9\"", "oeuvre \"\x96t\x96\""},
        {"\u00A0\u00E9\u1E9E", " \u00E9SS", " \x96SS"},
        {"\uFB04\u00E9\uFB03\u0301", "ffl\u00E9ffi\u0301",
         "ffl\x96"
         "ff\x9E"},
        {"1\u00BD\u00E9 \u20AC", "1 1/2\u00E9 EUR", "1 1/2\x96 EUR"},
        {"\u00DF\u03C0\u2019", "ss\u03C0'", "ss\xC4'"},
        {"\u2019\xE9\u2019", "'\xE9'", ""},
        {"\u00E9\xC3", "\u00E9\xC3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        answers::PlainCounts counts;
        std::string spelled = "left from before";
        const std::string plain(answers::plain_characters(c.text, counts, spelled));
        EXPECT_EQ(plain, c.plain);
        const answers::TypedText typed = answers::typed_text(plain);
        EXPECT_EQ(typed.value, c.codes);
        EXPECT_EQ(typed.reason.empty(), !c.codes.empty()) << typed.reason;
    }
    answers::PlainCounts counts;
    std::string spelled;
    EXPECT_EQ(answers::plain_characters("\u1E9E\u00A0\u2019\u00E9\u2019", counts, spelled), "SS '\u00E9'");
    EXPECT_EQ(answers::plain_characters_note(counts),
              "written in plain characters: \u2019 (U+2019) as ' twice, the no-break "
              "space (U+00A0) as a blank once, \u1E9E (U+1E9E) as SS once");
    // A plain form of more characters, and one that begins with a blank, said as the others are.
    answers::PlainCounts signs;
    EXPECT_EQ(answers::plain_characters("\u00BD\u2122\u20AC\u00BD\u00BD", signs, spelled), " 1/2(TM)EUR 1/2 1/2");
    EXPECT_EQ(answers::plain_characters_note(signs),
              "written in plain characters: \u20AC (U+20AC) as EUR once, \u2122 (U+2122) as (TM) once, "
              "\u00BD (U+00BD) as a blank and 1/2 3 times");
}

// An entry is checked alike whichever way its text is typed: what the rules
// say of its codes, a text that is not UTF-8 as that wherever its bad byte
// is, a line break before a character with no code.
TEST(CharactersTest, AnEntryBeyondAsciiIsCheckedAsItsCodes)
{
    struct Case {
        std::string text;
        std::string codes;
        std::string problem;
    };
    const std::vector<Case> cases{
        {"\u00E9t\u00E9 \u00E0 la mer", "\x96t\x96 \x8F la mer", ""},
        {"\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9",
         std::string(16, '\x96'), ""},
        {"\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9", "",
         std::string(answers::entry_too_long_message)},
        {"\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\xFF",
         "", "the text is not UTF-8"},
        {"\u00E9\n\u20AC", "", "a line break ends an answer"},
        {"\u00E9\u20AC\n", "", "a line break ends an answer"},
        {"\u00E9\r", "", "a carriage return is dropped from typed input"},
        {"\u00E9\u20AC", "", "“€” (U+20AC) has no calculator character"},
        // $ alone is told how to be written; not where it is part of another character.
        {"\u00E9 $5", "", "“$” (U+0024) has no calculator character; write it as USD or dollars"},
        {"\u00E9 $\u0301", "", "“$\u0301” (U+0024 U+0301) has no calculator character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string codes = "kept";
        EXPECT_EQ(answers::append_typed_answer(codes, c.text, answers::Answer::entry), c.problem);
        EXPECT_EQ(codes, "kept" + c.codes);
    }
    // A program name is refused for the first blank of its text, though × is code 9, a tab.
    EXPECT_EQ(answers::typed_answer("A\u00D7B C", answers::Answer::progname).reason, "a program name has no spaces");
    EXPECT_EQ(answers::typed_answer("A\u00D7B", answers::Answer::progname).reason, "a program name has no tabs");
}

// An answer is told refused for its length, by the check that refused it,
// just where its problem is its limit's: not where a character, a blank or
// a program name's first letter refuses it too.
TEST(CharactersTest, AnAnswerIsRefusedForItsLengthJustWhereItsLimitRefusesIt)
{
    const auto length_problem = [](answers::Answer kind) {
        switch (kind) {
            case answers::Answer::progname:
                return std::string(answers::progname_too_long_message);
            case answers::Answer::volname:
                return bytes::decimal(answers::longest_answer) + " characters max!";
            case answers::Answer::entry:
                break;
        }
        return std::string(answers::entry_too_long_message);
    };
    const std::string long_volume(answers::longest_answer + 1, 'A');
    const std::string eacute = "\u00E9";
    const std::vector<std::string> texts{
        "ABCDEFGH",
        "ABCDEFGHI",
        "abcdefghi",
        "ABCDEFGH\u00D7",
        "ABCDEFGH I",
        "ABCDEFGH\u20AC",
        "\u00C9COLEABCD",
        std::string(16, 'x'),
        std::string(17, 'x'),
        std::string(17, 'x') + "\n",
        std::string(17, 'x') + "$",
        std::string(17, 'x') + "\xFF",
        repeated(eacute, 16),
        repeated(eacute, 17),
        repeated(eacute, 16) + "\u20AC",
        repeated("\u2019", 17),
        long_volume,
        long_volume + eacute,
        long_volume + "\r",
    };
    std::size_t refused_for_length = 0;
    for (const answers::Answer kind : {answers::Answer::progname, answers::Answer::volname, answers::Answer::entry}) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(text.substr(0, 20));
            const bool too_long = answers::refused_for_length(text, kind);
            EXPECT_EQ(too_long, answers::typed_answer(text, kind).reason == length_problem(kind));
            refused_for_length += too_long ? 1 : 0;
        }
    }
    // Some of them are refused for their length alone.
    EXPECT_GE(refused_for_length, 3U);
}

// An answer refused without its problem worded is refused just where the
// worded check would refuse it, with the same codes where it is not: texts at
// every step of the checks, for every kind of answer; and every code point,
// alone and after a letter, accepted as an entry just where its codes are.
TEST(CharactersTest, AnAnswerIsAcceptedQuietlyJustWhereItsProblemIsEmpty)
{
    const std::string sixteen_e(16, 'e');
    const std::vector<std::string> texts{
        "",
        "CAT",
        "A B",
        "a b\tc",
        "abc$",
        "Z" + std::string(8, 'e'),
        "ABCDEFGH",
        "ABCDEFGHI",
        sixteen_e,
        sixteen_e + "e",
        std::string(answers::longest_answer, 'e'),
        std::string(answers::longest_answer + 1, 'e'),
        "A\u00E9",
        "\u00E9t\u00E9",
        "A\u00D7B",
        "A\u00D7B C",
        repeated("\u00E9", 16),
        repeated("\u00E9", 17),
        repeated("\u00E9", 8) + "\u00E9\u0301" + repeated("e\u0301", 8),
        repeated("\u03BB", 16) + "\u20AC",
        repeated("\u00E9", static_cast<int>(answers::longest_answer)),
        repeated("\u00E9", static_cast<int>(answers::longest_answer) + 1),
        "\u00E9\n",
        "\u00E9\n\u20AC",
        "\u20AC\n",
        "\u00E9\r",
        "\u00E9\x1A",
        "\u00E9"s + '\0',
        "\u00E9\u20AC",
        "\u2264x",
        "A\u2019B",
        "\u00E9\xFF",
        repeated("\u00E9", 20) + "\xFF",
        "\xE2\x82",
        "\u25A1",
        "\u2370",
        "x\u0305",
        "\u0301e",
    };
    for (const answers::Answer kind : {answers::Answer::progname, answers::Answer::volname, answers::Answer::entry}) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(text);
            SCOPED_TRACE(static_cast<int>(kind));
            std::string worded = "kept";
            std::string quiet = "kept";
            const std::string problem = answers::append_typed_answer(worded, text, kind);
            EXPECT_EQ(answers::append_accepted_answer(quiet, text, kind), problem.empty()) << problem;
            EXPECT_EQ(quiet, worded);
            EXPECT_EQ(answers::answer_accepted(text, kind), answers::answer_problem(text, kind).empty());
        }
    }
    std::vector<std::pair<char32_t, char32_t>> ranges{{0, 0xD7FF}, {0xE000, 0xFFFF}, {0x1D400, 0x1D7FF}};
    for (const auto& [first, last] : ranges) {
        for (char32_t point = first; point <= last; ++point) {
            for (const std::string_view before : {"", "e", "\u00E9"}) {
                std::string text(before);
                bytes::append_utf8(text, point);
                // Typed as any text is, then checked as the codes of an entry.
                const answers::TypedText typed = answers::typed_text(text);
                const bool expected =
                    typed.reason.empty() && answers::answer_problem(typed.value, answers::Answer::entry).empty();
                std::string quiet;
                ASSERT_EQ(answers::append_accepted_answer(quiet, text, answers::Answer::entry), expected)
                    << "U+" << std::hex << static_cast<std::uint32_t>(point) << " after " << before;
                ASSERT_EQ(quiet, expected ? typed.value : "") << "U+" << std::hex << static_cast<std::uint32_t>(point);
            }
        }
    }
}

// A character of three bytes looked up at once is still followed by what may
// change it: a combining mark, of two bytes or of three that share its first
// byte, is looked up with it; a symbol after it that shares a mark's first
// byte changes nothing, as in an entry typed at once, where a mark may also
// follow the last character there is room for.
TEST(CharactersTest, ACharacterOfThreeBytesIsTypedWithWhatFollowsIt)
{
    struct Case {
        std::string text;
        std::string codes;  // empty where the text is refused
    };
    const std::vector<Case> cases{
        {"\u2264\u2265\u2260", "\x17\x19\x18"},
        {"\u2026\u00E9\u2192x", "\xCE\x96\x1Cx"},
        {"\u2264\u0301", ""},
        {"\u2192\u20D7", ""},
        {"\u2264\u20AC", ""},
        {"\u221A\u03C0\u2192y", "\x10\xC4\x1Cy"},
        // A mark after the last character that an entry has room for.
        {std::string(15, 'e') + "e\u0301", std::string(15, 'e') + "\x96"},
        {repeated("\u00E9", 15) + "=\u0338", std::string(15, '\x96') + "\x18"},
        {repeated("e\u0301", 16), std::string(16, '\x96')},
        {std::string(16, 'e') + "\u0301\u0301", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const answers::TypedText typed = answers::typed_text(c.text);
        EXPECT_EQ(typed.value, c.codes);
        EXPECT_EQ(typed.reason.empty(), !c.codes.empty()) << typed.reason;
        std::string codes;
        EXPECT_EQ(answers::append_accepted_answer(codes, c.text, answers::Answer::entry), !c.codes.empty());
        EXPECT_EQ(codes, c.codes);
    }
}

// Every stand-in, found as the characters that plain_characters replaces,
// with its plain form: each counted in a place of its own, the table's every
// place filled.
std::vector<std::pair<std::string, std::string>> stand_ins_found()
{
    std::vector<std::pair<std::string, std::string>> found;
    answers::PlainCounts all;
    for (char32_t point = 0x80; point <= 0x10FFFF; ++point) {
        if (point >= 0xD800 && point <= 0xDFFF) {
            continue;
        }
        std::string text;
        bytes::append_utf8(text, point);
        answers::PlainCounts one;
        std::string spelled;
        const std::string_view plain = answers::plain_characters(text, one, spelled);
        if (plain == text) {
            continue;
        }
        for (std::size_t place = 0; place < answers::plain_stand_ins; ++place) {
            EXPECT_LE(all.replaced[place] + one.replaced[place], 1U) << "U+" << std::hex << std::uint32_t{point};
            all.replaced[place] += one.replaced[place];
        }
        found.emplace_back(text, plain);
    }
    for (std::size_t place = 0; place < answers::plain_stand_ins; ++place) {
        EXPECT_EQ(all.replaced[place], 1U) << "stand-in " << place;
    }
    return found;
}

// A stand-in is for a character with no code (one that has a code keeps it),
// and its plain form is ASCII that types as itself; the note names the
// character by its code point.
TEST(CharactersTest, EveryStandInIsACharacterWithoutACodeWrittenInOneThatTypes)
{
    for (const auto& [character, plain] : stand_ins_found()) {
        SCOPED_TRACE(character);
        EXPECT_NE(answers::typed_text(character).reason, "");
        EXPECT_TRUE(answers::types_as_itself(plain)) << plain;
        answers::PlainCounts counts;
        std::string spelled;
        answers::plain_characters(character, counts, spelled);
        const std::string note = answers::plain_characters_note(counts);
        EXPECT_TRUE(note.starts_with("written in plain characters: ")) << note;
        EXPECT_NE(note.find("(U+" + bytes::hex(bytes::decode_utf8(character, 0).point, 4) + ") as "), std::string::npos)
            << note;
        EXPECT_TRUE(note.ends_with(" once")) << note;
    }
}

#ifdef FOLIOSCRIBER_GLIBC_ICONV
// What glibc's iconv writes the UTF-8 text as in ASCII//TRANSLIT, or nullopt
// where it has no plain form for it (it writes ?) or fails.
std::optional<std::string> glibc_transliterated(iconv_t converter, std::string text)
{
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    std::string out(64, '\0');
    char* in = text.data();
    std::size_t in_left = text.size();
    char* written = out.data();
    std::size_t out_left = out.size();
    if (iconv(converter, &in, &in_left, &written, &out_left) == static_cast<std::size_t>(-1) || in_left != 0) {
        return std::nullopt;
    }
    out.resize(out.size() - out_left);
    return out == "?" ? std::nullopt : std::optional(out);
}
#endif

// Every stand-in that glibc's transliteration writes (iconv's //TRANSLIT in
// the C.UTF-8 locale) is written as glibc writes it, but for the plain forms
// that depart from glibc's on purpose, each listed with glibc's own form.
TEST(CharactersTest, PlainFormsAreGlibcsTransliterations)
{
#ifdef FOLIOSCRIBER_GLIBC_ICONV
    // As plain_characters.cpp says: quotation marks as a person types them,
    // not after their shape; the em dash one hyphen, not two; a fraction
    // without glibc's blank after it.
    const std::vector<std::pair<std::string, std::string>> departures{
        {"\u201A", ","},  {"\u2039", "<"},  {"\u203A", ">"},     {"\u201E", ",,"},    {"\u00AB", "<<"},
        {"\u00BB", ">>"}, {"\u2014", "--"}, {"\u00BD", " 1/2 "}, {"\u00BC", " 1/4 "}, {"\u00BE", " 3/4 "},
    };
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) {
        GTEST_SKIP() << "no C.UTF-8 locale";
    }
    iconv_t converter = iconv_open("ASCII//TRANSLIT", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1) || glibc_transliterated(converter, "\u2019") != "'") {
        if (converter != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(converter);
        }
        std::setlocale(LC_ALL, locale.c_str());
        GTEST_SKIP() << "iconv does not transliterate here";
    }
    std::size_t departed = 0;
    for (const auto& [character, plain] : stand_ins_found()) {
        SCOPED_TRACE(character);
        const std::optional<std::string> glibc = glibc_transliterated(converter, character);
        if (!glibc) {
            continue;
        }
        const auto departure = std::find_if(departures.begin(), departures.end(),
                                            [&found = character](const auto& listed) { return listed.first == found; });
        if (departure == departures.end()) {
            EXPECT_EQ(plain, *glibc);
        } else {
            ++departed;
            EXPECT_EQ(departure->second, *glibc);
            EXPECT_NE(plain, *glibc);
        }
    }
    iconv_close(converter);
    std::setlocale(LC_ALL, locale.c_str());
    // Each departure is a stand-in that glibc writes otherwise.
    EXPECT_EQ(departed, departures.size());
#else
    GTEST_SKIP() << "no glibc iconv to check the plain forms against";
#endif
}

}  // namespace
