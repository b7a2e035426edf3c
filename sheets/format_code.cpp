/*
 * Parses a number format code into sections, each a list of parts in the order written.
 * format_sections turns away a code that is too long, section_codes splits it at semicolons, and
 * read_section reads each piece. Both walks step with piece_end, so a semicolon in quotes, in
 * brackets or after an escape doesn't end a section. What an m, a point or a comma means depends
 * on its neighbours, so read_section first records it provisionally, then has settle_date_parts or
 * settle_commas decide. condition_holds tests a value against the condition a section may carry.
 */
#include "sheets/format_code.h"

#include <algorithm>
#include <iterator>

#include "common/letters.h"

namespace {

// The sections a code has at most: positive, negative, zero, text.
constexpr std::size_t most_sections = 4;

// Bytes after the first in a UTF-8 character have 10 as their top two bits.
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0U) == 0x80; }

// The length of the UTF-8 character at at, or 0 at the end.
std::size_t character_at(std::string_view code, std::size_t at)
{
    if (at >= code.size()) {
        return 0;
    }
    // Takes the first byte whatever it is, so the length is at least 1 before the end, even in
    // malformed text.
    std::size_t end = at + 1;
    while (end < code.size() && is_continuation(code[end])) {
        ++end;
    }
    return end - at;
}

// Where the piece of code that begins at at ends: past a quoted text, an
// escaped character, a bracket, or the one character.
std::size_t piece_end(std::string_view code, std::size_t at)
{
    // The position must be inside the code. The end returned is always beyond it, which is what
    // lets the loops that call this finish.
    const char c = code[at];
    if (c == '"') {
        // With no closing quote, find gives npos and the smaller value is the last position, so
        // the text runs to the end of the code. An unclosed bracket does the same.
        return std::min(code.find('"', at + 1), code.size() - 1) + 1;
    }
    if (c == '[') {
        return std::min(code.find(']', at + 1), code.size() - 1) + 1;
    }
    if (c == '\\' || c == '_' || c == '*') {
        // The escaped character is taken whole, however many bytes it has. When nothing follows,
        // its length is 0 and the piece is the mark alone.
        return at + 1 + character_at(code, at + 1);
    }
    return at + std::max<std::size_t>(1, character_at(code, at));
}

std::vector<std::string_view> section_codes(std::string_view code)
{
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    // Stops once four sections are found; anything after a fourth semicolon is dropped.
    for (std::size_t at = 0; at < code.size() && sections.size() < most_sections;) {
        if (code[at] == ';') {
            sections.push_back(code.substr(start, at - start));
            start = ++at;
        } else {
            at = piece_end(code, at);
        }
    }
    // The last section has no semicolon after it. An empty code therefore gives one empty section,
    // and "0;" gives "0" and an empty one.
    if (sections.size() < most_sections) {
        sections.push_back(code.substr(std::min(start, code.size())));
    }
    return sections;
}

FormatPart part_of(Part part, std::string text = {}, int count = 1)
{
    return {.part = part, .text = std::move(text), .count = count};
}

void add_literal(FormatSection& section, std::string_view text)
{
    // Neighbouring text is joined, so a run of plain characters makes one part, not one for each.
    if (!section.parts.empty() && section.parts.back().part == Part::literal) {
        section.parts.back().text.append(text);
    } else {
        section.parts.push_back(part_of(Part::literal, std::string(text)));
    }
}

// What is in brackets: a condition, an elapsed time, a currency's symbol;
// a colour, a locale or a calendar shows nothing.
void read_bracket(FormatSection& section, std::string_view inside)
{
    if (inside.starts_with('$')) {
        // The symbol lies between the $ and the first hyphen: [$€-407] gives €, and [$-409] gives
        // nothing. With no hyphen, the length is so large that substr takes all the rest.
        const std::string_view symbol = inside.substr(1, inside.find('-') - 1);
        if (!symbol.empty()) {
            add_literal(section, symbol);
        }
        return;
    }
    const char first = lower(inside.empty() ? ' ' : inside[0]);
    // Each letter must match the first, so [hh] is elapsed hours with count 2, while a word such
    // as [Magenta] goes on to the tests below and adds nothing.
    if ((first == 'h' || first == 'm' || first == 's') &&
        std::all_of(inside.begin(), inside.end(), [first](char c) { return lower(c) == first; })) {
        const Part part = first == 'h'   ? Part::elapsed_hours
                          : first == 'm' ? Part::elapsed_minutes
                                         : Part::elapsed_seconds;
        section.parts.push_back(part_of(part, {}, static_cast<int>(inside.size())));
        return;
    }
    // The length of the comparison sign: 2 for >=100, 0 for a word. npos means that the bracket is
    // empty or holds signs only.
    const std::size_t length = inside.find_first_not_of("<>=");
    if (length == 0 || length == std::string_view::npos || length > 2) {
        return;
    }
    const std::string comparison(inside.substr(0, length));
    const WrittenNumber bound = written_number(inside.substr(length));
    // Pairs such as == or >< pass the length test but aren't comparisons, so they set no
    // condition. A bound that isn't a number sets none either.
    if (bound.kind == WrittenKind::number && (comparison == "<" || comparison == "<=" || comparison == ">" ||
                                              comparison == ">=" || comparison == "=" || comparison == "<>")) {
        section.condition = Condition{.comparison = comparison, .bound = bound.value};
    }
}

// A run of the same letter, whatever its case, from at.
std::size_t run_of(std::string_view code, std::size_t at)
{
    const char letter = lower(code[at]);
    std::size_t end = at;
    while (end < code.size() && lower(code[end]) == letter) {
        ++end;
    }
    return end - at;
}

bool starts_with_letters(std::string_view code, std::size_t at, std::string_view word)
{
    // The position must not be past the end, or the subtraction would wrap. The length is tested
    // first so that a word cut short by the end doesn't match.
    return code.size() - at >= word.size() && same_letters(code.substr(at, word.size()), word);
}

// Relies on Part declaring year first among the date and time values, with the number and text
// values before it.
bool is_time_part(Part part) { return part >= Part::year; }

// m and mm are minutes after an hour or before a second, and otherwise the
// month; a date's digits and points are its fraction of a second or text.
void settle_date_parts(FormatSection& section)
{
    std::vector<FormatPart>& parts = section.parts;
    for (std::size_t at = 0; at < parts.size(); ++at) {
        // Three letters or more are always a month's name or initial, even beside an hour.
        if (parts[at].part != Part::month || parts[at].count > 2) {
            continue;
        }
        // The reverse iterator starts at the part just before this one. Text between is passed
        // over, so in h:mm the nearest time part is the hour, and in mm:ss it is the second.
        auto before = std::find_if(parts.rbegin() + static_cast<long>(parts.size() - at), parts.rend(),
                                   [](const FormatPart& p) { return is_time_part(p.part); });
        auto after = std::find_if(parts.begin() + static_cast<long>(at) + 1, parts.end(),
                                  [](const FormatPart& p) { return is_time_part(p.part); });
        const bool after_hour =
            before != parts.rend() && (before->part == Part::hour || before->part == Part::elapsed_hours);
        const bool before_second =
            after != parts.end() && (after->part == Part::second || after->part == Part::elapsed_seconds);
        if (after_hour || before_second) {
            parts[at].part = Part::minute;
        }
    }
    // A second pass, because the fraction of a second joins several parts into one and text parts
    // merge, so the list gets shorter.
    std::vector<FormatPart> settled;
    for (std::size_t at = 0; at < parts.size(); ++at) {
        FormatPart& part = parts[at];
        const bool after_second =
            !settled.empty() && (settled.back().part == Part::second || settled.back().part == Part::elapsed_seconds);
        // The first zero after the point must follow at once: ss.000 becomes a second and a
        // fraction of count 3. After anything but a second, as in dd.mm.yyyy, the point becomes
        // text.
        if (part.part == Part::point && after_second && at + 1 < parts.size() && parts[at + 1].text == "0") {
            FormatPart fraction{.part = Part::second_fraction, .text = {}, .count = 0};
            // Moves the outer index past the zeros it counts, so they aren't written again as
            // text.
            for (; at + 1 < parts.size() && parts[at + 1].part == Part::digit && parts[at + 1].text == "0"; ++at) {
                ++fraction.count;
            }
            settled.push_back(fraction);
        } else if (part.part >= Part::digit && part.part <= Part::denominator) {
            const std::string text = part.part == Part::point                                   ? "."
                                     : part.part == Part::percent                               ? "%"
                                     : part.part == Part::thousands || part.part == Part::scale ? ","
                                     : part.part == Part::slash                                 ? "/"
                                                                                                : part.text;
            // add_literal works on a section, so the list is lent to a temporary one and then
            // taken back; this joins the text to any literal before it.
            FormatSection holder{.parts = std::move(settled), .condition = {}, .date = false, .text = false};
            add_literal(holder, text);
            settled = std::move(holder.parts);
        } else {
            settled.push_back(std::move(part));
        }
    }
    parts = std::move(settled);
}

// A comma between digits of the whole part separates thousands; one after
// the last digit scales; any other is text.
void settle_commas(FormatSection& section)
{
    std::vector<FormatPart>& parts = section.parts;
    const auto is_digit = [](const FormatPart& p) { return p.part == Part::digit; };
    // An exponent or a slash ends the part of the code where commas can group or scale.
    const auto mantissa_end = std::find_if(parts.begin(), parts.end(), [](const FormatPart& p) {
        return p.part == Part::exponent || p.part == Part::slash;
    });
    // With no point, this is the mantissa's end, so the whole part runs up to there.
    const auto point =
        std::find_if(parts.begin(), mantissa_end, [](const FormatPart& p) { return p.part == Part::point; });
    // Parts are changed in place and none is added or removed, so the iterators found above stay
    // valid.
    for (auto at = parts.begin(); at != parts.end(); ++at) {
        if (at->part != Part::thousands) {
            continue;
        }
        const bool digit_before = std::any_of(parts.begin(), at, is_digit);
        const bool digit_after_in_whole = at < point && std::any_of(at + 1, point, is_digit);
        const bool digit_after = at < mantissa_end && std::any_of(at + 1, mantissa_end, is_digit);
        // In #,##0 the comma has digits on both sides before the point and stays a thousands
        // separator.
        if (digit_before && digit_after_in_whole) {
            continue;
        }
        // In "0.0,," both commas follow the last digit, so each becomes a scale. A comma before
        // any digit, between decimals or after an exponent becomes text.
        if (digit_before && !digit_after && at < mantissa_end) {
            at->part = Part::scale;
        } else {
            at->part = Part::literal;
            at->text = ",";
        }
    }
}

FormatSection read_section(std::string_view code)
{
    FormatSection section;
    bool after_slash = false;
    for (std::size_t at = 0; at < code.size();) {
        const char c = code[at];
        const std::size_t end = piece_end(code, at);
        const char l = lower(c);
        // A number straight after a slash is a fixed denominator, taken whole: # ?/16 gives "16".
        // A zero can't begin one, and any piece between the slash and the digit clears the flag.
        if (after_slash && c >= '1' && c <= '9') {
            const std::size_t digits_end = std::min(code.find_first_not_of("0123456789", at), code.size());
            section.parts.push_back(part_of(Part::denominator, std::string(code.substr(at, digits_end - at))));
            at = digits_end;
            after_slash = false;
            continue;
        }
        after_slash = false;
        std::size_t next = end;
        if (c == '"') {
            // Leaves out the quotes: two characters when closed, one when not. The length test
            // stops a lone quote at the end from counting as its own closing quote, which would
            // make the length wrap.
            add_literal(section, code.substr(at + 1, end - at - (code[end - 1] == '"' && end - at > 1 ? 2 : 1)));
        } else if (c == '\\') {
            add_literal(section, code.substr(at + 1, end - at - 1));
        } else if (c == '_') {
            // The character after _ only gives a width, so a single space stands for it.
            add_literal(section, end > at + 1 ? " " : "");
        } else if (c == '*') {
            // A fill repeats its character to the cell's width: none in a list.
        } else if (c == '[') {
            read_bracket(section, code.substr(at + 1, end - at - (code[end - 1] == ']' ? 2 : 1)));
        } else if (c == '0' || c == '#' || c == '?') {
            section.parts.push_back(part_of(Part::digit, std::string(1, c)));
        } else if (c == '.') {
            // Only the first point is the decimal point; later ones are plain text.
            const bool first = std::none_of(section.parts.begin(), section.parts.end(),
                                            [](const FormatPart& p) { return p.part == Part::point; });
            if (first) {
                section.parts.push_back(part_of(Part::point));
            } else {
                add_literal(section, ".");
            }
        } else if (c == ',') {
            section.parts.push_back(part_of(Part::thousands));
        } else if (c == '%') {
            section.parts.push_back(part_of(Part::percent));
        } else if (l == 'e' && at + 1 < code.size() && (code[at + 1] == '+' || code[at + 1] == '-')) {
            // Keeps the sign with the letter, since E+ and E- are different codes. An E without a
            // sign is text.
            section.parts.push_back(part_of(Part::exponent, std::string(code.substr(at, 2))));
            next = at + 2;
        } else if (c == '/') {
            section.parts.push_back(part_of(Part::slash));
            after_slash = true;
        } else if (c == '@') {
            section.parts.push_back(part_of(Part::text));
            section.text = true;
        } else if (starts_with_letters(code, at, "General")) {
            section.parts.push_back(part_of(Part::general));
            next = at + 7;
        } else if (starts_with_letters(code, at, "AM/PM")) {
            // Matched as a whole, since the M read alone would become a month.
            section.parts.push_back(part_of(Part::am_pm));
            next = at + 5;
        } else if (starts_with_letters(code, at, "A/P")) {
            section.parts.push_back(part_of(Part::a_p, std::string(code.substr(at, 3))));
            next = at + 3;
        } else if (l == 'y' || l == 'm' || l == 'd' || l == 'h' || l == 's') {
            const std::size_t run = run_of(code, at);
            const Part part = l == 'y'   ? Part::year
                              : l == 'm' ? Part::month
                              : l == 'd' ? Part::day
                              : l == 'h' ? Part::hour
                                         : Part::second;
            // The count stops at 9, but the whole run is still passed over.
            section.parts.push_back(part_of(part, {}, static_cast<int>(std::min<std::size_t>(run, 9))));
            next = at + run;
        } else {
            add_literal(section, code.substr(at, end - at));
        }
        at = next;
    }
    // One date or time part makes the whole section a date, and its digits, commas and slashes
    // then turn into text instead of number places.
    section.date = std::any_of(section.parts.begin(), section.parts.end(),
                               [](const FormatPart& p) { return is_time_part(p.part); });
    if (section.date) {
        settle_date_parts(section);
    } else {
        settle_commas(section);
    }
    return section;
}

}  // namespace

bool condition_holds(const Condition& condition, const Decimal& value)
{
    const int order = compared(value, condition.bound);
    const std::string& c = condition.comparison;
    // The last case stands for <>, the only other comparison that read_bracket stores.
    return c == "<"    ? order < 0
           : c == "<=" ? order <= 0
           : c == ">"  ? order > 0
           : c == ">=" ? order >= 0
           : c == "="  ? order == 0
                       : order != 0;
}

std::vector<FormatSection> format_sections(std::string_view code)
{
    std::vector<FormatSection> sections;
    // An empty list means that the code was refused; any other code, even an empty one, gives one
    // to four sections.
    if (code.size() > longest_format_code) {
        return sections;
    }
    const std::vector<std::string_view> codes = section_codes(code);
    std::transform(codes.begin(), codes.end(), std::back_inserter(sections), read_section);
    return sections;
}
