// A workbook of one sheet whose every cell is text, as the tools save a
// list: an .xlsx of stored parts, each cell a shared string in the text
// format (@), so that 007, =SUM(A1), +33 and 1/2 stay as they are in every
// sheet program, and what a person types into the two columns stays text.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace sheets {

// The sheet's name as a workbook allows it: at most 31 characters, none of
// : \ / ? * [ ], not begun or ended by an apostrophe, not empty (Sheet1).
std::string workbook_sheet_name(std::string_view name);

// The workbook's bytes: the rows in columns A and B of the one sheet, named
// after sheet_name (as workbook_sheet_name makes it).
std::string text_workbook(std::string_view sheet_name, std::span<const std::array<std::string, 2>> rows);

}  // namespace sheets
