// Which columns of a list's rows hold the word and the definition: the first
// two; the two chosen, by number, letter or heading; or, where the first
// column numbers the rows, the next two. The rows are looked at one by one,
// a text list's and a sheet's alike, before they are taken.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/made.h"
#include "rows/reading_notes.h"

namespace rows {

// The two columns a person chose, as given: each a heading of the first row,
// else a number counted from 1 or letters (B, AA); none where nothing is chosen.
struct ColumnChoice {
    std::array<std::string, 2> names;

    bool chosen() const { return !names[0].empty(); }
    friend bool operator==(const ColumnChoice&, const ColumnChoice&) = default;
};

// "2,3", "B,C" or "Word,Meaning" as a choice, or why it is none.
bytes::Made<ColumnChoice> column_choice(std::string_view text);

// How many columns of a sheet's rows are read for the choice: three where
// none is made, so that a numbering column is seen; else up to the last a
// number or letters name, and the first headed_columns for a heading.
inline constexpr std::size_t headed_columns = 26;
std::size_t columns_read(const ColumnChoice& choice);

// The rows looked at so far, for the columns they show.
struct ColumnFinder {
    ColumnChoice choice;
    bool first_row_seen = false;
    std::vector<std::string> headings;  // the first row's cells, trimmed, where a name is chosen
    bool three_columns = false;         // the first row's third cell is not blank
    bool numbering_heading = false;     // the first row's first cell is No., Nr., #, ...
    bool counting = true;               // every row's first cell so far counts the rows
    std::optional<unsigned long> next_number;
    std::size_t numbered_rows = 0;
};

// Looks at the next row that is not blank.
void look_at_row(ColumnFinder& finder, std::span<const std::string_view> cells);
// Whether a later row may still change what the rows show.
bool wants_more_rows(const ColumnFinder& finder);

struct PairColumns {
    std::size_t word = 0;
    std::size_t definition = 1;
    // The columns differ from the first two, or were chosen: a row's cells
    // are taken from them, not from the first two it holds.
    bool moved = false;
    bool heading_named = false;  // a name chosen was found among the first row's cells: it is headings
    std::string note;            // where the columns were found, not chosen: how they were read
    std::string problem;         // a name chosen that names no column
};
PairColumns pair_columns(const ColumnFinder& finder, text::OptionWords words);

}  // namespace rows
