// A serial day number shown as the date and time parts of a format code
// show it, in US English: days counted from a workbook's day 0, the time of
// day as the fraction.
#pragma once

#include <optional>
#include <string>

#include "formats/decimal_number.h"
#include "formats/format_code.h"

namespace formats {

// The value as the section's date and time parts show it, a value below 0
// as LibreOffice shows it (Excel holds none): a date before day 0, or an
// elapsed time after a minus. nullopt after 31 December 9999, where the
// sheet programs show ####, and where LibreOffice shows #FMT: before its
// first day, 6 September -32768, and for an elapsed time past 2^32 - 1
// seconds.
std::optional<std::string> shown_date(const FormatSection& section, const Decimal& value, DateSystem system);

}  // namespace formats
