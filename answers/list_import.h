// Word lists as spreadsheets, flash-card apps and study sets keep them, read
// into pairs of calculator codes: a text list's rows as list_records reads
// them, or a sheet's rows, each checked with the answer rules (a heading row
// skipped, HTML fields and typography in their plain form), every problem
// kept with its line.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/largest_list.h"
#include "rows/list_columns.h"
#include "rows/reading_notes.h"
#include "sheets/sheet_rows.h"
#include "text/list_text.h"

namespace answers {

enum class ListFormat {
    csv,  // separated by , or by ; where the first line holds more ; than , outside quotes
    tab,  // separated by tabs, with # header lines before the first pair; where no line
          // has a tab, by the separator the lines show (shown_separators), else by the
          // first comma of each line where every one has a comma
};

enum class HeadingRow { automatic, skipped, kept };

struct ListReading {
    text::ListEncoding encoding = text::ListEncoding::automatic;
    // automatic: the first row is skipped where both its cells are heading words.
    HeadingRow heading = HeadingRow::automatic;
    // Between word and definition, and between pairs ("\n": a line end).
    // Where either is given, cells are not quoted and a row splits at its
    // first separator; the other is then a tab or a line end. Where neither
    // is given, a text list that has no tab and is not CSV is read with the
    // separators its text shows (shown_separators), and a note says so.
    std::string separator;
    std::string row_separator;
    // The word's and the definition's columns; where none are chosen, the
    // first two, or the next two where the first numbers the rows.
    rows::ColumnChoice columns;
    text::OptionWords option_words = text::OptionWords::command_line;  // how the notes name the choices
};

// A separator as a command line or the page names it: tab, comma,
// semicolon, newline, or the text itself.
std::string named_separator(std::string_view name);

// A pair as calculator codes, viewed where they are kept: an imported row's
// in the bytes its list was read from, where the codes are those bytes
// themselves, else in its list's codes (ImportedList::codes); a row made
// otherwise (a form's) in text that its maker keeps as long as the row.
struct ListRow {
    int line = 0;  // where the row begins, counted from 1
    std::string_view word;
    std::string_view definition;

    friend bool operator==(const ListRow&, const ListRow&) = default;
};

// A row with problems, its cells as UTF-8 text.
struct RefusedRow {
    int line = 0;
    std::string word;
    std::string definition;
    // The row's problem as the list's problem lines tell it, where it is not
    // at one of its cells (whose own checks tell their typing): a cell
    // missing, a pair that would end the list, a row refused whole.
    std::string problem;

    friend bool operator==(const RefusedRow&, const RefusedRow&) = default;
};

struct ListProblem {
    int line = 0;  // 0: the list as a whole
    std::string message;

    friend bool operator==(const ListProblem&, const ListProblem&) = default;
};

// A list full of problems is told its first hundred, and then how many more.
inline constexpr std::size_t most_problems_told = 100;
// A form shows a list's rows with problems in place, to be fixed one by one,
// which nobody does for more than a few hundred: a list keeps the text of
// this many of them and counts the rest, and a front end that opens a list's
// rows into a form refuses a list of more problems (see open_file).
inline constexpr std::size_t most_problems_to_fix = 500;

// A list's last row where it is an end pair (a word and a definition that
// both begin with END): it closes the list as the dialogue's end pair does,
// in place of END and END. Before the last row, such a pair is a problem.
struct EndPair {
    int line = 0;
    std::string word;  // calculator codes
    std::string definition;
};

struct ImportedList {
    ImportedList() = default;
    ImportedList(ImportedList&&) = default;
    ImportedList& operator=(ImportedList&&) = default;
    // A copy's rows would still view the codes of the list it was copied from.
    ImportedList(const ImportedList&) = delete;
    ImportedList& operator=(const ImportedList&) = delete;
    ~ImportedList() = default;

    std::vector<ListRow> rows;        // the pairs without problems in order, as calculator codes
    std::optional<EndPair> end_pair;  // where the last row closes the list itself
    // The rows with problems in order, their cells as UTF-8 text, so that a
    // form can show them in place to be mended: the first
    // most_problems_to_fix of them, and how many more.
    std::vector<RefusedRow> refused;
    std::size_t unkept_refused = 0;
    std::vector<ListProblem> problems;  // at most most_problems_told
    std::size_t untold_problems = 0;    // the problems beyond those
    // What was read otherwise than as written, once a list: the encoding
    // where it was guessed, the separators found, a first row read as
    // headings, the characters written in their plain form.
    std::vector<std::string> notes;
    // Where the text list's separators were neither given nor found, and
    // rows were refused as too long: the separators most of the refused rows'
    // words hold, which may read them (separator_suggestion); else none.
    rows::ShownSeparators suggested;
    // The rows' codes that are not the bytes read, one after another, in
    // blocks that each stay where they are: a deque moves no element as it
    // grows or when it is moved, and each block is filled only within the
    // room it was made with.
    std::deque<std::string> codes;
};

// The rows view bytes where their codes are bytes of it, as they are in a
// list read as UTF-8: keep bytes alive as long as the list's rows.
ImportedList import_list(std::string_view bytes, ListFormat format, const ListReading& reading = {});
// The same checks without keeping the rows that pass them: the refused rows,
// the problems and the notes as import_list gives them, and no rows. For a
// maker that writes nothing from a list with problems, so that such a list
// never takes the room of its rows; a list without any is imported after.
ImportedList check_list(std::string_view bytes, ListFormat format, const ListReading& reading = {});

// A sheet's rows read as a list's are: heading row, plain characters, the
// checks of every row, each problem at its row's number.
ImportedList import_sheet_rows(std::vector<sheets::SheetRow> rows, const ListReading& reading = {});

}  // namespace answers
