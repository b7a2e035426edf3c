// A list's heading row, in the languages a class learns: the names of the
// columns (word and definition, front and back, term and explanation,
// question and answer) or of the languages themselves, in English, French,
// Spanish, German, Italian, Portuguese and Dutch.
#pragma once

#include <string_view>

namespace rows {

// True when both cells (UTF-8) are heading words, or head a column of row
// numbers, in any case and with or without their accents.
bool is_heading_row(std::string_view word, std::string_view definition);
// A cell that heads a column of row numbers: No., Nr., N°, #, Num, Number,
// Nummer, Numéro, Número, in any case.
bool is_numbering_heading(std::string_view cell);

}  // namespace rows
