// A spreadsheet's sheet read as rows, whichever kind of file it is: which
// sheet is read, and the rows taken within their bounds, for the list import
// to check as a text list's.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/largest_list.h"
#include "bytes/made.h"

namespace sheets {

struct XmlReader;

// A row of a spreadsheet's sheet as its reader gives it: the row's number in
// the sheet, its cells' text in UTF-8, and, where the reader refuses a cell
// (a date, an error), why, naming the cell.
struct SheetRow {
    int line = 0;
    std::vector<std::string> cells;
    // Each cell's refusal, "" where it has none, in the cells' order; empty
    // where no cell of the row is refused.
    std::vector<std::string> problems;
};

struct Sheet {
    std::vector<std::string> sheets;  // every sheet's name, in the workbook's order
    bool sheet_missing = false;       // no sheet is the one asked for
    std::vector<SheetRow> rows;       // the sheet's rows that are not blank, in order
};
// The sheet read, or why the file cannot be read, in one line.
using SheetReading = bytes::Made<Sheet>;

// The sheet that choice names, counted from 0: the one of that name, else
// the only one of that name in any case, else the one of that number counted
// from 1; the first where choice is empty. nullopt where there is no such sheet.
std::optional<std::size_t> chosen_sheet(const std::vector<std::string>& sheets, std::string_view choice);
// The choice that reads every sheet in turn, each its own list; a sheet
// named so is chosen by its number.
inline constexpr std::string_view every_sheet = "all";
// The most sheets made at once, each its own list: a workbook of more is
// made a sheet at a time, by name. A course keeps a unit a sheet, and no
// course has so many; each sheet's files are held until all are judged.
inline constexpr std::size_t most_sheets_at_once = 64;
// The choice chosen_sheet takes as the sheet at index (from 0): its name, or
// its number where the name is empty or chooses an earlier sheet of that
// name; nullopt where neither chooses it (that number is also a sheet's name).
std::optional<std::string> sheet_choice(const std::vector<std::string>& sheets, std::size_t index);
// What is told where choice names no sheet of the file: "units.xlsx has no
// sheet Nouns; its sheets: Words, Verbs (or 1 to 2)"; "the workbook has no
// sheet ..." where file is empty.
std::string missing_sheet_message(std::string_view file, std::string_view choice,
                                  const std::vector<std::string>& sheets);

// What a list larger than the largest is told: a text list's bytes, a
// workbook, or the text of the rows read from it.
std::string list_too_large_message();

// A part of the file that is not well-formed: "damaged: " and the part, then why.
std::string part_damage(std::string_view part, std::string_view why);
// Whether the part's XML has failed; where it has, its damage told in failure.
bool xml_failed(const XmlReader& xml, std::string_view part, std::string& failure);

// A cell of the word's or the definition's column as read.
struct SheetCell {
    std::string text;
    std::string problem;  // where it holds other than text, naming it
};

// The rows taken so far, and how much more text they may hold: no more than
// the largest list, however often a row or a string is repeated.
struct SheetRows {
    std::vector<SheetRow> rows;
    std::size_t text_left = bytes::largest_list;
    std::string failure;
};

// The row of the cells read (the first few of each row) at line, as many
// times as repeats says (1 for a row alone) on the lines from line on; a
// blank row is none. False, with the failure told, where they go past the
// sheet's last row or the text bound.
bool take_sheet_row(SheetRows& rows, int line, std::size_t repeats, std::vector<SheetCell> cells);
// The columns a sheet's rows are read for where a list names no others: the word's and the definition's.
inline constexpr std::size_t pair_columns_read = 2;

}  // namespace sheets
