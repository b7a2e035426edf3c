#include "rows/list_columns.h"

#include <algorithm>
#include <utility>

#include "bytes/letters.h"
#include "messages/messages.h"
#include "rows/list_headings.h"
#include "rows/list_records.h"
#include "sheets/sheet_cells.h"
#include "text/quoted_cell.h"

namespace rows {

namespace {

using messages::Message;
using messages::say;

// The rows' numbers a numbering column may hold: a list is shorter than this many rows.
constexpr std::size_t largest_row_number = 100'000'000;

std::optional<unsigned long> whole_number(std::string_view cell)
{
    const std::optional<std::size_t> number = sheets::bounded_number(trimmed(cell), largest_row_number);
    return number ? std::optional<unsigned long>(*number) : std::nullopt;
}

// A column's letters, A to ZZ, counted from 0: a word list is not so wide,
// so that a longer name (Def) is always a heading.
std::optional<std::size_t> lettered_column(std::string_view name)
{
    if (name.empty() || name.size() > 2) {
        return std::nullopt;
    }
    std::size_t column = 0;
    for (const char c : name) {
        const char letter = bytes::lower(c);
        if (letter < 'a' || letter > 'z') {
            return std::nullopt;
        }
        column = column * 26 + static_cast<std::size_t>(letter - 'a') + 1;
    }
    return column - 1;
}

std::optional<std::size_t> numbered_column(std::string_view name)
{
    const std::optional<std::size_t> number =
        sheets::bounded_number(name, static_cast<std::size_t>(sheets::last_sheet_column));
    return number && *number > 0 ? std::optional(*number - 1) : std::nullopt;
}

// The column a name chooses without the first row: its number or its letters.
std::optional<std::size_t> column_without_headings(std::string_view name)
{
    const std::optional<std::size_t> numbered = numbered_column(name);
    return numbered ? numbered : lettered_column(name);
}

// Where a name stands among the first row's cells, in any case.
std::optional<std::size_t> headed_column(const std::vector<std::string>& headings, std::string_view name)
{
    const auto found = std::find_if(headings.begin(), headings.end(),
                                    [name](const std::string& heading) { return bytes::same_letters(heading, name); });
    return found == headings.end() ? std::nullopt : std::optional(static_cast<std::size_t>(found - headings.begin()));
}

// Why no column is headed name: the first row's cells up to its last that
// is not blank (a sheet's row is read for headed_columns cells, most of them
// past its end), or that it holds none.
std::string no_column_headed(std::string_view name, const std::vector<std::string>& headings)
{
    const auto last =
        std::find_if(headings.rbegin(), headings.rend(), [](const std::string& heading) { return !heading.empty(); });
    std::string text;
    for (auto heading = headings.begin(); heading != last.base(); ++heading) {
        text += (text.empty() ? "" : ", ") + text::quoted_cell(*heading);
    }
    if (text.empty()) {
        return say(Message::no_column_headed_blank_row, {{"name", text::quoted_cell(name)}});
    }
    return say(Message::no_column_headed, {{"name", text::quoted_cell(name)}, {"cells", text}});
}

}  // namespace

bytes::Made<ColumnChoice> column_choice(std::string_view text)
{
    const std::size_t comma = text.find(',');
    ColumnChoice choice;
    if (comma != std::string_view::npos && text.find(',', comma + 1) == std::string_view::npos) {
        choice.names = {std::string(trimmed(text.substr(0, comma))), std::string(trimmed(text.substr(comma + 1)))};
    }
    if (choice.names[0].empty() || choice.names[1].empty()) {
        return {.value = {}, .reason = say(Message::columns_not_two)};
    }
    if (bytes::same_letters(choice.names[0], choice.names[1])) {
        return {.value = {}, .reason = say(Message::columns_one_column)};
    }
    const auto numbered_zero = [](const std::string& name) {
        return sheets::bounded_number(name, static_cast<std::size_t>(sheets::last_sheet_column)) == std::size_t{0};
    };
    if (std::any_of(choice.names.begin(), choice.names.end(), numbered_zero)) {
        return {.value = {}, .reason = say(Message::columns_counted_from_one)};
    }
    return {.value = std::move(choice), .reason = {}};
}

std::size_t columns_read(const ColumnChoice& choice)
{
    std::size_t columns = 3;
    for (const std::string& name : choice.names) {
        if (name.empty()) {
            continue;
        }
        const std::optional<std::size_t> column = column_without_headings(name);
        columns = std::max(columns, column ? *column + 1 : headed_columns);
        // A name of letters may be a heading instead.
        if (!numbered_column(name)) {
            columns = std::max(columns, headed_columns);
        }
    }
    return columns;
}

void look_at_row(ColumnFinder& finder, std::span<const std::string_view> cells)
{
    const std::string_view first = cells.empty() ? std::string_view() : cells[0];
    const std::optional<unsigned long> number = whole_number(first);
    if (!std::exchange(finder.first_row_seen, true)) {
        finder.three_columns = cells.size() > 2 && !trimmed(cells[2]).empty();
        finder.numbering_heading = is_numbering_heading(trimmed(first));
        if (finder.choice.chosen()) {
            for (const std::string_view cell : cells.first(std::min(cells.size(), headed_columns))) {
                finder.headings.emplace_back(trimmed(cell));
            }
        }
        // A first row that is not numbered may be the headings above the numbers.
        if (!number) {
            return;
        }
    }
    if (!finder.counting) {
        return;
    }
    if (!number || (finder.next_number && *number != *finder.next_number)) {
        finder.counting = false;
        return;
    }
    finder.next_number = *number + 1;
    ++finder.numbered_rows;
}

bool wants_more_rows(const ColumnFinder& finder)
{
    if (!finder.first_row_seen) {
        return true;
    }
    return !finder.choice.chosen() && finder.three_columns && finder.counting && !finder.numbering_heading;
}

PairColumns pair_columns(const ColumnFinder& finder, text::OptionWords words)
{
    PairColumns columns;
    if (finder.choice.chosen()) {
        columns.moved = true;
        std::array<std::size_t, 2> found{};
        for (std::size_t side = 0; side < 2; ++side) {
            const std::string& name = finder.choice.names[side];
            std::optional<std::size_t> column = headed_column(finder.headings, name);
            columns.heading_named = columns.heading_named || column.has_value();
            column = column ? column : column_without_headings(name);
            if (!column) {
                columns.problem = no_column_headed(name, finder.headings);
                return columns;
            }
            found[side] = *column;
        }
        if (found[0] == found[1]) {
            // Two names that choose one column, told alike whether they spell it alike or not.
            columns.problem = say(Message::columns_one_column);
            return columns;
        }
        columns.word = found[0];
        columns.definition = found[1];
        return columns;
    }
    // A column of row numbers is told by its heading or by its numbers, in a
    // list of a third column, so that a list of numbers and their words
    // (1, un) is read as it is.
    const bool numbered =
        finder.three_columns && (finder.numbering_heading || (finder.counting && finder.numbered_rows >= 2));
    if (numbered) {
        columns = {.word = 1, .definition = 2, .moved = true, .heading_named = false, .note = {}, .problem = {}};
        columns.note = say(words == text::OptionWords::page ? Message::numbering_column_read_page
                                                            : Message::numbering_column_read);
    }
    return columns;
}

}  // namespace rows
