/*
 * Builds a cell's kept text from pieces, turns cell places into names and back, and words what is
 * told of a cell that cannot be read as text. Pieces and blanks are added to one CellText in
 * document order, and cell_text comes last, as it adds the mark of a cut. Once a cell's more is
 * set, further pieces change nothing. Both kinds of message name the cell through cell_name.
 */
#include "sheets/sheet_cells.h"

#include <algorithm>

#include "bytes/number_text.h"
#include "messages/messages.h"

namespace sheets {

using messages::Message;
using messages::say;

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

constexpr bool is_cell_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The room left in the cell, cut back to the start of a character.
std::size_t room_in(const CellText& cell, std::string_view piece)
{
    std::size_t room = longest_cell_text - std::min(longest_cell_text, cell.text.size());
    if (room >= piece.size()) {
        return piece.size();
    }
    // A byte of the form 10xxxxxx continues a UTF-8 character, so the cut moves back to a first
    // byte. With room 5 and a three-byte character at bytes 4 to 6, room becomes 4.
    while (room > 0 && (static_cast<unsigned char>(piece[room]) & 0xC0U) == 0x80) {
        --room;
    }
    return room;
}

}  // namespace

void add_cell_text(CellText& cell, std::string_view piece)
{
    // Blanks are dropped only while nothing is kept yet, so those between two pieces stay.
    if (cell.text.empty()) {
        const auto first = std::find_if_not(piece.begin(), piece.end(), is_cell_blank);
        piece.remove_prefix(static_cast<std::size_t>(first - piece.begin()));
    }
    if (cell.more || piece.empty()) {
        return;
    }
    const std::size_t kept = room_in(cell, piece);
    cell.text.append(piece.substr(0, kept));
    const std::string_view rest = piece.substr(kept);
    // Blanks alone past the bound do not count as more. A later piece with another character still
    // sets it, as the full cell then has no room and the whole piece is rest.
    cell.more = std::find_if_not(rest.begin(), rest.end(), is_cell_blank) != rest.end();
}

void add_cell_blanks(CellText& cell, char blank, std::size_t count)
{
    if (!cell.text.empty() && !cell.more) {
        // The count is cut to the room left, so even millions of blanks append at most 256 bytes.
        // Those past the bound do not set more.
        cell.text.append(std::min(count, longest_cell_text - std::min(longest_cell_text, cell.text.size())), blank);
    }
}

std::string cell_text(CellText cell)
{
    if (cell.more) {
        cell.text.append("\u2026");
    }
    return std::move(cell.text);
}

std::string cell_text_of(std::string_view text)
{
    // Mostly a cell's text is short and begins with other than a blank: kept whole.
    if (text.size() <= longest_cell_text && (text.empty() || !is_cell_blank(text.front()))) {
        return std::string(text);
    }
    CellText cell;
    add_cell_text(cell, text);
    return cell_text(std::move(cell));
}

std::string cell_name(CellPlace place)
{
    std::string letters;
    // No letter stands for zero, hence the 1 taken off before each division. Column 27 gives rest
    // 28: 27 % 26 is 1, so B, then 27 / 26 leaves 1, so A, and the letters are AB.
    for (int rest = place.column + 1; rest > 0; rest = (rest - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
    }
    return letters + bytes::decimal(static_cast<std::size_t>(place.row));
}

std::optional<std::size_t> bounded_number(std::string_view digits, std::size_t most)
{
    if (digits.empty()) {
        return std::nullopt;
    }
    std::size_t value = 0;
    for (const char c : digits) {
        if (!is_digit(c)) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::size_t>(c - '0');
        // Checked after each digit, so that a long run of digits stops here before value can
        // overflow, for bounds as small as a sheet's. Leading zeros pass: 007 is 7.
        if (value > most) {
            return std::nullopt;
        }
    }
    return value;
}

std::optional<CellPlace> cell_place(std::string_view reference)
{
    // At most three capital letters, then digits that do not begin with 0.
    constexpr std::size_t most_letters = 3;
    std::size_t letters = 0;
    int column = 0;
    // The loop may take a fourth letter, by which too many are noticed below, while column stays
    // small however long the reference. AB12 gives 1, then 1 * 26 + 2 = 28, counted from 1, so
    // column 27 from 0.
    for (; letters < reference.size() && letters <= most_letters && reference[letters] >= 'A' &&
           reference[letters] <= 'Z';
         ++letters) {
        column = column * 26 + (reference[letters] - 'A' + 1);
    }
    const std::string_view digits = reference.substr(letters);
    if (letters == 0 || letters > most_letters || digits.starts_with('0')) {
        return std::nullopt;
    }
    const std::optional<std::size_t> row = bounded_number(digits, static_cast<std::size_t>(last_sheet_row));
    if (!row || *row == 0 || column > last_sheet_column) {
        return std::nullopt;
    }
    return CellPlace{.column = column - 1, .row = static_cast<int>(*row)};
}

std::string cell_damage(CellDamage damage, CellPlace place)
{
    Message message = Message::cell_type_unknown;
    switch (damage) {
        case CellDamage::style_missing:
            message = Message::cell_style_missing;
            break;
        case CellDamage::number_none:
            message = Message::cell_number_none;
            break;
        case CellDamage::shared_string_missing:
            message = Message::cell_shared_string_missing;
            break;
        case CellDamage::truth_value_none:
            message = Message::cell_truth_value_none;
            break;
        case CellDamage::type_unknown:
            break;
    }
    return say(message, {{"cell", cell_name(place)}});
}

std::string cell_problem(CellKind kind, CellPlace place, std::string_view shown)
{
    Message message = Message::cell_holds_other_value;
    switch (kind) {
        case CellKind::date:
            message = Message::cell_holds_date;
            break;
        case CellKind::time:
            message = Message::cell_holds_time;
            break;
        case CellKind::truth_value:
            message = Message::cell_holds_truth_value;
            break;
        case CellKind::error: {
            // The error shown is named where it is short and plain (#N/A).
            const bool plain = !shown.empty() && shown.size() <= 16 &&
                               std::all_of(shown.begin(), shown.end(), [](char c) { return c > ' ' && c <= '~'; });
            if (plain) {
                return say(Message::cell_holds_named_error, {{"cell", cell_name(place)}, {"error", shown}});
            }
            message = Message::cell_holds_error;
            break;
        }
        case CellKind::not_shown:
            message = Message::cell_number_not_shown;
            break;
        case CellKind::number_out_of_range:
            message = Message::cell_number_out_of_range;
            break;
        case CellKind::uncalculated_formula:
            message = Message::cell_formula_uncalculated;
            break;
        case CellKind::other_value:
            break;
    }
    return say(message, {{"cell", cell_name(place)}});
}

}  // namespace sheets
