// A text list's rows as its file holds them, before any check: CSV's
// quoting, tab-separated rows, rows split at named separators or at those a
// study set's text shows, and a flash-card app's # header lines. The list
// import checks what these give.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "rows/reading_notes.h"

namespace rows {

// A blank inside a row: not a line end.
constexpr bool is_cell_blank(char c) { return c == ' ' || c == '\t'; }

// A row of cells as the file holds it, quotes taken off, before any check.
// One record serves every row in turn, so that reading a row allocates
// nothing once the first rows have made room.
struct Record {
    int line = 0;
    std::string_view bytes;  // the whole row, its line end included
    // Views of the text, or of spelled where a cell is not its bytes as they
    // stand (a doubled quote, a CRLF in quotes, text after a closing quote).
    std::vector<std::string_view> cells;
    // A deque, whose elements stay where they are as more are added.
    std::deque<std::string> spelled;
    int unclosed_quote_line = 0;        // where a quote opened that nothing closes
    int text_after_quote_line = 0;      // where a quoted cell closed with text after it, where that is refused
    std::string_view text_after_quote;  // what that cell's quotes hold
};

// The text being read, and where the reading stands.
struct Reader {
    std::string_view text;
    char separator;
    // A tab-separated list refuses text after a closing quote; CSV joins it to the cell.
    bool quotes_whole = false;
    std::size_t at = 0;
    int line = 1;

    bool at_end() const { return at == text.size(); }
    // LF, CRLF, or a CR that ends the text.
    std::size_t line_end_length() const
    {
        if (text[at] == '\n') {
            return 1;
        }
        return text[at] != '\r' ? 0 : at + 1 == text.size() ? 1 : text[at + 1] == '\n' ? 2 : 0;
    }
    void take_line_end()
    {
        at += line_end_length();
        ++line;
    }
};

// What a flash-card app's # header lines say of the list.
struct FlashCardHeader {
    char separator = '\t';
    bool html = false;
    std::vector<std::size_t> other_columns;  // counted from 0: a note's guid, type, deck and tags
    bool separator_named = false;
};

// Blanks and line ends around a cell are not part of it.
std::string_view trimmed(std::string_view cell);

// The next row, its cells quoted as CSV quotes them, from where the reader
// stands; the reader is left at the row after it.
void read_record(Reader& reader, Record& record);

// A row of a list with separators named: no quoting; the row splits at its
// first separator, so that a definition may hold it.
void split_record(Reader& reader, std::string_view separator, std::string_view row_separator, Record& record);

// ; where the first line that is not empty holds more ; than , outside
// quotes; a quote opens a cell only at its start, as the reader reads it.
char csv_separator(std::string_view text);

// Every line that is not empty holds a comma, and none a tab: a study set's
// export, word and definition split at the first comma, unquoted.
bool is_comma_list(std::string_view text);

// What study sites and note apps write between a word and its definition, in
// the order a text's lines are tried for them: a spaced one before the same
// unspaced, so that the one found is what the text holds.
inline constexpr std::string_view study_set_separators[] = {" - ", " \xE2\x80\x93 ", " = ", " / ", " : ", ":", "|"};

// The first of study_set_separators that every line not empty holds before
// its first comma, in a text of no tab; the pairs separated by ; where the
// text is one line that holds ; and each of its parts not empty holds that
// separator before its first comma.
ShownSeparators shown_separators(std::string_view text);

// The header lines at the top of a tab-separated list, taken from the reader.
FlashCardHeader read_header(Reader& reader);

}  // namespace rows
