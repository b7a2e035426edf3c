// The sheets of a workbook made into files, each sheet its own list named
// after it, as folioscriber-make --sheet all and the page's Every sheet make
// them: an empty sheet is skipped, and nothing is made while any sheet has
// problems or two sheets would make a file of one name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "form/file_opening.h"
#include "rows/reading_notes.h"
#include "volume/list_volumes.h"

namespace form {

struct SheetFiles {
    std::size_t sheet = 0;  // its place among the workbook's sheets
    bool empty = false;     // no row that is not blank: skipped
    // Its problem lines ("FILE:LINE: message"), or why it cannot be read or
    // named; empty where it makes files.
    std::string problems;
    volume::ListVolumes made;  // its volumes and its notes, where it has no problems
    volume::ListNames names;
};

// Why the sheets' files are not made.
enum class SheetsFault { none, unread, too_many, all_empty, problems, clash };

struct EverySheet {
    std::vector<std::string> sheets;  // the workbook's, in its order
    std::vector<SheetFiles> lists;    // each sheet's made, in that order
    SheetsFault fault = SheetsFault::none;
    // Why nothing is made, in one line: the workbook cannot be read, it
    // holds more sheets than are made at once, every sheet is empty, sheets
    // have problems (each told in its SheetFiles), or two make one file.
    std::string reason;
    bool made() const { return reason.empty(); }
};

// The sheet at index of the workbook's sheets (workbook.sheets), as open_file
// opened it, read as open_file reads it with that sheet chosen
// (sheet_choice), and its files made where it is not empty. The options are
// those of open_file, but for the sheet. What the sheets share is read once,
// for them all: a sheet read again reads only its own part.
SheetFiles sheet_files(sheets::Workbook& workbook, std::string_view file_name, const OpeningOptions& options,
                       std::size_t index);

// Why so many sheets are not made at once; empty where they are.
std::string too_many_sheets_reason(std::size_t sheets, text::OptionWords words);
// Once the sheets chosen are made into every.lists (their files' bytes may
// be dropped; their names are compared): the fault and the reason nothing is
// made, if any. every_chosen: every sheet of the workbook was chosen.
void judge_sheets(EverySheet& every, bool every_chosen, text::OptionWords words);

// Every sheet of the workbook, opened once, read in turn by sheet_files, each
// keeping its files, and judged.
EverySheet every_sheet_files(std::string_view bytes, std::string_view file_name, const OpeningOptions& options,
                             sheets::InflateFunction inflate, text::OptionWords words);

// What every sheet makes, a sheet its files: "3 sheets: Unit 1, 3 pairs,
// UNIT1.83P; Unit 2, 2 pairs, UNIT2.83P; Colours, 2 pairs, COLOURS.83P".
std::string every_sheet_summary(const EverySheet& every);
// "the empty sheet Notes is skipped", "the empty sheets A and B are
// skipped"; empty where no sheet is.
std::string skipped_sheets_note(const EverySheet& every);
// "FILE: sheet NAME", a line, that heads what is said of a sheet.
std::string sheet_heading(std::string_view file_name, std::string_view sheet);
// The sheets' problems, each sheet's under its heading, then the empty
// sheets skipped ("FILE: the empty sheet Notes is skipped"); empty where no
// sheet has problems.
std::string sheet_problem_lines(const EverySheet& every, std::string_view file_name);

}  // namespace form
