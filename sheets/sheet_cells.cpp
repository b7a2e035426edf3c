#include "sheets/sheet_cells.h"
#include "common/number_text.h"

#include <algorithm>
#include <numeric>

#include "common/letters.h"

namespace {

// The General format shows 15 significant digits, and plain decimals only
// from 10^-9 to below 10^15: as 0.d...d × 10^exponent, exponents -8 to 15.
constexpr std::size_t shown_digits = 15;
constexpr long least_exponent = -8;
constexpr long greatest_exponent = 15;
// An exponent beyond this is out of range whatever the digits before it.
constexpr long exponent_bound = 10000;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Rounds digits half up to shown_digits; a carry out of the first digit raises the exponent.
void round_to_shown(std::string& digits, long& exponent)
{
    if (digits.size() <= shown_digits) {
        return;
    }
    const bool up = digits[shown_digits] >= '5';
    digits.resize(shown_digits);
    if (!up) {
        return;
    }
    // The nines at the end become zeros and carry into the digit before them.
    const auto last_below_nine = std::find_if(digits.rbegin(), digits.rend(), [](char c) { return c != '9'; });
    std::fill(digits.rbegin(), last_below_nine, '0');
    if (last_below_nine != digits.rend()) {
        ++*last_below_nine;
    } else {
        digits.assign(1, '1');
        ++exponent;
    }
}

}  // namespace

namespace {

constexpr bool is_cell_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The room left in the cell, cut back to the start of a character.
std::size_t room_in(const CellText& cell, std::string_view piece)
{
    std::size_t room = longest_cell_text - std::min(longest_cell_text, cell.text.size());
    if (room >= piece.size()) {
        return piece.size();
    }
    while (room > 0 && (static_cast<unsigned char>(piece[room]) & 0xC0U) == 0x80) {
        --room;
    }
    return room;
}

}  // namespace

void add_cell_text(CellText& cell, std::string_view piece)
{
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
    cell.more = std::find_if_not(rest.begin(), rest.end(), is_cell_blank) != rest.end();
}

void add_cell_blanks(CellText& cell, char blank, std::size_t count)
{
    if (!cell.text.empty() && !cell.more) {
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
    CellText cell;
    add_cell_text(cell, text);
    return cell_text(std::move(cell));
}

std::string cell_name(CellPlace place)
{
    std::string letters;
    for (int rest = place.column + 1; rest > 0; rest = (rest - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
    }
    return letters + decimal(static_cast<std::size_t>(place.row));
}

std::optional<std::size_t> bounded_number(std::string_view digits, std::size_t most)
{
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), is_digit)) {
        return std::nullopt;
    }
    std::size_t value = 0;
    for (const char c : digits) {
        value = value * 10 + static_cast<std::size_t>(c - '0');
        if (value > most) {
            return std::nullopt;
        }
    }
    return value;
}

std::optional<CellPlace> cell_place(std::string_view reference)
{
    const auto* digits = std::find_if(reference.begin(), reference.end(), is_digit);
    const std::string_view letters = reference.substr(0, static_cast<std::size_t>(digits - reference.begin()));
    if (letters.empty() || letters.size() > 3 || *digits == '0' ||
        !std::all_of(letters.begin(), letters.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
        return std::nullopt;
    }
    const int column =
        std::accumulate(letters.begin(), letters.end(), 0, [](int n, char c) { return n * 26 + (c - 'A' + 1); });
    const std::optional<std::size_t> row =
        bounded_number(reference.substr(letters.size()), static_cast<std::size_t>(last_sheet_row));
    if (!row || *row == 0 || column > last_sheet_column) {
        return std::nullopt;
    }
    return CellPlace{.column = column - 1, .row = static_cast<int>(*row)};
}

GeneralNumber general_number(std::string_view written)
{
    GeneralNumber number;
    std::string_view rest = written;
    const bool negative = rest.starts_with('-');
    if (negative || rest.starts_with('+')) {
        rest.remove_prefix(1);
    }
    // The number is 0.digits × 10^exponent; digits past those that can round are dropped.
    std::string digits;
    long exponent = 0;
    bool any_digit = false;
    bool point = false;
    std::size_t at = 0;
    for (; at < rest.size(); ++at) {
        const char c = rest[at];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!is_digit(c)) {
            break;
        }
        any_digit = true;
        if (digits.empty() && c == '0') {
            exponent -= point ? 1 : 0;
            continue;
        }
        if (digits.size() <= shown_digits) {
            digits += c;
        }
        exponent += point ? 0 : 1;
    }
    if (at < rest.size() && (rest[at] == 'E' || rest[at] == 'e')) {
        std::string_view power = rest.substr(at + 1);
        const bool below = power.starts_with('-');
        if (below || power.starts_with('+')) {
            power.remove_prefix(1);
        }
        if (power.empty() || !std::all_of(power.begin(), power.end(), is_digit)) {
            return number;
        }
        const long value = std::accumulate(power.begin(), power.end(), 0L,
                                           [](long n, char c) { return std::min(n * 10 + (c - '0'), exponent_bound); });
        exponent += below ? -value : value;
        at = rest.size();
    }
    if (!any_digit || at != rest.size()) {
        return number;
    }
    if (digits.empty()) {
        return {.shown = NumberShown::as_written, .text = "0"};
    }
    round_to_shown(digits, exponent);
    digits.erase(digits.find_last_not_of('0') + 1);
    if (exponent < least_exponent || exponent > greatest_exponent) {
        return {.shown = NumberShown::out_of_range, .text = {}};
    }
    const auto size = static_cast<long>(digits.size());
    std::string text = negative ? "-" : "";
    if (exponent <= 0) {
        text += "0." + std::string(static_cast<std::size_t>(-exponent), '0') + digits;
    } else if (exponent < size) {
        text += digits.substr(0, static_cast<std::size_t>(exponent)) + "." +
                digits.substr(static_cast<std::size_t>(exponent));
    } else {
        text += digits + std::string(static_cast<std::size_t>(exponent - size), '0');
    }
    return {.shown = NumberShown::as_written, .text = text};
}

NumberFormat builtin_number_format(std::size_t id)
{
    // 14 to 17 and 22 are dates, 18 to 21 and 45 to 47 times; the ids from
    // 27 to 36 and 50 to 58 are the dates and times of East Asian locales.
    if (id == 0) {
        return NumberFormat::general;
    }
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 54) ||
        id == 57 || id == 58) {
        return NumberFormat::date;
    }
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || (id >= 45 && id <= 47) || id == 55 || id == 56) {
        return NumberFormat::time;
    }
    return NumberFormat::other;
}

NumberFormat number_format_of(std::string_view code)
{
    if (same_letters(code, "General")) {
        return NumberFormat::general;
    }
    bool date = false;
    bool time = false;
    bool month_or_minute = false;
    for (std::size_t at = 0; at < code.size(); ++at) {
        const char c = lower(code[at]);
        if (c == '"') {
            at = std::min(code.find('"', at + 1), code.size());
        } else if (c == '\\' || c == '_' || c == '*') {
            ++at;  // the character after is shown as it is, or its width
        } else if (c == '[') {
            // A colour, a condition or a locale, or an elapsed time such as [h].
            const std::size_t close = std::min(code.find(']', at), code.size());
            const std::string_view inside = code.substr(at + 1, close - at - 1);
            time = time || (!inside.empty() && std::all_of(inside.begin(), inside.end(), [](char x) {
                       return lower(x) == 'h' || lower(x) == 'm' || lower(x) == 's';
                   }));
            at = close;
        } else {
            date = date || c == 'y' || c == 'd';
            time = time || c == 'h' || c == 's';
            month_or_minute = month_or_minute || c == 'm';
        }
    }
    // m is minutes beside hours or seconds, and otherwise the month.
    return date              ? NumberFormat::date
           : time            ? NumberFormat::time
           : month_or_minute ? NumberFormat::date
                             : NumberFormat::other;
}

std::string cell_damage(CellPlace place, std::string_view what)
{
    return "damaged: cell " + cell_name(place) + " " + std::string(what);
}

std::string cell_problem(CellKind kind, CellPlace place, std::string_view shown)
{
    const std::string cell = "cell " + cell_name(place) + " holds ";
    switch (kind) {
        case CellKind::date:
            return cell + "a date; type it as text";
        case CellKind::time:
            return cell + "a time; type it as text";
        case CellKind::truth_value:
            return cell + "TRUE or FALSE; type it as text";
        case CellKind::error: {
            const bool plain = !shown.empty() && shown.size() <= 16 &&
                               std::all_of(shown.begin(), shown.end(), [](char c) { return c > ' ' && c <= '~'; });
            return cell + (plain ? "the error " + std::string(shown) : std::string("an error"));
        }
        case CellKind::formatted_number:
            return cell + "a number in a format other than General; type it as text";
        case CellKind::number_out_of_range:
            return cell + "a number too large or too small to show as written; type it as text";
        case CellKind::uncalculated_formula:
            return cell + "a formula whose value the file does not keep; save it again from a spreadsheet program";
        case CellKind::other_value:
            break;
    }
    return cell + "neither text nor a number; type it as text";
}
