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
#include <vector>

#include "formats/decimal_number.h"
#include "formats/format_code.h"

namespace formats {

// The code of a format that .xlsx files name by its id alone, as Excel
// shows it in US English; General for the ids that name none.
std::string_view builtin_format_code(std::size_t id);

// The number as a code, read into its sections by format_sections, shows
// it; nullopt where the sheet programs show #### or #FMT instead: a date or
// time before day 0 or after 9999, a fraction whose whole part passes
// 4294967295, or a code longer than longest_format_code.
std::optional<std::string> shown_number(const std::vector<FormatSection>& code, const Decimal& value,
                                        DateSystem system);
// A truth cell (1 or 0) as the code shows it: General shows the code's
// locale's TRUE or FALSE (WAHR under [$-407]), any other code the number.
std::optional<std::string> shown_truth(const std::vector<FormatSection>& code, const Decimal& value, DateSystem system);
// A text cell as the code's text section shows it; the text itself where
// the code has no text section.
std::string shown_string(const std::vector<FormatSection>& code, const std::string& text);
// Whether shown_string gives every text as it is: the code has no text section.
bool shows_text_as_is(const std::vector<FormatSection>& code);
// The number as the General format shows it.
std::string general_text(const Decimal& value);

}  // namespace formats
