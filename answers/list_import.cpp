#include "answers/list_import.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <deque>
#include <functional>
#include <span>
#include <utility>

#include "answers/answer_rules.h"
#include "answers/calculator_characters.h"
#include "answers/list_problems.h"
#include "answers/plain_characters.h"
#include "answers/typed_answer.h"
#include "bytes/letters.h"
#include "bytes/number_text.h"
#include "bytes/scan.h"
#include "rows/list_headings.h"
#include "rows/list_records.h"
#include "text/flash_card_text.h"

namespace answers {

namespace {

// Runs of blanks as one, as an HTML field shows them.
std::string collapsed(std::string_view cell)
{
    std::string text;
    for (const char c : cell) {
        if (!rows::is_cell_blank(c) || text.empty() || text.back() != ' ') {
            text += rows::is_cell_blank(c) ? ' ' : c;
        }
    }
    return text;
}

void tell(ImportedList& list, int line, std::string message)
{
    if (list.problems.size() < most_problems_told) {
        list.problems.push_back({line, std::move(message)});
    } else {
        ++list.untold_problems;
    }
}

// Whether the next row with problems is kept as text: a list keeps no more than a form takes to fix.
bool keeps_refused(const ImportedList& list) { return list.refused.size() < most_problems_to_fix; }

// Whether a problem is worded: told, among the first most_problems_told,
// or kept with its row; any other is only counted.
bool problem_worded(const ImportedList& list, bool kept_with_row)
{
    return kept_with_row || list.problems.size() < most_problems_told;
}

// A row with problems, kept as text where keeps_refused, else counted.
void keep_refused(ImportedList& list, int line, std::string_view word, std::string_view definition, std::string problem)
{
    if (keeps_refused(list)) {
        list.refused.push_back({.line = line,
                                .word = std::string(word),
                                .definition = std::string(definition),
                                .problem = std::move(problem)});
    } else {
        ++list.unkept_refused;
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
    std::array<char, entry_limit> codes{};  // a cell's codes where they are made with its text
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
    rows::PairColumns columns;
    text::OptionWords option_words = text::OptionWords::command_line;
    // An end pair, held until a row after it makes it a problem or the list
    // ends with it: its cells as read, for the problem, and its codes.
    std::optional<RefusedRow> end_row = std::nullopt;
    EndPair end_codes = {};
};

// A cell as its row is checked, and whether it types as its own bytes.
// Where checking a cell's text has typed it already: as an entry,
// accepted with its codes, or refused.
enum class TypedAhead { no, accepted, refused };
struct CheckedCell {
    std::string_view text;
    bool self_typed = false;
    TypedAhead typed = TypedAhead::no;
    std::string_view codes;  // where accepted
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
    // A problem's words are made only where they are told or kept as the
    // row's, so that a list of countless bad rows is only counted past those.
    const auto problem = [&](const auto& message_of, bool at_row) {
        refused = true;
        const bool kept_at_row = at_row && row_problem.empty() && keeps_refused(list);
        if (!problem_worded(list, kept_at_row)) {
            ++list.untold_problems;
            return;
        }
        std::string message = message_of();
        if (kept_at_row) {
            row_problem = message;
        }
        tell(list, line, std::move(message));
    };
    std::string& codes = code_block(list);
    const std::size_t row_start = codes.size();
    const auto typed = [&](CheckedCell checked, Side side, CheckedCell other) -> std::string_view {
        const std::string_view cell = checked.text;
        if (cell.empty()) {
            problem([&] { return missing_cell_problem(side, other.text); }, true);
            return {};
        }
        // A cell that types as itself is its own codes, viewed where it lies in kept.
        const bool viewed = checked.self_typed && lies_within(cell, kept);
        const std::size_t start = codes.size();
        if (checked.typed == TypedAhead::accepted) {
            return std::string_view(codes.append(checked.codes)).substr(start);
        }
        const bool accepted = checked.typed == TypedAhead::no &&
                              (viewed ? entry_fits(cell) : append_accepted_answer(codes, cell, Answer::entry));
        if (!accepted) {
            problem(
                [&] {
                    return untyped_cell_problem(side, cell, refused_for_length(cell, Answer::entry),
                                                typed_answer(cell, Answer::entry).reason);
                },
                false);
            return {};
        }
        return viewed ? cell : std::string_view(codes).substr(start);
    };
    const ListRow row{.line = line,
                      .word = typed(word, Side::word, definition),
                      .definition = typed(definition, Side::definition, word)};
    if (!refused) {
        if (!is_end_pair(row.word, row.definition)) {
            ++taker.pairs;
            if (taker.keep_rows) {
                list.rows.push_back(row);
            } else {
                codes.resize(row_start);
            }
            return;
        }
        taker.end_row = RefusedRow{
            .line = line, .word = std::string(word.text), .definition = std::string(definition.text), .problem = {}};
        taker.end_codes = {.line = line, .word = std::string(row.word), .definition = std::string(row.definition)};
        codes.resize(row_start);
        return;
    }
    codes.resize(row_start);
    keep_refused(list, line, word.text, definition.text, std::move(row_problem));
}

}  // namespace

std::string named_separator(std::string_view name)
{
    static constexpr std::pair<std::string_view, std::string_view> named[] = {
        {"tab", "\t"}, {"comma", ","}, {"semicolon", ";"}, {"newline", "\n"}};
    const auto* found =
        std::find_if(std::begin(named), std::end(named), [name](const auto& n) { return n.first == name; });
    return std::string(found != std::end(named) ? found->second : name);
}

namespace {

// A row refused as a whole, its first two cells as read, with its problem
// at problem_line (where a quote opened, where text stops being well-formed),
// which may be after the row's first. The problem is worded by message_of
// only where it is told or kept with the row, so that a list of countless
// such rows is only counted past those.
void refuse_pair(ImportedList& list, int row_line, std::string_view word, std::string_view definition, int problem_line,
                 const auto& message_of)
{
    if (!problem_worded(list, keeps_refused(list))) {
        ++list.unkept_refused;
        ++list.untold_problems;
        return;
    }
    std::string message = message_of();
    keep_refused(list, row_line, word, definition, message);
    tell(list, problem_line, std::move(message));
}

// The end pair held is not the list's last row: it would end the list early.
void refuse_early_end(RowTaker& taker)
{
    if (taker.end_row) {
        const RefusedRow end = *std::exchange(taker.end_row, std::nullopt);
        refuse_pair(taker.list, end.line, end.word, end.definition, end.line,
                    [&end] { return ending_pair_problem(end.word, end.definition); });
    }
}

void refuse(RowTaker& taker, int row_line, std::span<const std::string_view> cells, int problem_line,
            const auto& message_of)
{
    refuse_early_end(taker);
    const auto cell = [cells](std::size_t column) {
        return column < cells.size() ? cells[column] : std::string_view();
    };
    refuse_pair(taker.list, row_line, cell(taker.columns.word), cell(taker.columns.definition), problem_line,
                message_of);
}

// The first cell that holds bytes that are not UTF-8.
std::string_view not_encoded_cell(std::span<const std::string_view> cells)
{
    const auto found = std::find_if(cells.begin(), cells.end(), [](std::string_view cell) {
        return bytes::first_invalid_utf8(cell) != std::string_view::npos;
    });
    return found == cells.end() ? std::string_view() : *found;
}

bool is_blank_row(std::span<const std::string_view> cells)
{
    return std::all_of(cells.begin(), cells.end(), [](std::string_view cell) { return rows::trimmed(cell).empty(); });
}

// Whether the row in the heading's place is a heading, to be skipped.
bool is_heading(HeadingRow heading, std::string_view word, std::string_view definition)
{
    return heading == HeadingRow::automatic ? rows::is_heading_row(word, definition) : heading == HeadingRow::skipped;
}

// What a look over a cell's bytes tells of it: whether every one types as
// itself, so that plain characters leave the cell as it is and its codes
// are its bytes, and whether one is a brace, without which it is no cloze.
struct CellBytes {
    bool self_typed = true;
    bool brace = false;
};

// The bytes that type as themselves, looked up with no test a byte.
constexpr std::array<bool, 256> self_typed_bytes_table()
{
    std::array<bool, 256> self_typed{};
    for (int code = 0; code < 256; ++code) {
        self_typed[static_cast<std::size_t>(code)] = byte_types_as_itself(static_cast<char>(code));
    }
    return self_typed;
}
constexpr std::array<bool, 256> self_typed_bytes = self_typed_bytes_table();

// Each byte is looked up only to the first that does not type as itself,
// the first byte beyond ASCII of nearly every cell that has one; a brace
// is searched for many bytes a step.
CellBytes scan_cell(std::string_view cell)
{
    return {.self_typed = std::all_of(cell.begin(), cell.end(),
                                      [](char c) { return self_typed_bytes[static_cast<unsigned char>(c)]; }),
            .brace = cell.find('{') != std::string_view::npos};
}

// A cell as its row is checked: an HTML field as the text it shows, in plain
// characters, without the blanks at its edges (and runs of them in HTML as
// one); a view of the cell itself where none of that changes it. A cell
// that types as itself still does without its edges' blanks.
CheckedCell checked_cell(RowTaker& taker, std::string_view cell, CellSpelling& spelled, CellBytes bytes)
{
    if (!taker.html && bytes.self_typed) {
        return {.text = rows::trimmed(cell), .self_typed = true, .typed = TypedAhead::no, .codes = {}};
    }
    // A cell whose every character has a code has none with a plain form
    // (none of those has a code), so that it is itself as checked: typed as
    // an entry at once where it is one, nearly every cell beyond ASCII.
    // Where it is not, and has no plain form either, it is no entry.
    if (!taker.html) {
        const std::string_view text = rows::trimmed(cell);
        const std::size_t typed = typed_within(text, spelled.codes);
        if (typed != std::string_view::npos) {
            return {.text = text,
                    .self_typed = false,
                    .typed = TypedAhead::accepted,
                    .codes = std::string_view(spelled.codes.data(), typed)};
        }
        const std::string_view plain = plain_characters(cell, taker.plain, spelled.plain_text);
        if (plain.data() == cell.data()) {
            return {.text = text, .self_typed = false, .typed = TypedAhead::refused, .codes = {}};
        }
        cell = rows::trimmed(plain);
        return {.text = cell, .self_typed = types_as_itself(cell), .typed = TypedAhead::no, .codes = {}};
    }
    spelled.shown_text = text::flash_card_text(cell);
    cell = plain_characters(spelled.shown_text, taker.plain, spelled.plain_text);
    spelled.collapsed_text = collapsed(cell);
    cell = rows::trimmed(spelled.collapsed_text);
    return {.text = cell, .self_typed = types_as_itself(cell), .typed = TypedAhead::no, .codes = {}};
}

// A row that is not blank, in well-formed UTF-8.
void take_row(RowTaker& taker, int line, std::span<const std::string_view> row)
{
    refuse_early_end(taker);
    const bool heading_place = std::exchange(taker.first_row, false);
    // The word and the definition: the columns found or chosen, else the
    // first two cells that are not a note's other columns.
    std::array<std::string_view, 2> cells{};
    if (taker.columns.moved) {
        const auto cell = [row](std::size_t column) { return column < row.size() ? row[column] : std::string_view(); };
        cells = {cell(taker.columns.word), cell(taker.columns.definition)};
    } else {
        std::size_t taken = 0;
        for (std::size_t column = 0; column < row.size() && taken < 2; ++column) {
            if (std::find(taker.other_columns.begin(), taker.other_columns.end(), column) ==
                taker.other_columns.end()) {
                cells[taken++] = row[column];
            }
        }
    }
    const std::array<CellBytes, 2> bytes{scan_cell(cells[0]), scan_cell(cells[1])};
    const bool word_cloze = bytes[0].brace && text::is_cloze(cells[0]);
    if (word_cloze || (bytes[1].brace && text::is_cloze(cells[1]))) {
        refuse(taker, line, cells, line, [&] { return cloze_problem(cells[word_cloze ? 0 : 1]); });
        return;
    }
    const CheckedCell word = checked_cell(taker, cells[0], taker.spelled[0], bytes[0]);
    const CheckedCell definition = checked_cell(taker, cells[1], taker.spelled[1], bytes[1]);
    if (heading_place && is_heading(taker.heading, word.text, definition.text)) {
        // A row skipped because its words look like headings is said, since it may be a pair.
        if (taker.heading == HeadingRow::automatic) {
            taker.list.notes.push_back(rows::heading_note(word.text, definition.text, taker.option_words));
        }
        return;
    }
    check_row(taker, line, word, definition);
}

// Says how the columns were found, or why the ones chosen cannot be read:
// then no row is taken. A name chosen among the headings makes them so.
bool columns_found(RowTaker& taker)
{
    if (!taker.columns.problem.empty()) {
        tell(taker.list, 0, taker.columns.problem);
        return false;
    }
    if (!taker.columns.note.empty()) {
        taker.list.notes.push_back(taker.columns.note);
    }
    if (taker.columns.heading_named) {
        taker.heading = HeadingRow::skipped;
    }
    return true;
}

void finish(RowTaker& taker)
{
    const std::string plain_note = plain_characters_note(taker.plain);
    if (!plain_note.empty()) {
        taker.list.notes.push_back(plain_note);
    }
    if (taker.end_row) {
        taker.list.end_pair = std::move(taker.end_codes);
    }
    if (taker.pairs == 0 && taker.list.problems.empty() && !taker.list.end_pair) {
        tell(taker.list, 0, no_pairs_problem());
    }
}

}  // namespace

namespace {

bool is_too_long(std::string_view cell) { return refused_for_length(cell, Answer::entry); }

int line_of(const ListRow& row) { return row.line; }
int line_of(int line) { return line; }

// A row a separator may have joined: too long, or a word without its definition.
bool may_be_joined(const RefusedRow& row)
{
    return is_too_long(row.word) || is_too_long(row.definition) || (!row.word.empty() && row.definition.empty());
}

// Where a row was refused as too long or without its definition: the first
// of study_set_separators that more than half the refused rows' words hold,
// with the pairs' separator where the text shows that one between them; else none.
rows::ShownSeparators suggested_separators(const std::vector<RefusedRow>& refused, std::string_view text)
{
    if (std::none_of(refused.begin(), refused.end(), may_be_joined)) {
        return {};
    }
    for (const std::string_view separator : rows::study_set_separators) {
        const auto holding = std::count_if(refused.begin(), refused.end(), [separator](const RefusedRow& row) {
            return row.word.find(separator) != std::string::npos;
        });
        if (2 * static_cast<std::size_t>(holding) > refused.size()) {
            const rows::ShownSeparators shown = rows::shown_separators(text);
            return {.separator = separator, .row_separator = shown.separator == separator ? shown.row_separator : ""};
        }
    }
    return {};
}

// How a text list's rows are split: as CSV or a flash-card export quotes
// them, or, with no quoting, at the separators given or those the lines show.
struct RowSplitting {
    rows::Reader reader;
    rows::FlashCardHeader header;
    std::string separator;      // between word and definition, where split
    std::string row_separator;  // between rows, where split
    bool given = false;         // the reading names separators
    bool found = false;         // the lines show them, as the note says
    bool split = false;         // split at separators, not quoted
};

// The separators given, else those the text shows: CSV's , or ;, a
// flash-card export's header's, or, in a list of no tab, the separator its
// lines show before their first comma (said as a note), or else the first
// comma of each line where every one has one.
RowSplitting row_splitting(std::string_view text, ListFormat format, const ListReading& reading, ImportedList& list)
{
    RowSplitting splitting{.reader = {.text = text, .separator = ','},
                           .header = {},
                           .separator = reading.separator,
                           .row_separator = reading.row_separator};
    splitting.given = !splitting.separator.empty() || !splitting.row_separator.empty();
    if (!splitting.given && format == ListFormat::csv) {
        splitting.reader.separator = rows::csv_separator(text);
    } else if (!splitting.given) {
        rows::FlashCardHeader& header = splitting.header;
        header = rows::read_header(splitting.reader);
        splitting.reader.separator = header.separator;
        splitting.reader.quotes_whole = true;
        const std::string_view rows = text.substr(splitting.reader.at);
        const rows::ShownSeparators shown =
            header.separator_named ? rows::ShownSeparators{} : rows::shown_separators(rows);
        if (!shown.separator.empty()) {
            splitting.separator = shown.separator;
            splitting.row_separator = shown.row_separator;
            list.notes.push_back(rows::separator_note(shown, reading.option_words));
            splitting.found = true;
        } else if (!header.separator_named && rows::is_comma_list(rows)) {
            splitting.separator.assign(1, ',');
        }
    }
    splitting.split = !splitting.separator.empty() || !splitting.row_separator.empty();
    splitting.separator = splitting.separator.empty() ? "\t" : splitting.separator;
    splitting.row_separator = splitting.row_separator.empty() ? "\n" : splitting.row_separator;
    return splitting;
}

void next_record(const RowSplitting& splitting, rows::Reader& from, rows::Record& record)
{
    if (splitting.split) {
        rows::split_record(from, splitting.separator, splitting.row_separator, record);
    } else {
        rows::read_record(from, record);
    }
}

// No more rows hold a pair than the text has separators, nor more than it
// has row separators and one: room for so many is made at once, so that
// the rows are never copied as they grow.
void reserve_rows(ImportedList& list, const RowSplitting& splitting)
{
    const std::string_view rows_text = splitting.reader.text.substr(splitting.reader.at);
    const auto count = [rows_text](char c) {
        return static_cast<std::size_t>(std::count(rows_text.begin(), rows_text.end(), c));
    };
    const bool split = splitting.split;
    list.rows.reserve(std::min(count(split ? splitting.separator[0] : splitting.reader.separator),
                               count(split ? splitting.row_separator[0] : '\n') + 1));
}

// The columns the rows show, looked for before they are taken: a flash-card
// export's header names its own.
rows::ColumnFinder columns_shown(const RowSplitting& splitting, const ListReading& reading)
{
    rows::ColumnFinder finder;
    finder.choice = reading.columns;
    if (splitting.header.other_columns.empty() || reading.columns.chosen()) {
        rows::Reader ahead = splitting.reader;
        rows::Record record;
        while (!ahead.at_end() && rows::wants_more_rows(finder)) {
            next_record(splitting, ahead, record);
            if (record.unclosed_quote_line == 0 && record.text_after_quote_line == 0 && !is_blank_row(record.cells)) {
                rows::look_at_row(finder, record.cells);
            }
        }
    }
    return finder;
}

// Every record of the text taken: a row refused as a whole where its quotes
// or its encoding fail, a blank one passed over, any other taken.
void take_records(RowTaker& taker, RowSplitting& splitting, const text::ListText& decoded)
{
    rows::Reader& reader = splitting.reader;
    rows::Record record;
    while (!reader.at_end()) {
        next_record(splitting, reader, record);
        if (record.unclosed_quote_line != 0) {
            refuse(taker, record.line, record.cells, record.unclosed_quote_line,
                   [&] { return unclosed_quote_problem(record.cells.back()); });
            continue;
        }
        if (record.text_after_quote_line != 0) {
            refuse(taker, record.line, record.cells, record.text_after_quote_line,
                   [&] { return text_after_quote_problem(record.text_after_quote); });
            continue;
        }
        if (is_blank_row(record.cells)) {
            continue;
        }
        const std::size_t invalid =
            decoded.well_formed ? std::string_view::npos : bytes::first_invalid_utf8(record.bytes);
        if (invalid != std::string_view::npos) {
            taker.first_row = false;
            const auto line_breaks = std::count(record.bytes.begin(), record.bytes.begin() + invalid, '\n');
            refuse(taker, record.line, record.cells, record.line + static_cast<int>(line_breaks),
                   [&] { return not_encoded_problem(decoded.encoding, not_encoded_cell(record.cells)); });
            continue;
        }
        take_row(taker, record.line, record.cells);
    }
}

ImportedList read_list(std::string_view bytes, ListFormat format, const ListReading& reading, bool keep_rows);

// Whether reading the list with the separators suggested makes pairs of most
// of the rows refused that they may have joined.
bool reads_refused_rows(const ImportedList& list, const rows::ShownSeparators& suggested, std::string_view bytes,
                        ListFormat format, const ListReading& reading)
{
    ListReading with_them = reading;
    with_them.separator = suggested.separator;
    with_them.row_separator = suggested.row_separator;
    const ImportedList again = read_list(bytes, format, with_them, true);
    const auto read_again = [&again](const RefusedRow& row) {
        return std::binary_search(again.rows.begin(), again.rows.end(), row.line,
                                  [](const auto& a, const auto& b) { return line_of(a) < line_of(b); });
    };
    const auto joined = std::count_if(list.refused.begin(), list.refused.end(), may_be_joined);
    const auto parted = std::count_if(list.refused.begin(), list.refused.end(),
                                      [&](const RefusedRow& row) { return may_be_joined(row) && read_again(row); });
    return 2 * parted > joined;
}

// The list's rows, problems and notes; its rows without problems counted but
// not kept where keep_rows is false.
ImportedList read_list(std::string_view bytes, ListFormat format, const ListReading& reading, bool keep_rows)
{
    ImportedList list;
    if (bytes.size() > bytes::largest_list) {
        tell(list, 0, sheets::list_too_large_message());
        return list;
    }
    const text::ListText decoded = text::list_text(bytes, reading.encoding, reading.option_words);
    const std::string_view text = decoded.text;
    if (!decoded.note.empty()) {
        list.notes.push_back(decoded.note);
    }
    RowSplitting splitting = row_splitting(text, format, reading, list);
    if (keep_rows) {
        reserve_rows(list, splitting);
    }
    const rows::ColumnFinder finder = columns_shown(splitting, reading);
    RowTaker taker{.list = list,
                   .kept = decoded.decoded.empty() ? text : std::string_view(),
                   .heading = reading.heading,
                   .html = splitting.header.html,
                   .other_columns = std::move(splitting.header.other_columns),
                   .plain = {},
                   .keep_rows = keep_rows,
                   .columns = rows::pair_columns(finder, reading.option_words),
                   .option_words = reading.option_words};
    if (!columns_found(taker)) {
        return list;
    }
    take_records(taker, splitting, decoded);
    finish(taker);
    // Where the separators were neither given nor found, the rows refused may
    // show them: they are suggested where reading the list with them makes
    // pairs of most of those rows, never where it refuses them for another reason.
    if (!splitting.given && !splitting.found && !splitting.header.separator_named) {
        const rows::ShownSeparators suggested = suggested_separators(list.refused, text);
        if (!suggested.separator.empty() && reads_refused_rows(list, suggested, bytes, format, reading)) {
            list.suggested = suggested;
        }
    }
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

ImportedList import_sheet_rows(std::vector<sheets::SheetRow> rows, const ListReading& reading)
{
    ImportedList list;
    rows::ColumnFinder finder;
    finder.choice = reading.columns;
    std::vector<std::string_view> cells;
    for (std::size_t at = 0; at < rows.size() && rows::wants_more_rows(finder); ++at) {
        cells.assign(rows[at].cells.begin(), rows[at].cells.end());
        if (!is_blank_row(cells)) {
            rows::look_at_row(finder, cells);
        }
    }
    RowTaker taker{.list = list,
                   .kept = {},
                   .heading = reading.heading,
                   .html = false,
                   .other_columns = {},
                   .plain = {},
                   .columns = rows::pair_columns(finder, reading.option_words),
                   .option_words = reading.option_words};
    if (!columns_found(taker)) {
        return list;
    }
    const std::array<std::size_t, 2> pair{taker.columns.word, taker.columns.definition};
    // The refusal of the word's cell, else of the definition's; null where neither is refused.
    const auto refusal = [&pair](sheets::SheetRow& row) -> std::string* {
        const auto refused = std::find_if(pair.begin(), pair.end(), [&row](std::size_t column) {
            return column < row.problems.size() && !row.problems[column].empty();
        });
        return refused == pair.end() ? nullptr : &row.problems[*refused];
    };
    // Room for every row the sheet has not refused already, none for those it has.
    list.rows.reserve(static_cast<std::size_t>(std::count_if(
        rows.begin(), rows.end(), [&refusal](sheets::SheetRow& row) { return refusal(row) == nullptr; })));
    for (sheets::SheetRow& row : rows) {
        cells.assign(row.cells.begin(), row.cells.end());
        std::string* const refused = refusal(row);
        const auto cell = [&cells](std::size_t column) {
            return column < cells.size() ? cells[column] : std::string_view();
        };
        if (refused == nullptr && rows::trimmed(cell(pair[0])).empty() && rows::trimmed(cell(pair[1])).empty()) {
            continue;
        }
        if (refused != nullptr) {
            taker.first_row = false;
            refuse(taker, row.line, cells, row.line, [refused] { return std::move(*refused); });
            continue;
        }
        take_row(taker, row.line, cells);
    }
    finish(taker);
    return list;
}

}  // namespace answers
