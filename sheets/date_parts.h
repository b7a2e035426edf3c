// A serial day number shown as the date and time parts of a format code
// show it, in US English: days counted from a workbook's day 0, the time of
// day as the fraction.
#pragma once

#include <optional>
#include <string>

#include "sheets/decimal_number.h"
#include "sheets/format_code.h"
#include "sheets/number_format.h"

// The value (at least 0) as the section's date and time parts show it;
// nullopt after 31 December 9999, where the sheet programs show ####.
std::optional<std::string> shown_date(const FormatSection& section, const Decimal& value, DateSystem system);
