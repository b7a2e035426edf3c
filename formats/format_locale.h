// The language and country a number format's locale tag names ([$-407],
// [$€-40C]), as LibreOffice Calc 7.4 shows a code under it: the decimal and
// thousands separators, what a date's / shows, AM and PM, the names of the
// months and the days, and the words of TRUE and FALSE. The tags of the languages a class learns (those
// of the heading words) are known; any other shows as US English, as a code
// without a tag does.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace formats {

// A language's words, as its countries share them.
struct LanguageWords {
    std::array<std::string_view, 12> months;        // January first
    std::array<std::string_view, 12> short_months;  // mmm
    std::array<std::string_view, 7> days;           // Sunday first
    std::array<std::string_view, 7> short_days;     // ddd
    std::string_view true_word;                     // a TRUE cell under General
    std::string_view false_word;
};

struct FormatLocale {
    std::string_view decimal;         // the point of 0.00
    std::string_view thousands;       // the comma of #,##0
    std::string_view date_separator;  // the / of dd/mm/yyyy
    std::string_view am;
    std::string_view pm;
    const LanguageWords* words;
};

// A code without a locale tag, or with one not known.
const FormatLocale& us_english();
// The locale of a tag's Windows language and country number (0x407 for
// German in Germany).
const FormatLocale& format_locale(std::uint32_t tag);

}  // namespace formats
