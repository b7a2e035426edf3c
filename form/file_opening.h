// The one way into every file: its bytes and its name tell what it is (a
// volume, a group file, a text list, the console's answer list, a workbook,
// or not a list, with the reason), and a list is read into its rows, its
// names, its notes and its problems. Every front end asks open_file; none
// decides for itself what a file is.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answers/answer_rules.h"
#include "answers/list_import.h"
#include "sheets/spreadsheet.h"
#include "sheets/zip_archive.h"
#include "volume/list_names.h"
#include "volume/volume.h"

namespace form {

enum class FileKind {
    not_a_list,   // a flash-card package, an older Excel workbook, a zip of no workbook
    volume,       // a TI-83 variable file, or one that its name or first bytes call one
    group,        // a TI-83 group file of several volumes, one list's parts
    text_list,    // CSV, tab-separated, flash-card text, a study set
    answer_list,  // the console's answers one a line (only where OpeningOptions::answer_lists)
    workbook,     // an .xlsx or .ods spreadsheet
};

// The most bytes read of any file: a front end reads one more, so that
// open_file refuses a larger file itself.
inline constexpr std::size_t largest_opened = bytes::largest_list;

struct OpeningOptions {
    answers::ListReading reading;
    // The workbook's sheet, as chosen_sheet takes it. A sheet chosen of a
    // workbook of several names the list (list_names' NamedAfter::sheet_name),
    // so that each sheet makes volumes of its own names; the first read
    // without a choice, and a workbook's only sheet, are named after the file.
    std::string sheet;
    std::optional<std::string> progname;  // given in UTF-8; else made from the file's name
    std::optional<std::string> volname;
    // A .txt file of the console's answers one a line (no tab, not a comma
    // in every line, no separator shown_separators finds) is an answer list,
    // not a list of pairs: the page opens it as the console would collect it.
    bool answer_lists = false;
    // A text list is first checked without keeping its rows, and its rows are
    // read only where it has no problems, so that a list that writes nothing
    // is never held row by row. The page keeps every row to show in place,
    // where the list has no more problems than a form takes to fix
    // (most_problems_to_fix): a list of more is refused with the first and
    // their count, checked first without its rows.
    bool rows_of_a_list_with_problems = false;
    // Text that is a list in this format whatever its name or first bytes
    // (rows pasted into a form).
    std::optional<answers::ListFormat> format;
    // true: a group file opens only where it holds one whole list's parts
    // (group_parts; some_parts_reason), for a front end that opens a list
    // into a form. Otherwise any group of volumes opens as the volumes it
    // holds, named as a list's where they are one list's parts, for a reader
    // that shows them one by one (a group the calculator's owner made of
    // volumes of their own).
    bool whole_lists_only = false;
};

struct FileOpening {
    FileKind kind = FileKind::not_a_list;
    // Why the file cannot be read as its kind (a damaged volume or workbook,
    // a file that is not a list, a list of more problems than a form takes
    // to fix), in one line; empty when it was read.
    std::string reason;
    std::vector<volume::Volume> volumes;  // a volume's or a group file's, in order
    // A text list's or a workbook's rows, refused rows, problems and notes.
    // A text list's rows view the bytes opened: keep them as long as these.
    answers::ImportedList list;
    answers::ListFormat format = answers::ListFormat::tab;  // a text list's or an answer list's, as it was read
    // A list's, made from the file's name where none is given (or the sheet's,
    // where one is chosen); a group's, as group_parts finds them in its volumes.
    volume::ListNames names;
    std::vector<std::string> sheets;  // a workbook's, in its order
    bool sheet_missing = false;       // no sheet is the one OpeningOptions::sheet names
    std::size_t sheet = 0;            // the sheet read, counted from 0
    bool sheet_empty = false;         // the sheet read holds no row that is not blank
    bool made() const { return reason.empty(); }
};

// The file named file_name (a path is allowed; empty for standard input or a
// paste) of these bytes. A workbook's deflated parts are inflated by inflate.
FileOpening open_file(std::string_view bytes, std::string_view file_name, const OpeningOptions& options,
                      sheets::InflateFunction inflate);
// The same, a workbook opened into workbook (open_workbook), so that its
// other sheets are read from it by open_sheet without reading again what
// they share; workbook is left as it was where the file is no workbook.
FileOpening open_file(std::string_view bytes, std::string_view file_name, const OpeningOptions& options,
                      sheets::InflateFunction inflate, sheets::Workbook& workbook);
// The sheet that options.sheet chooses of a workbook open_file opened, read
// and named as open_file reads the file with that sheet chosen.
FileOpening open_sheet(sheets::Workbook& workbook, std::string_view file_name, const OpeningOptions& options);

// How a text list of that name is read: a .csv file (any case) as CSV, any other as tab-separated.
answers::ListFormat list_format(std::string_view file_name);
// Rows pasted into a form: tab-separated where a tab separates them, CSV
// where every line of several is empty or holds a comma or a semicolon;
// otherwise none (its lines then alternate word and definition).
std::optional<answers::ListFormat> pasted_format(std::string_view text);
// Rows pasted of no format, as pairs of lines: each line a word, the one
// after it its definition, an odd last line a word without one; each row's
// line counted from 1. A line ends at LF, CR LF or CR, the last line's end
// is no line of its own, and one line is no rows: it is its field's text.
// The rows view text.
std::vector<answers::ListRow> pasted_line_rows(std::string_view text);

// What a tool that makes volumes says of a file that holds volumes already,
// and what the tool that reads volumes says of a word list.
std::string volumes_already_message();
std::string word_list_message();

// What is told, after the list's name, of the console's answers that end before their end pair.
std::string unended_answers_message();

// What is told, after the list's name, of the console's answers that go on
// past a full volume, whose rest the dialogue never reads.
std::string left_out_answers_message();

// A list that opens no rows into a form shows a person this many of its
// problems to fix; the rest are counted.
inline constexpr std::size_t most_problems_shown = 10;

// The problems of the list in file, a line each, the first most_told of
// them: "FILE:LINE: message" (the list as a whole without LINE), then
// "FILE: and N more problems" for the rest and the untold ones. Without a
// file name (a paste): "line LINE: message" and "and N more problems".
std::string problem_lines(std::string_view file, std::size_t most_told,
                          const std::vector<answers::ListProblem>& problems, std::size_t untold);
// The notes of how the list in file was read, "FILE: note" a line each.
std::string note_lines(std::string_view file, const std::vector<std::string>& notes);

}  // namespace form
