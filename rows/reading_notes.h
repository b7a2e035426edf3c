// What a text list's reading chose for the person, said as notes (the
// separators its text shows, a first row read as headings), and the
// separators that may read the rows it refused: each in the words of the
// front end, which names its own way to choose otherwise.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/option_words.h"

namespace rows {

// Separators a text shows, or that may read it: between word and definition,
// and between pairs (empty: line ends); none where the separator is empty.
// Both view text that lasts (study_set_separators).
struct ShownSeparators {
    std::string_view separator;
    std::string_view row_separator;
};

// "read with ' = ' between word and definition; --separator gives another"
std::string separator_note(const ShownSeparators& found, text::OptionWords words);
// "its first row ("Begriff", "Erklärung") is read as headings; --no-header
// keeps it as a pair", the cells quoted as problem lines quote them.
std::string heading_note(std::string_view word, std::string_view definition, text::OptionWords words);
// "its first sheet, Unit 1, is read, 1 of 7; --sheet all makes every sheet",
// the sheet's name as problem lines show it.
std::string first_sheet_note(std::string_view sheet, std::size_t sheets, text::OptionWords words);
// "try --separator ' = '", with --row-separator where one is suggested.
std::string separator_suggestion(const ShownSeparators& suggested, text::OptionWords words);

}  // namespace rows
