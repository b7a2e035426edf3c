/*
 * Turns the text of a word list into pairs of calculator codes, collecting problems with their
 * line numbers instead of stopping at the first bad row. A Reader walks the text once, and
 * read_record cuts one row at a time into cells with their quotes taken off. The import loop then
 * drops blank rows and a heading row, cleans the cells and passes the first two to check_row,
 * which adds either a pair or its problems. The separator must be settled before the first row is
 * read, and the byte order mark removed before that, since both the reader and the header checks
 * look at the first byte.
 */
#include "volume/list_import.h"

#include <algorithm>
#include <array>
#include <utility>

#include "volume/answer_rules.h"
#include "volume/typed_answer.h"

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Changes only the ASCII letters A to Z, whatever the locale, so bytes of multi-byte UTF-8
// characters pass through as they are.
constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_letters(std::string_view a, std::string_view b)
{
    // Given both ends of both ranges, std::equal also compares the lengths, so "word" does not
    // match "words".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return lower(x) == lower(y); });
}

bool is_cell_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view cell)
{
    while (!cell.empty() && is_cell_blank(cell.front())) {
        cell.remove_prefix(1);
    }
    while (!cell.empty() && is_cell_blank(cell.back())) {
        cell.remove_suffix(1);
    }
    return cell;
}

// A row of cells as the file holds it, quotes taken off, before any check.
struct Record {
    // The line the row begins on; a quoted cell may carry the row over several lines.
    int line = 0;
    // A view into the list's text, kept raw because the UTF-8 check needs to count the line breaks
    // before a bad byte.
    std::string_view bytes;  // the whole row, its line end included
    std::vector<std::string> cells;
    // 0 means that no quote was left open, since lines are counted from 1.
    int unclosed_quote_line = 0;  // where a quote opened that nothing closes
};

// The position in the text, shared by the reading functions: at is the next byte not yet taken and
// line is the line it stands on, so whatever moves at past a line break must also count it.
struct Reader {
    std::string_view text;
    char separator;
    std::size_t at = 0;
    int line = 1;

    bool at_end() const { return at == text.size(); }
    // LF, CRLF, or a CR that ends the text.
    std::size_t line_end_length() const
    {
        if (text[at] == '\n') {
            return 1;
        }
        // A CR followed by anything but LF gives 0, which tells read_unquoted that it belongs to
        // the cell. Looks at text[at], so the reader must not be at the end.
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

// RFC 4180 quoting: a cell that begins with a quote runs to the closing
// quote, "" inside standing for one quote, and may hold separators and line
// breaks (CRLF kept as LF). Anything after the closing quote joins the cell.
void read_quoted(Reader& reader, std::string& cell, Record& record)
{
    // Kept because reader.line moves on with each line break inside the cell, while the problem
    // should name the line where the quote opened.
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
        // A quote closes the cell unless another follows it directly. In "a""b" the second quote
        // is followed by a third, so one quote is kept and reading goes on; the last one closes,
        // leaving a"b.
        if (c == '"' && (reader.at_end() || text[reader.at] != '"')) {
            return;
        }
        if (c == '"') {
            ++reader.at;
        }
        if (c == '\r' && !reader.at_end() && text[reader.at] == '\n') {
            continue;  // the line feed after it is taken next
        }
        // Only LF counts as a line, so a CRLF inside quotes counts once and a lone CR not at all.
        reader.line += c == '\n' ? 1 : 0;
        cell += c;
    }
}

// The rest of a cell up to the separator or the line's end.
void read_unquoted(Reader& reader, std::string& cell)
{
    const char separator = reader.separator;
    for (;;) {
        const std::size_t stop = position_of(reader.text, reader.at,
                                             [separator](char c) { return c == separator || c == '\n' || c == '\r'; });
        cell.append(reader.text.substr(reader.at, stop - reader.at));
        reader.at = stop;
        // Stops without taking the separator or line end, which read_record needs to see to tell
        // whether another cell follows.
        if (reader.at_end() || reader.text[stop] != '\r' || reader.line_end_length() != 0) {
            return;
        }
        cell += '\r';  // a carriage return that ends no line is the cell's
        ++reader.at;
    }
}

// Takes at least one byte when the reader is not at the end, so the import loop moves forward, and
// gives at least one cell: an empty line is one empty cell, and "a," is two cells, the second
// empty.
Record read_record(Reader& reader)
{
    Record record;
    record.line = reader.line;
    const std::size_t start = reader.at;
    for (;;) {
        std::string cell;
        // Blanks before a cell are skipped so that a quote after them still opens a quoted cell,
        // as in a, "b". A tab that is itself the separator must stay, or empty cells would vanish
        // and later ones shift left.
        while (!reader.at_end() && is_cell_blank(reader.text[reader.at]) &&
               reader.text[reader.at] != reader.separator) {
            ++reader.at;
        }
        if (!reader.at_end() && reader.text[reader.at] == '"') {
            read_quoted(reader, cell, record);
        }
        // Runs after a quoted cell too, adding whatever stands between the closing quote and the
        // separator: "ab"cd reads as abcd.
        read_unquoted(reader, cell);
        record.cells.push_back(std::move(cell));
        if (reader.at_end() || reader.text[reader.at] != reader.separator) {
            break;
        }
        ++reader.at;
    }
    if (!reader.at_end()) {
        reader.take_line_end();
    }
    record.bytes = reader.text.substr(start, reader.at - start);
    return record;
}

// ; where the first line that is not empty holds more ; than , outside quotes.
char csv_separator(std::string_view text)
{
    int semicolons = 0;
    int commas = 0;
    bool quoted = false;
    const std::size_t first = text.find_first_not_of("\r\n");
    for (std::size_t at = first == std::string_view::npos ? text.size() : first; at < text.size(); ++at) {
        const char c = text[at];
        // A doubled quote flips this twice and so leaves the state as it was.
        quoted = c == '"' ? !quoted : quoted;
        if (!quoted && (c == '\n' || c == '\r')) {
            break;
        }
        semicolons += !quoted && c == ';' ? 1 : 0;
        commas += !quoted && c == ',' ? 1 : 0;
    }
    // A tie goes to the comma, as does text with no filled line. A first line of a;b,c;d has two
    // semicolons to one comma and gives the semicolon.
    return semicolons > commas ? ';' : ',';
}

// A flash-card app's HTML field as plain text: tags removed, then the common entities decoded.
std::string plain_text(std::string_view html)
{
    static constexpr std::array<std::pair<std::string_view, char>, 6> entities{{
        {"&amp;", '&'},
        {"&lt;", '<'},
        {"&gt;", '>'},
        {"&quot;", '"'},
        {"&#39;", '\''},
        {"&nbsp;", ' '},
    }};
    std::string untagged;
    for (std::size_t at = 0; at < html.size(); ++at) {
        const std::size_t close = html[at] == '<' ? html.find('>', at) : std::string_view::npos;
        // A < with no > after it is not a tag and stays as text.
        if (close != std::string_view::npos) {
            at = close;
        } else {
            untagged += html[at];
        }
    }
    std::string text;
    // Entities are decoded in a second pass so that &lt;b&gt; becomes the text <b> rather than a
    // tag to remove. Decoded characters are not looked at again: &amp;lt; ends as &lt;.
    for (std::size_t at = 0; at < untagged.size(); ++at) {
        const auto entity = std::find_if(entities.begin(), entities.end(), [&](const auto& e) {
            return std::string_view(untagged).substr(at).starts_with(e.first);
        });
        if (entity != entities.end()) {
            text += entity->second;
            // One less than the entity's length, as the loop adds the last step.
            at += entity->first.size() - 1;
        } else {
            text += untagged[at];
        }
    }
    return text;
}

bool is_header(const std::vector<std::string>& cells)
{
    static constexpr std::array<std::string_view, 4> word_names{"word", "term", "front", "question"};
    static constexpr std::array<std::string_view, 4> definition_names{"definition", "meaning", "back", "answer"};
    const auto named = [](const auto& names, std::string_view cell) {
        return std::any_of(names.begin(), names.end(),
                           [cell](std::string_view name) { return same_letters(cell, name); });
    };
    return cells.size() >= 2 && named(word_names, cells[0]) && named(definition_names, cells[1]);
}

// The checks of one row that has both cells; adds the row or its problems.
void check_row(ImportedList& list, int line, std::string_view word, std::string_view definition)
{
    bool typable = true;
    const auto typed = [&](std::string_view cell, const std::string& what) {
        if (cell.empty()) {
            list.problems.push_back({line, "the row has no " + what});
            typable = false;
            return std::string();
        }
        TypedText text = typed_answer(cell, Answer::entry);
        if (!text.problem.empty()) {
            list.problems.push_back({line, "the " + what + " cannot be typed: " + text.problem});
            typable = false;
        }
        return std::move(text.codes);
    };
    // The members are initialized in the order written, so a problem with the word comes before
    // one with the definition, and both are reported when both cells are bad.
    ListRow row{.line = line, .word = typed(word, "word"), .definition = typed(definition, "definition")};
    if (!typable) {
        return;
    }
    const std::string problem = pair_problem(row.word, row.definition);
    if (!problem.empty()) {
        list.problems.push_back({line, problem});
        return;
    }
    list.rows.push_back(std::move(row));
}

}  // namespace

ListFormat list_format(std::string_view file_name)
{
    constexpr std::string_view csv = ".csv";
    // The length is checked first because the subtraction would wrap for a name shorter than the
    // suffix.
    return file_name.size() >= csv.size() && same_letters(file_name.substr(file_name.size() - csv.size()), csv)
               ? ListFormat::csv
               : ListFormat::tab;
}

ImportedList import_list(std::string_view text, ListFormat format)
{
    ImportedList list;
    // Refused before any reading; the bound also keeps the line count well within an int.
    if (text.size() > largest_list) {
        list.problems.push_back(
            {0, "the list is larger than " + decimal(largest_list / 1024 / 1024) + " MiB, more than any word list"});
        return list;
    }
    if (text.starts_with(byte_order_mark)) {
        text.remove_prefix(byte_order_mark.size());
    }
    Reader reader{.text = text, .separator = format == ListFormat::csv ? csv_separator(text) : '\t'};
    bool html = false;
    bool first_row = true;
    while (!reader.at_end()) {
        // Lines with # are headers only until the first row that is not blank; after that, a #
        // begins an ordinary word.
        if (format == ListFormat::tab && first_row && text[reader.at] == '#') {
            const std::size_t end = std::min(text.find('\n', reader.at), text.size());
            std::string_view header = text.substr(reader.at, end - reader.at);
            header = header.ends_with('\r') ? header.substr(0, header.size() - 1) : header;
            html = html || trimmed(header) == "#html:true";
            reader.at = end;
            if (!reader.at_end()) {
                reader.take_line_end();
            }
            continue;
        }
        Record record = read_record(reader);
        // An unclosed quote has swallowed the rest of the text, so the loop ends after this
        // problem.
        if (record.unclosed_quote_line != 0) {
            list.problems.push_back({record.unclosed_quote_line, "a quote opens a cell that nothing closes"});
            continue;
        }
        const std::size_t invalid = first_invalid_utf8(record.bytes);
        if (invalid != std::string_view::npos) {
            const auto line_breaks = std::count(record.bytes.begin(), record.bytes.begin() + invalid, '\n');
            list.problems.push_back({record.line + static_cast<int>(line_breaks), std::string(not_utf8_message)});
            first_row = false;
            continue;
        }
        for (std::string& cell : record.cells) {
            if (html) {
                cell = plain_text(cell);
            }
            const std::string_view kept = trimmed(cell);
            // The tail goes first, because erasing the front would shift the text under the
            // offsets taken from kept. For two blanks, cat and one blank, erase(5) and then
            // erase(0, 2) leave cat.
            cell.erase(static_cast<std::size_t>(kept.data() + kept.size() - cell.data()));
            cell.erase(0, static_cast<std::size_t>(kept.data() - cell.data()));
        }
        if (std::all_of(record.cells.begin(), record.cells.end(),
                        [](const std::string& cell) { return cell.empty(); })) {
            continue;
        }
        // The exchange comes first in the condition, so any filled row clears first_row, heading
        // or not. Blank rows never get here and leave it set.
        if (std::exchange(first_row, false) && is_header(record.cells)) {
            continue;
        }
        // Cells after the second are ignored; a missing second cell is passed as empty, so
        // check_row reports that the row has no definition.
        check_row(list, record.line, record.cells[0], record.cells.size() > 1 ? record.cells[1] : "");
    }
    // A list of only blank or heading rows is a problem too, so a result without problems holds at
    // least one pair.
    if (list.rows.empty() && list.problems.empty()) {
        list.problems.push_back({0, "the list holds no pairs"});
    }
    return list;
}
