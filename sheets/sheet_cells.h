// A sheet's cells as a list reads them, whichever program wrote the file:
// where a cell is (B7), how much of its text is kept, and what a cell that
// is not text is told.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sheets {

// The last row and column of a sheet in Excel and in Calc.
inline constexpr int last_sheet_row = 1048576;
inline constexpr int last_sheet_column = 16384;

struct CellPlace {
    int column = 0;  // from 0
    int row = 0;     // from 1
};

// B7 for column 1, row 7.
std::string cell_name(CellPlace place);
// A reference as .xlsx writes it, column letters then row digits, within the
// sheet's last row and column; nullopt for anything else.
std::optional<CellPlace> cell_place(std::string_view reference);

// A cell's text as far as a list reads it: the blanks before its first
// other character dropped (the list import trims them), and nothing spelled
// out past longest_cell_text bytes after it, however long the cell; where
// more than blanks follows, the cell ends in "…", so that it is still longer
// than any answer. A cell of a few bytes that repeats a blank or a string
// millions of times so costs no more than a short one.
inline constexpr std::size_t longest_cell_text = 256;
struct CellText {
    std::string text;
    bool more = false;  // text beyond what is kept, not all blanks
};
void add_cell_text(CellText& cell, std::string_view piece);
void add_cell_blanks(CellText& cell, char blank, std::size_t count);
// The cell's text, ended in "…" where more of it was not kept.
std::string cell_text(CellText cell);
// A whole text, as a cell holds it.
std::string cell_text_of(std::string_view text);

// Decimal digits alone, at most most; nullopt for anything else or more.
std::optional<std::size_t> bounded_number(std::string_view digits, std::size_t most);

// What a cell that no spreadsheet program writes has or holds.
enum class CellDamage {
    style_missing,          // a style the workbook lacks
    number_none,            // a number that is none
    shared_string_missing,  // a shared string the workbook lacks
    truth_value_none,       // a truth value that is none
    type_unknown,           // a type that .xlsx files do not have
};
// Why the workbook is refused for such a cell, naming it: "damaged: cell B7 ...".
std::string cell_damage(CellDamage damage, CellPlace place);

// What a cell holds where it does not hold text or a General number.
enum class CellKind {
    date,
    time,
    truth_value,
    error,
    not_shown,  // a number its format shows as ####
    number_out_of_range,
    uncalculated_formula,
    other_value,
};
// The cell's problem as a row reports it, naming the cell; an error is
// named by what the cell shows where that is short and plain.
std::string cell_problem(CellKind kind, CellPlace place, std::string_view shown = {});

}  // namespace sheets
