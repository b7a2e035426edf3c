#include "rows/list_records.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

#include "bytes/letters.h"
#include "bytes/scan.h"

namespace rows {

namespace {

void start_record(Record& record, int line)
{
    record.line = line;
    record.cells.clear();
    if (!record.spelled.empty()) {
        record.spelled.clear();
    }
    record.unclosed_quote_line = 0;
    record.text_after_quote_line = 0;
    record.text_after_quote = {};
}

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
    return static_cast<std::size_t>(bytes::find_any_of(begin + at, begin + text.size(), a, b, c) - begin);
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
    if (bytes::same_letters(key, "separator")) {
        static constexpr std::pair<std::string_view, char> named[] = {{"tab", '\t'}, {"comma", ','}, {"semicolon", ';'},
                                                                      {"pipe", '|'}, {"space", ' '}, {"colon", ':'}};
        const auto* found = std::find_if(std::begin(named), std::end(named),
                                         [word](const auto& n) { return bytes::same_letters(word, n.first); });
        if (found != std::end(named)) {
            header.separator = found->second;
            header.separator_named = true;
        } else if (value.size() == 1) {
            header.separator = value[0];
            header.separator_named = true;
        }
    } else if (bytes::same_letters(key, "html")) {
        header.html = bytes::same_letters(word, "true");
    } else if (bytes::same_letters(key, "guid column") || bytes::same_letters(key, "notetype column") ||
               bytes::same_letters(key, "deck column") || bytes::same_letters(key, "tags column")) {
        std::size_t column = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), column);
        if (error == std::errc() && end == word.data() + word.size() && column > 0) {
            header.other_columns.push_back(column - 1);
        }
    }
}

}  // namespace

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
                record.text_after_quote = quoted;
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

namespace {

// Which of study_set_separators the text holds before its first comma, one
// bit each, the first the lowest: after a comma, one is in the definition of
// a list split at its commas.
unsigned held_separators(std::string_view text)
{
    text = text.substr(0, text.find(','));
    unsigned held = 0;
    for (std::size_t at = 0; at < std::size(study_set_separators); ++at) {
        held |= text.find(study_set_separators[at]) != std::string_view::npos ? 1U << at : 0U;
    }
    return held;
}

// The separators every part of the text between two stops that is not blank
// holds, and whether there are at least two such parts.
struct HeldByParts {
    unsigned held = 0;
    bool several = false;
};

HeldByParts held_by_parts(std::string_view text, char stop)
{
    unsigned held = (1U << std::size(study_set_separators)) - 1;
    int parts = 0;
    for (std::size_t at = 0; at <= text.size() && held != 0;) {
        const std::size_t end = std::min(text.find(stop, at), text.size());
        const std::string_view part = trimmed(text.substr(at, end - at));
        if (!part.empty()) {
            held &= held_separators(part);
            ++parts;
        }
        at = end + 1;
    }
    return {.held = parts == 0 ? 0 : held, .several = parts > 1};
}

std::string_view first_held(unsigned held)
{
    for (std::size_t at = 0; at < std::size(study_set_separators); ++at) {
        if ((held & 1U << at) != 0) {
            return study_set_separators[at];
        }
    }
    return {};
}

}  // namespace

ShownSeparators shown_separators(std::string_view text)
{
    if (text.find('\t') != std::string_view::npos) {
        return {};
    }
    const HeldByParts lines = held_by_parts(text, '\n');
    if (!lines.several && text.find(';') != std::string_view::npos) {
        const HeldByParts pairs = held_by_parts(text, ';');
        if (pairs.several && pairs.held != 0) {
            return {.separator = first_held(pairs.held), .row_separator = ";"};
        }
    }
    return {.separator = first_held(lines.held), .row_separator = {}};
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

}  // namespace rows
