// A number format code read into its sections and their parts, as plain
// data for number_format.cpp to show a value through.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/decimal_number.h"

namespace formats {

// Day 0 of a workbook: 0 January 1900 (with the 29 February 1900 that Lotus
// and Excel count), or 1 January 1904.
enum class DateSystem { from_1900, from_1904 };

// The longest format code read; Excel takes no more than 255 characters.
inline constexpr std::size_t longest_format_code = 1024;

enum class Part {
    literal,          // text shown as it is: quoted, after \, a symbol, a blank for _x
    digit,            // 0, # or ?, in text
    point,            // the decimal point
    thousands,        // a comma between digits of the whole part
    scale,            // a comma after the last digit: the value / 1000
    percent,          // %: the value × 100
    exponent,         // E+ or E-, in text
    slash,            // a fraction's bar
    denominator,      // a fraction's fixed denominator, its digits in text
    general,          // the General format in place
    text,             // @, the cell's text
    year,             // y, yy, yyyy: count letters
    month,            // m to mmmmm
    day,              // d to dddd
    hour,             // h, hh
    minute,           // m, mm beside an hour or a second
    second,           // s, ss
    second_fraction,  // the .0 to .000 after seconds: count digits
    am_pm,            // AM/PM
    a_p,              // A/P, in the case written, in text
    elapsed_hours,    // [h]: count letters
    elapsed_minutes,  // [m]
    elapsed_seconds,  // [s]
    date_separator,   // a date's /, which shows the locale's
};

struct FormatPart {
    Part part = Part::literal;
    std::string text;
    int count = 1;
};

// [<0], [>=100]: the section is for the values it holds for.
struct Condition {
    std::string comparison;  // <, <=, >, >=, =, <>
    Decimal bound;
};
bool condition_holds(const Condition& condition, const Decimal& value);

struct FormatSection {
    std::vector<FormatPart> parts;
    std::optional<Condition> condition;
    bool date = false;  // it shows a date or a time
    bool text = false;  // it shows the cell's text (@)
    // The code's locale tag, [$-407] (format_locale); 0 for none, as US English.
    std::uint32_t locale = 0;
};

// The code's first four sections, each read into its parts; a code past
// longest_format_code is not read (none).
std::vector<FormatSection> format_sections(std::string_view code);

}  // namespace formats
