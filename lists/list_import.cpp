#include "lists/list_import.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <deque>
#include <functional>
#include <numeric>
#include <span>
#include <utility>

#include "answers/answer_rules.h"
#include "answers/calculator_characters.h"
#include "answers/plain_characters.h"
#include "answers/typed_answer.h"
#include "common/letters.h"
#include "common/number_text.h"
#include "common/scan.h"
#include "lists/flash_card_text.h"
#include "lists/list_headings.h"
#include "sheets/spreadsheet.h"

namespace {

bool is_cell_blank(char c) { return c == ' ' || c == '\t'; }

// Blanks and line ends around a cell are not part of it.
std::string_view trimmed(std::string_view cell)
{
    const auto is_edge = [](char c) { return is_cell_blank(c) || c == '\n' || c == '\r'; };
    while (!cell.empty() && is_edge(cell.front())) {
        cell.remove_prefix(1);
    }
    while (!cell.empty() && is_edge(cell.back())) {
        cell.remove_suffix(1);
    }
    return cell;
}

// Runs of blanks as one, as an HTML field shows them.
std::string collapsed(std::string_view cell)
{
    std::string text;
    for (const char c : cell) {
        if (!is_cell_blank(c) || text.empty() || text.back() != ' ') {
            text += is_cell_blank(c) ? ' ' : c;
        }
    }
    return text;
}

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
    int unclosed_quote_line = 0;    // where a quote opened that nothing closes
    int text_after_quote_line = 0;  // where a quoted cell closed with text after it, where that is refused
};

void start_record(Record& record, int line)
{
    record.line = line;
    record.cells.clear();
    if (!record.spelled.empty()) {
        record.spelled.clear();
    }
    record.unclosed_quote_line = 0;
    record.text_after_quote_line = 0;
}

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

// The first position from at where stop holds, or the text's size.
template <typename Stop>
std::size_t position_of(std::string_view text, std::size_t at, Stop stop)
{
    return static_cast<std::size_t>(std::find_if(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), stop) -
                                    text.begin());
}

// The first position from at that holds a, b or c, or the text's size.
std::size_t first_of(std::string_view text, std::size_t at, char a, char b, char c)
{
    const char* begin = text.data();
    return static_cast<std::size_t>(find_any_of(begin + at, begin + text.size(), a, b, c) - begin);
}

// RFC 4180 quoting: a cell that begins with a quote runs to the closing
// quote, "" inside standing for one quote, and may hold separators and line
// breaks (CRLF kept as LF). Anything after the closing quote joins the cell.
void spell_quoted(Reader& reader, std::string& cell, Record& record)
{
    const int opened = reader.line;
    const std::string_view text = reader.text;
    ++reader.at;
    for (;;) {
        const std::size_t stop =
            position_of(text, reader.at, [](char c) { return c == '"' || c == '\n' || c == '\r'; });
        if (stop == text.size()) {
            cell.append(text.substr(reader.at));
            reader.at = text.size();
            record.unclosed_quote_line = opened;
            return;
        }
        cell.append(text.substr(reader.at, stop - reader.at));
        reader.at = stop + 1;
        const char c = text[stop];
        if (c == '"' && (reader.at_end() || text[reader.at] != '"')) {
            return;
        }
        if (c == '"') {
            ++reader.at;
        }
        if (c == '\r' && !reader.at_end() && text[reader.at] == '\n') {
            continue;  // the line feed after it is taken next
        }
        reader.line += c == '\n' ? 1 : 0;
        cell += c;
    }
}

// A quoted cell up to its closing quote: a view of its bytes where they are
// the cell (no doubled quote, no carriage return), else spelled out.
std::string_view read_quoted(Reader& reader, Record& record)
{
    const std::string_view text = reader.text;
    const std::size_t start = reader.at + 1;
    const std::size_t stop = first_of(text, start, '"', '\r', '\r');
    if (stop < text.size() && text[stop] == '"' && (stop + 1 == text.size() || text[stop + 1] != '"')) {
        const std::string_view cell = text.substr(start, stop - start);
        reader.line += static_cast<int>(std::count(cell.begin(), cell.end(), '\n'));
        reader.at = stop + 1;
        return cell;
    }
    std::string& cell = record.spelled.emplace_back();
    spell_quoted(reader, cell, record);
    return cell;
}

// The rest of a cell up to the separator or the line's end, a carriage
// return that ends no line included.
std::string_view read_unquoted(Reader& reader)
{
    const std::size_t start = reader.at;
    for (;;) {
        reader.at = first_of(reader.text, reader.at, reader.separator, '\n', '\r');
        if (reader.at_end() || reader.text[reader.at] != '\r' || reader.line_end_length() != 0) {
            return reader.text.substr(start, reader.at - start);
        }
        ++reader.at;
    }
}

// A quoted cell with the rest of its cell, the text after its closing
// quote, joined to it.
std::string_view joined_rest(Reader& reader, Record& record, std::string_view quoted)
{
    const std::string_view rest = read_unquoted(reader);
    if (rest.empty()) {
        return quoted;
    }
    std::string& cell = record.spelled.emplace_back(quoted);
    cell.append(rest);
    return cell;
}

void read_record(Reader& reader, Record& record)
{
    start_record(record, reader.line);
    const std::size_t start = reader.at;
    for (;;) {
        while (!reader.at_end() && is_cell_blank(reader.text[reader.at]) &&
               reader.text[reader.at] != reader.separator) {
            ++reader.at;
        }
        if (!reader.at_end() && reader.text[reader.at] == '"') {
            const std::string_view quoted = read_quoted(reader, record);
            const char separator = reader.separator;
            const std::size_t next = position_of(reader.text, reader.at,
                                                 [separator](char c) { return !is_cell_blank(c) || c == separator; });
            const bool ends_cell = next == reader.text.size() || reader.text[next] == reader.separator ||
                                   reader.text[next] == '\n' || reader.text[next] == '\r';
            if (reader.quotes_whole && !ends_cell && record.text_after_quote_line == 0) {
                record.text_after_quote_line = reader.line;
            }
            record.cells.push_back(joined_rest(reader, record, quoted));
        } else {
            record.cells.push_back(read_unquoted(reader));
        }
        if (reader.at_end() || reader.text[reader.at] != reader.separator) {
            break;
        }
        ++reader.at;
    }
    if (!reader.at_end()) {
        reader.take_line_end();
    }
    record.bytes = reader.text.substr(start, reader.at - start);
}

// A row of a list with separators named: no quoting; the row splits at its
// first separator, so that a definition may hold it.
void split_record(Reader& reader, std::string_view separator, std::string_view row_separator, Record& record)
{
    start_record(record, reader.line);
    const std::string_view rest = reader.text.substr(reader.at);
    const bool by_line = row_separator == "\n";
    const std::size_t end = std::min(rest.find(row_separator), rest.size());
    std::string_view row = rest.substr(0, end);
    const std::size_t taken = std::min(end + row_separator.size(), rest.size());
    record.bytes = rest.substr(0, taken);
    reader.at += taken;
    reader.line += static_cast<int>(std::count(record.bytes.begin(), record.bytes.end(), '\n'));
    if (by_line && row.ends_with('\r')) {
        row.remove_suffix(1);
    }
    const std::size_t split = row.find(separator);
    record.cells.push_back(row.substr(0, split));
    if (split != std::string_view::npos) {
        record.cells.push_back(row.substr(split + separator.size()));
    }
}

// ; where the first line that is not empty holds more ; than , outside
// quotes; a quote opens a cell only at its start, as the reader reads it.
char csv_separator(std::string_view text)
{
    int semicolons = 0;
    int commas = 0;
    bool quoted = false;
    bool cell_start = true;
    const std::size_t first = text.find_first_not_of("\r\n");
    for (std::size_t at = first == std::string_view::npos ? text.size() : first; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"' && (quoted || cell_start)) {
            quoted = !quoted;
            continue;
        }
        if (!quoted && (c == '\n' || c == '\r')) {
            break;
        }
        semicolons += !quoted && c == ';' ? 1 : 0;
        commas += !quoted && c == ',' ? 1 : 0;
        cell_start = !quoted && (c == ';' || c == ',' || (cell_start && is_cell_blank(c)));
    }
    return semicolons > commas ? ';' : ',';
}

// Every line that is not empty holds a comma, and none a tab: a study set's
// export, word and definition split at the first comma, unquoted.
bool is_comma_list(std::string_view text)
{
    if (text.find('\t') != std::string_view::npos) {
        return false;
    }
    bool any = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = trimmed(text.substr(at, end - at));
        if (!line.empty() && line != "\r") {
            if (line.find(',') == std::string_view::npos) {
                return false;
            }
            any = true;
        }
        at = end + 1;
    }
    return any;
}

// What a flash-card app's # header lines say of the list.
struct FlashCardHeader {
    char separator = '\t';
    bool html = false;
    std::vector<std::size_t> other_columns;  // counted from 0: a note's guid, type, deck and tags
    bool separator_named = false;
};

// One header line, without its # and line end: a key, a colon and a value.
void take_header(FlashCardHeader& header, std::string_view line)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        return;
    }
    const std::string_view key = trimmed(line.substr(0, colon));
    const std::string_view value = line.substr(colon + 1);
    const std::string_view word = trimmed(value);
    if (same_letters(key, "separator")) {
        static constexpr std::pair<std::string_view, char> named[] = {{"tab", '\t'}, {"comma", ','}, {"semicolon", ';'},
                                                                      {"pipe", '|'}, {"space", ' '}, {"colon", ':'}};
        const auto* found = std::find_if(std::begin(named), std::end(named),
                                         [word](const auto& n) { return same_letters(word, n.first); });
        if (found != std::end(named)) {
            header.separator = found->second;
            header.separator_named = true;
        } else if (value.size() == 1) {
            header.separator = value[0];
            header.separator_named = true;
        }
    } else if (same_letters(key, "html")) {
        header.html = same_letters(word, "true");
    } else if (same_letters(key, "guid column") || same_letters(key, "notetype column") ||
               same_letters(key, "deck column") || same_letters(key, "tags column")) {
        std::size_t column = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), column);
        if (error == std::errc() && end == word.data() + word.size() && column > 0) {
            header.other_columns.push_back(column - 1);
        }
    }
}

// The header lines at the top of a tab-separated list, taken from the reader.
FlashCardHeader read_header(Reader& reader)
{
    FlashCardHeader header;
    const std::string_view text = reader.text;
    while (!reader.at_end() && text[reader.at] == '#') {
        const std::size_t end = std::min(text.find('\n', reader.at), text.size());
        std::string_view line = text.substr(reader.at + 1, end - reader.at - 1);
        take_header(header, line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
        reader.at = end;
        if (!reader.at_end()) {
            reader.take_line_end();
        }
    }
    return header;
}

void tell(ImportedList& list, int line, std::string message)
{
    if (list.problems.size() < most_problems_told) {
        list.problems.push_back({line, std::move(message)});
    } else {
        ++list.untold_problems;
    }
}

// Room for one row's codes: typing a cell stops one code past its limit.
constexpr std::size_t row_codes_room = 2 * (entry_limit + 1);
// The first block small, for the many short lists; the others large, for the long ones.
constexpr std::size_t first_code_block_size = 1024;
constexpr std::size_t code_block_size = std::size_t{64} * 1024;

// The block of the list's codes that the next row's go into, with room for them.
std::string& code_block(ImportedList& list)
{
    if (list.codes.empty() || list.codes.back().capacity() - list.codes.back().size() < row_codes_room) {
        const std::size_t size = list.codes.empty() ? first_code_block_size : code_block_size;
        list.codes.emplace_back().reserve(size);
    }
    return list.codes.back();
}

// Whether part lies within whole (std::less_equal orders any two pointers).
bool lies_within(std::string_view part, std::string_view whole)
{
    const std::less_equal<const char*> not_after;
    return not_after(whole.data(), part.data()) && not_after(part.data() + part.size(), whole.data() + whole.size());
}

// A cell's text where checking it changes it: an HTML field as it shows,
// in plain characters, its blanks collapsed.
struct CellSpelling {
    std::string shown_text;
    std::string plain_text;
    std::string collapsed_text;
};

// The rows of a list as they come, from text or from a sheet, made pairs or problems.
struct RowTaker {
    ImportedList& list;
    std::string_view kept;  // the bytes read, where the text is they themselves: they outlive the rows
    HeadingRow heading;
    bool html = false;                       // a flash-card export's HTML fields
    std::vector<std::size_t> other_columns;  // not word or definition
    PlainCounts plain;
    bool first_row = true;                  // the row a heading may stand in is still to come
    std::array<CellSpelling, 2> spelled{};  // the word's and the definition's, for each row in turn
    bool keep_rows = true;                  // false: the rows without problems are counted, not kept
    std::size_t pairs = 0;                  // the rows without problems
};

// A cell as its row is checked, and whether it types as its own bytes.
struct CheckedCell {
    std::string_view text;
    bool self_typed = false;
};

// The checks of one row that has both cells; adds the row (where rows are
// kept), or the row refused and its problems. A cell whose codes are its own
// bytes, within kept, is viewed there; any other's codes are kept in the list.
void check_row(RowTaker& taker, int line, CheckedCell word, CheckedCell definition)
{
    ImportedList& list = taker.list;
    const std::string_view kept = taker.kept;
    std::string row_problem;
    bool refused = false;
    const auto problem = [&](std::string message, bool at_row) {
        if (at_row && row_problem.empty()) {
            row_problem = message;
        }
        refused = true;
        tell(list, line, std::move(message));
    };
    std::string& codes = code_block(list);
    const std::size_t row_start = codes.size();
    const auto typed = [&](CheckedCell checked, std::string_view what) -> std::string_view {
        const std::string_view cell = checked.text;
        if (cell.empty()) {
            problem("the row has no " + std::string(what), true);
            return {};
        }
        // A cell that types as itself is its own codes, viewed where it lies in kept.
        const bool viewed = checked.self_typed && lies_within(cell, kept);
        const std::size_t start = codes.size();
        const std::string why =
            viewed ? self_typed_entry_problem(cell) : append_typed_answer(codes, cell, Answer::entry);
        if (!why.empty()) {
            problem("the " + std::string(what) + " cannot be typed: " + why, false);
            return {};
        }
        return viewed ? cell : std::string_view(codes).substr(start);
    };
    const ListRow row{.line = line, .word = typed(word, "word"), .definition = typed(definition, "definition")};
    if (!refused) {
        std::string pair = pair_problem(row.word, row.definition);
        if (pair.empty()) {
            ++taker.pairs;
            if (taker.keep_rows) {
                list.rows.push_back(row);
            } else {
                codes.resize(row_start);
            }
            return;
        }
        problem(std::move(pair), false);
    }
    codes.resize(row_start);
    list.refused.push_back({.line = line,
                            .word = std::string(word.text),
                            .definition = std::string(definition.text),
                            .problem = row_problem});
}

}  // namespace

ListFormat list_format(std::string_view file_name)
{
    return has_extension(file_name, ".csv") ? ListFormat::csv : ListFormat::tab;
}

std::string_view not_a_list(std::string_view file_name, std::string_view bytes)
{
    if (has_extension(file_name, ".apkg")) {
        return "a flash-card package, not text: export its notes as plain text";
    }
    // Excel's own files before .xlsx, and .xlsx files with a password, are compound documents.
    if (bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        return "an older Excel workbook (.xls) or one with a password: save it as .xlsx without a password, or as "
               "CSV";
    }
    // A zip that is a spreadsheet, or too damaged to tell, is the spreadsheet reader's to read or refuse.
    if (is_spreadsheet_file(file_name, bytes)) {
        const ZipDirectory directory = read_zip_directory(bytes);
        const bool neither = directory.failure.empty() && spreadsheet_kind(directory, bytes) == SpreadsheetKind::none;
        return neither ? not_a_spreadsheet_message : std::string_view{};
    }
    if (bytes.starts_with("**TI83**") || has_extension(file_name, ".83p")) {
        return "a volume already; folioscriber-list reads it";
    }
    return {};
}

bool is_answer_list(std::string_view file_name, std::string_view bytes)
{
    return has_extension(file_name, ".txt") && bytes.find('\t') == std::string_view::npos &&
           bytes.find('\0') == std::string_view::npos && !bytes.starts_with('#') && !is_comma_list(bytes);
}

std::string more_problems(std::size_t untold)
{
    return "and " + decimal(untold) + (untold == 1 ? " more problem" : " more problems");
}

std::string named_separator(std::string_view name)
{
    static constexpr std::pair<std::string_view, std::string_view> named[] = {
        {"tab", "\t"}, {"comma", ","}, {"semicolon", ";"}, {"newline", "\n"}};
    const auto* found =
        std::find_if(std::begin(named), std::end(named), [name](const auto& n) { return n.first == name; });
    return std::string(found != std::end(named) ? found->second : name);
}

namespace {

// Why a row is refused as a whole, and the line the problem is at (where a
// quote opened, where text stops being well-formed), which may be after the
// row's first.
struct Refusal {
    int line;
    std::string message;
};

// A row refused as a whole, its first two cells as read.
void refuse(RowTaker& taker, int row_line, std::span<const std::string_view> cells, Refusal refusal)
{
    const auto cell = [cells](std::size_t column) { return std::string(column < cells.size() ? cells[column] : ""); };
    taker.list.refused.push_back(
        {.line = row_line, .word = cell(0), .definition = cell(1), .problem = refusal.message});
    tell(taker.list, refusal.line, std::move(refusal.message));
}

bool is_blank_row(std::span<const std::string_view> cells)
{
    return std::all_of(cells.begin(), cells.end(), [](std::string_view cell) { return trimmed(cell).empty(); });
}

// Whether the row in the heading's place is a heading, to be skipped.
bool is_heading(HeadingRow heading, std::string_view word, std::string_view definition)
{
    return heading == HeadingRow::automatic ? is_heading_row(word, definition) : heading == HeadingRow::skipped;
}

// What one pass over a cell's bytes tells of it: whether every one types as
// itself, so that plain characters leave the cell as it is and its codes
// are its bytes, and whether one is a brace, without which it is no cloze.
struct CellBytes {
    bool self_typed = true;
    bool brace = false;
};

// Each byte's marks for scan_cell, looked up and gathered with no test a byte.
constexpr unsigned char not_self_typed_mark = 1;
constexpr unsigned char brace_mark = 2;
constexpr std::array<unsigned char, 256> cell_byte_marks_table()
{
    std::array<unsigned char, 256> marks{};
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        marks[static_cast<std::size_t>(code)] = static_cast<unsigned char>(
            (byte_types_as_itself(c) ? 0 : not_self_typed_mark) | (c == '{' ? brace_mark : 0));
    }
    return marks;
}
constexpr std::array<unsigned char, 256> cell_byte_marks = cell_byte_marks_table();

CellBytes scan_cell(std::string_view cell)
{
    const unsigned marks = std::accumulate(cell.begin(), cell.end(), 0U, [](unsigned gathered, char c) {
        return gathered | cell_byte_marks[static_cast<unsigned char>(c)];
    });
    return {.self_typed = (marks & not_self_typed_mark) == 0, .brace = (marks & brace_mark) != 0};
}

// A cell as its row is checked: an HTML field as the text it shows, in plain
// characters, without the blanks at its edges (and runs of them in HTML as
// one); a view of the cell itself where none of that changes it. A cell
// that types as itself still does without its edges' blanks.
CheckedCell checked_cell(RowTaker& taker, std::string_view cell, CellSpelling& spelled, CellBytes bytes)
{
    if (!taker.html && bytes.self_typed) {
        return {.text = trimmed(cell), .self_typed = true};
    }
    if (taker.html) {
        spelled.shown_text = flash_card_text(cell);
        cell = spelled.shown_text;
    }
    cell = plain_characters(cell, taker.plain, spelled.plain_text);
    if (taker.html) {
        spelled.collapsed_text = collapsed(cell);
        cell = spelled.collapsed_text;
    }
    cell = trimmed(cell);
    return {.text = cell, .self_typed = types_as_itself(cell)};
}

// A row that is not blank, in well-formed UTF-8.
void take_row(RowTaker& taker, int line, std::span<const std::string_view> row)
{
    const bool heading_place = std::exchange(taker.first_row, false);
    // The word and the definition: the first two cells that are not a note's other columns.
    std::array<std::string_view, 2> cells{};
    std::size_t taken = 0;
    for (std::size_t column = 0; column < row.size() && taken < 2; ++column) {
        if (std::find(taker.other_columns.begin(), taker.other_columns.end(), column) == taker.other_columns.end()) {
            cells[taken++] = row[column];
        }
    }
    const std::array<CellBytes, 2> bytes{scan_cell(cells[0]), scan_cell(cells[1])};
    if ((bytes[0].brace && is_cloze(cells[0])) || (bytes[1].brace && is_cloze(cells[1]))) {
        refuse(taker, line, cells, {line, "a cloze note has no word and definition"});
        return;
    }
    const CheckedCell word = checked_cell(taker, cells[0], taker.spelled[0], bytes[0]);
    const CheckedCell definition = checked_cell(taker, cells[1], taker.spelled[1], bytes[1]);
    if (heading_place && is_heading(taker.heading, word.text, definition.text)) {
        return;
    }
    check_row(taker, line, word, definition);
}

void finish(RowTaker& taker)
{
    const std::string plain_note = plain_characters_note(taker.plain);
    if (!plain_note.empty()) {
        taker.list.notes.push_back(plain_note);
    }
    if (taker.pairs == 0 && taker.list.problems.empty()) {
        tell(taker.list, 0, "the list holds no pairs");
    }
}

}  // namespace

namespace {

// The list's rows, problems and notes; its rows without problems counted but
// not kept where keep_rows is false.
ImportedList read_list(std::string_view bytes, ListFormat format, const ListReading& reading, bool keep_rows)
{
    ImportedList list;
    if (bytes.size() > largest_list) {
        tell(list, 0, list_too_large_message());
        return list;
    }
    const ListText decoded = list_text(bytes, reading.encoding);
    const std::string_view text = decoded.text;
    if (!decoded.note.empty()) {
        list.notes.push_back(decoded.note);
    }

    Reader reader{.text = text, .separator = ','};
    FlashCardHeader header;
    std::string separator = reading.separator;
    std::string row_separator = reading.row_separator;
    if (separator.empty() && row_separator.empty()) {
        if (format == ListFormat::csv) {
            reader.separator = csv_separator(text);
        } else {
            header = read_header(reader);
            reader.separator = header.separator;
            reader.quotes_whole = true;
            if (!header.separator_named && is_comma_list(text.substr(reader.at))) {
                separator.assign(1, ',');
            }
        }
    }
    const bool split = !separator.empty() || !row_separator.empty();
    separator = separator.empty() ? "\t" : separator;
    row_separator = row_separator.empty() ? "\n" : row_separator;

    // No more rows hold a pair than the text has separators, nor more than it
    // has row separators and one: room for so many is made at once, so that
    // the rows are never copied as they grow.
    const std::string_view rows_text = text.substr(reader.at);
    const auto count = [rows_text](char c) {
        return static_cast<std::size_t>(std::count(rows_text.begin(), rows_text.end(), c));
    };
    if (keep_rows) {
        list.rows.reserve(
            std::min(count(split ? separator[0] : reader.separator), count(split ? row_separator[0] : '\n') + 1));
    }

    RowTaker taker{.list = list,
                   .kept = decoded.decoded.empty() ? text : std::string_view(),
                   .heading = reading.heading,
                   .html = header.html,
                   .other_columns = std::move(header.other_columns),
                   .plain = {},
                   .keep_rows = keep_rows};
    Record record;
    while (!reader.at_end()) {
        if (split) {
            split_record(reader, separator, row_separator, record);
        } else {
            read_record(reader, record);
        }
        if (record.unclosed_quote_line != 0) {
            refuse(taker, record.line, record.cells,
                   {record.unclosed_quote_line, "a quote opens a cell that nothing closes"});
            continue;
        }
        if (record.text_after_quote_line != 0) {
            refuse(taker, record.line, record.cells,
                   {record.text_after_quote_line, "a quoted cell has text after its closing quote"});
            continue;
        }
        if (is_blank_row(record.cells)) {
            continue;
        }
        const std::size_t invalid = decoded.well_formed ? std::string_view::npos : first_invalid_utf8(record.bytes);
        if (invalid != std::string_view::npos) {
            taker.first_row = false;
            const auto line_breaks = std::count(record.bytes.begin(), record.bytes.begin() + invalid, '\n');
            refuse(taker, record.line, record.cells,
                   {record.line + static_cast<int>(line_breaks), std::string(decoded.invalid_message)});
            continue;
        }
        take_row(taker, record.line, record.cells);
    }
    finish(taker);
    return list;
}

}  // namespace

ImportedList import_list(std::string_view bytes, ListFormat format, const ListReading& reading)
{
    return read_list(bytes, format, reading, true);
}

ImportedList check_list(std::string_view bytes, ListFormat format, const ListReading& reading)
{
    return read_list(bytes, format, reading, false);
}

ImportedList import_sheet_rows(std::vector<SheetRow> rows, const ListReading& reading)
{
    ImportedList list;
    list.rows.reserve(rows.size());
    RowTaker taker{
        .list = list, .kept = {}, .heading = reading.heading, .html = false, .other_columns = {}, .plain = {}};
    std::vector<std::string_view> cells;
    for (SheetRow& row : rows) {
        cells.assign(row.cells.begin(), row.cells.end());
        if (is_blank_row(cells) && row.problem.empty()) {
            continue;
        }
        if (!row.problem.empty()) {
            taker.first_row = false;
            refuse(taker, row.line, cells, {row.line, std::move(row.problem)});
            continue;
        }
        take_row(taker, row.line, cells);
    }
    finish(taker);
    return list;
}
