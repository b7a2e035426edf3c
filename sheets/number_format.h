// A cell's value as its number format shows it, as LibreOffice Calc and
// Excel show it in US English: the format code's sections
// (positive;negative;zero;text) and conditions, digits, separators, scaling,
// percentages, exponents, fractions, dates and times, literal text, and the
// General format.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "sheets/decimal_number.h"
#include "sheets/format_code.h"

// Day 0 of a workbook: 0 January 1900 (with the 29 February 1900 that Lotus
// and Excel count), or 1 January 1904.
enum class DateSystem { from_1900, from_1904 };

// The code of a format that .xlsx files name by its id alone, as Excel
// shows it in US English; General for the ids that name none.
std::string_view builtin_format_code(std::size_t id);

// The number as the code shows it; nullopt where the sheet programs show
// #### instead: a date or time before day 0 or after 9999, a condition that
// no section meets, or a code longer than longest_format_code.
std::optional<std::string> shown_number(std::string_view code, const Decimal& value, DateSystem system);
// A text cell as the code's text section shows it; the text itself where
// the code has no text section.
std::string shown_text(std::string_view code, const std::string& text);
// Whether shown_text gives every text as it is: the code has no text section.
bool shows_text_as_is(std::string_view code);
// The number as the General format shows it.
std::string general_text(const Decimal& value);
