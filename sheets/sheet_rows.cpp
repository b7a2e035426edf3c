/*
 * Finds the sheet that a choice means, and gathers a sheet's rows under one bound on their text.
 * sheet_choice works backwards by asking chosen_sheet, so the two agree on any change to the order
 * of its rules. A reader calls take_sheet_row for its rows with the same SheetRows, whose
 * text_left shrinks with each row kept.
 */
#include "sheets/sheet_rows.h"
#include "bytes/number_text.h"

#include <algorithm>
#include <utility>

#include "bytes/letters.h"
#include "bytes/utf8.h"
#include "messages/messages.h"
#include "sheets/sheet_cells.h"
#include "sheets/xml_reader.h"

namespace sheets {

using messages::Message;
using messages::say;

namespace {

bool is_blank_text(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

}  // namespace

std::optional<std::size_t> chosen_sheet(const std::vector<std::string>& sheets, std::string_view choice)
{
    if (sheets.empty()) {
        return std::nullopt;
    }
    if (choice.empty()) {
        return 0;
    }
    const auto named = std::find(sheets.begin(), sheets.end(), choice);
    if (named != sheets.end()) {
        return static_cast<std::size_t>(named - sheets.begin());
    }
    const auto in_any_case = [choice](const std::string& sheet) { return bytes::same_letters(sheet, choice); };
    const auto first = std::find_if(sheets.begin(), sheets.end(), in_any_case);
    // Taken only where no second sheet matches. With Words and WORDS, the choice words fits both
    // and, being no number, chooses nothing.
    if (first != sheets.end() && std::find_if(first + 1, sheets.end(), in_any_case) == sheets.end()) {
        return static_cast<std::size_t>(first - sheets.begin());
    }
    // Numbers come last, so a sheet named 2 is chosen by 2 even where it is not the second.
    const std::optional<std::size_t> number = bounded_number(choice, sheets.size());
    if (!number || *number == 0) {
        return std::nullopt;
    }
    return *number - 1;
}

std::optional<std::string> sheet_choice(const std::vector<std::string>& sheets, std::size_t index)
{
    // The name is tried before the number, and each must lead chosen_sheet back to this index. For
    // two sheets both named 2, the second has no choice: its name and its number both choose the
    // first. An index past the sheets makes at throw.
    const std::string choices[] = {sheets.at(index), bytes::decimal(index + 1)};
    const auto chosen = std::find_if(std::begin(choices), std::end(choices), [&](const std::string& choice) {
        return !choice.empty() && chosen_sheet(sheets, choice) == index;
    });
    return chosen != std::end(choices) ? std::optional(*chosen) : std::nullopt;
}

std::string missing_sheet_message(std::string_view file, std::string_view choice,
                                  const std::vector<std::string>& sheets)
{
    // Joined in one pass: a workbook may have very many sheets.
    const std::string between = say(Message::sheet_names_separator);
    std::string names;
    for (std::size_t at = 0; at < sheets.size(); ++at) {
        names += (at == 0 ? "" : between) + bytes::visible_text(sheets[at]);
    }
    // The workbook's entry has no {file}, and leaves it out.
    return say(file.empty() ? Message::workbook_sheet_missing : Message::file_sheet_missing,
               {{"file", file}, {"sheet", bytes::visible_text(choice)}, {"sheets", names}, {"count", sheets.size()}});
}

std::string part_damage(std::string_view part, std::string_view why)
{
    return say(Message::part_damaged, {{"part", bytes::visible_text(part)}, {"reason", why}});
}

bool xml_failed(const XmlReader& xml, std::string_view part, std::string& failure)
{
    // failure is left untouched unless the XML failed, so a reason already told there stays.
    if (xml.item != XmlItem::failed) {
        return false;
    }
    failure = part_damage(part, xml.failure);
    return true;
}

std::string list_too_large_message()
{
    return say(Message::list_too_large, {{"most", bytes::largest_list / 1024 / 1024}});
}

bool take_sheet_row(SheetRows& rows, int line, std::size_t repeats, std::vector<SheetCell> cells)
{
    const bool blank = std::all_of(cells.begin(), cells.end(), [](const SheetCell& cell) {
        return is_blank_text(cell.text) && cell.problem.empty();
    });
    // Tested before the last row is checked, so a blank row repeated to the sheet's end or beyond
    // costs nothing and is no failure. A row with a problem is not blank.
    if (blank) {
        return true;
    }
    if (static_cast<std::size_t>(line) + repeats - 1 > static_cast<std::size_t>(last_sheet_row)) {
        rows.failure = say(Message::sheet_row_beyond_last, {{"row", static_cast<std::size_t>(last_sheet_row)}});
        return false;
    }
    // The size is summed before the loop, as the last repeat moves the cells' text away. The 1 is
    // charged for the row itself.
    std::size_t size = 1;
    bool refused = false;
    for (const SheetCell& cell : cells) {
        size += cell.text.size() + cell.problem.size();
        refused = refused || !cell.problem.empty();
    }
    for (std::size_t repeat = 0; repeat < repeats; ++repeat) {
        // Checked before the subtraction, which would otherwise wrap around. Repeats already added
        // stay in rows when this fails.
        if (size > rows.text_left) {
            rows.failure = list_too_large_message();
            return false;
        }
        rows.text_left -= size;
        // The last repeat, mostly the only one, takes the cells' text itself.
        const bool last = repeat + 1 == repeats;
        SheetRow& taken = rows.rows.emplace_back();
        taken.line = line + static_cast<int>(repeat);
        taken.cells.reserve(cells.size());
        // problems is either empty or as long as cells, so that both can be read by the same
        // index.
        taken.problems.reserve(refused ? cells.size() : 0);
        for (SheetCell& cell : cells) {
            taken.cells.push_back(last ? std::move(cell.text) : cell.text);
            if (refused) {
                taken.problems.push_back(last ? std::move(cell.problem) : cell.problem);
            }
        }
    }
    return true;
}

}  // namespace sheets
