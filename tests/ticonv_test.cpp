// The table of the calculator's characters against libticonv, the character
// library of the libtifiles family: its ti83p_charset for every code, with each
// departure named; its ti83_charset, which differs from it at a few codes; its
// conversion to codes; and GLib's normalisation for the accented letters.
#include <gtest/gtest.h>

#include <charset.h>
#include <glib.h>
#include <ticonv.h>

#include <map>
#include <string>
#include <vector>

#include "answers/calculator_characters.h"

namespace {

// libticonv's character for code as UTF-8, from its UTF-16 units: a character
// outside the BMP is packed as its two surrogates, high half first.
std::string libticonv_text(unsigned long packed)
{
    const unsigned short units[] = {static_cast<unsigned short>(packed < 0x10000 ? packed : packed >> 16U),
                                    static_cast<unsigned short>(packed < 0x10000 ? 0 : packed & 0xFFFFU), 0};
    char* utf8 = ticonv_utf16_to_utf8(units);
    std::string text = utf8 != nullptr ? utf8 : "";
    ticonv_utf8_free(utf8);
    return text;
}

std::vector<int> codes(std::initializer_list<std::pair<int, int>> ranges)
{
    std::vector<int> all;
    for (const auto& [first, last] : ranges) {
        for (int code = first; code <= last; ++code) {
            all.push_back(code);
        }
    }
    return all;
}

const std::string placeholder(answers::calculator_placeholder);
const std::string no_character = "libticonv shows `_` or `?`: no character of its own, so the placeholder";
const std::string control =
    "libticonv gives a control character (NUL, a line feed), which the calculator does not "
    "draw: no character of its own, so the placeholder";
const std::string chart_blank =
    "the TI-83's own chart has nothing at 0xF2 and 0xF4, where libticonv puts the TI-83 Plus's $ and ß: "
    "the placeholder";
const std::string chart_character =
    "the TI-83's own chart shows the statistics plots' small square and cross and the sample proportion, "
    "where libticonv has ° and ¸ or no character: □, ⁺ and p̂";
// What the TI-83's own chart shows where it differs from libticonv's TI-83 Plus table.
const std::map<int, std::string> chart{
    {0x0A, "□"}, {0x0B, "⁺"}, {0xD8, "p\u0302"}, {0xF2, placeholder}, {0xF4, placeholder}};

const std::string surrogate =
    "libticonv's high surrogate is 0xD875 where the character it means (the exponent's 𝖤 "
    "U+1D5A4, the imaginary 𝒊 U+1D48A) needs 0xD835: that character";

TEST(TiconvTest, EveryCodeShowsWhatLibticonvShowsSaveItsDepartures)
{
    std::map<std::string, std::vector<int>> departures;
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        const unsigned long theirs = ti83p_charset[code];
        std::string expected = libticonv_text(theirs);
        if (chart.contains(code)) {
            departures[chart.at(code) == placeholder ? chart_blank : chart_character].push_back(code);
            expected = chart.at(code);
        } else if ((theirs == '_' && code != '_') || (theirs == '?' && code != '?')) {
            departures[no_character].push_back(code);
            expected = placeholder;
        } else if (theirs == 0 || theirs == '\n') {
            departures[control].push_back(code);
            expected = placeholder;
        } else if (theirs >> 16U == 0xD875) {
            departures[surrogate].push_back(code);
            expected = libticonv_text(theirs - 0x400000U);
        }
        EXPECT_EQ(answers::shown_character(static_cast<std::uint8_t>(code)), expected);
    }
    const std::map<std::string, std::vector<int>> explained{
        {no_character, codes({{0x1D, 0x1D}, {0xD1, 0xD1}, {0xDE, 0xDE}, {0xE0, 0xF1}, {0xF3, 0xF3}, {0xF5, 0xFF}})},
        {chart_blank, {0xF2, 0xF4}},
        {chart_character, {0x0A, 0x0B, 0xD8}},
        {control, {0x00, 0xD6}},
        {surrogate, {0x1B, 0xD7}},
    };
    EXPECT_EQ(departures, explained);
}

TEST(TiconvTest, TheOlderTableDiffersOnlyWhereThePlusTableIsFollowed)
{
    std::vector<int> differing;
    for (int code = 0; code < 256; ++code) {
        if (ti83_charset[code] != ti83p_charset[code]) {
            differing.push_back(code);
        }
    }
    // 0x95-0x98 and 0xB5 repeat letters of their neighbours (slips); at 0x09,
    // 0xCB, 0xCC and 0xCD it has x, x, y and ? for ×, x̄, ȳ and ¤; at 0xF2 and
    // 0xF4 no character for $ and ß.
    EXPECT_EQ(differing, codes({{0x09, 0x09}, {0x95, 0x98}, {0xB5, 0xB5}, {0xCB, 0xCD}, {0xF2, 0xF2}, {0xF4, 0xF4}}));
}

TEST(TiconvTest, TypesWhatLibticonvTypesWhereItHasACode)
{
    for (int code = 1; code < 256; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        const unsigned long theirs = ti83p_charset[code];
        const std::string character(answers::shown_character(static_cast<std::uint8_t>(code)));
        if (theirs >= 0x10000 || character == placeholder || chart.contains(code)) {
            continue;  // libticonv types no character made of two units, nor the chart's own
        }
        const unsigned short units[] = {static_cast<unsigned short>(theirs), 0};
        char typed[4] = {};
        ticonv_utf16_to_ti83p(units, typed);
        if (typed[0] == '?' && theirs != '?') {
            continue;  // no code in libticonv
        }
        EXPECT_EQ(answers::typed_text(character).value, std::string(1, typed[0])) << character;
    }
}

TEST(TiconvTest, EveryCharacterTypesComposedOrDecomposed)
{
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        const std::string shown(answers::shown_character(static_cast<std::uint8_t>(code)));
        if (shown == placeholder || code == '\n') {
            continue;  // □ is code 0x0A, a line feed, which no answer holds
        }
        const std::string typed = answers::typed_text(shown).value;
        ASSERT_EQ(typed.size(), 1U);
        EXPECT_EQ(answers::shown_character(static_cast<std::uint8_t>(typed[0])), shown);
        for (const GNormalizeMode mode : {G_NORMALIZE_NFD, G_NORMALIZE_NFC}) {
            gchar* normalized = g_utf8_normalize(shown.c_str(), -1, mode);
            ASSERT_NE(normalized, nullptr);
            EXPECT_EQ(answers::typed_text(normalized).value, typed) << normalized;
            g_free(normalized);
        }
    }
}

}  // namespace
