#include "formats/format_code.h"

#include <algorithm>
#include <charconv>

#include "bytes/letters.h"

namespace formats {

namespace {

// The sections a code has at most: positive, negative, zero, text.
constexpr std::size_t most_sections = 4;

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0U) == 0x80; }

// The length of the UTF-8 character at at, or 0 at the end.
std::size_t character_at(std::string_view code, std::size_t at)
{
    if (at >= code.size()) {
        return 0;
    }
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
    const char c = code[at];
    if (c == '"') {
        return std::min(code.find('"', at + 1), code.size() - 1) + 1;
    }
    if (c == '[') {
        return std::min(code.find(']', at + 1), code.size() - 1) + 1;
    }
    if (c == '\\' || c == '_' || c == '*') {
        return at + 1 + character_at(code, at + 1);
    }
    return at + std::max<std::size_t>(1, character_at(code, at));
}

std::vector<std::string_view> section_codes(std::string_view code)
{
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t at = 0; at < code.size() && sections.size() < most_sections;) {
        if (code[at] == ';') {
            sections.push_back(code.substr(start, at - start));
            start = ++at;
        } else {
            at = piece_end(code, at);
        }
    }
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
    if (!section.parts.empty() && section.parts.back().part == Part::literal) {
        section.parts.back().text.append(text);
    } else {
        section.parts.push_back(part_of(Part::literal, std::string(text)));
    }
}

// What is in brackets: a condition, an elapsed time, a currency's symbol;
// a colour, a locale or a calendar shows nothing. False for what LibreOffice
// does not read: a time in brackets that is not one elapsed unit ([h:mm]).
bool read_bracket(FormatSection& section, std::string_view inside)
{
    if (inside.starts_with('$')) {
        const std::size_t dash = inside.find('-');
        const std::string_view symbol = inside.substr(1, dash - 1);
        if (!symbol.empty()) {
            add_literal(section, symbol);
        } else if (dash != std::string_view::npos) {
            // A tag without a symbol sets the code's locale; beside a
            // currency's symbol LibreOffice keeps US English.
            const std::string_view tag = inside.substr(dash + 1);
            std::uint32_t number = 0;
            const auto read = std::from_chars(tag.data(), tag.data() + tag.size(), number, 16);
            section.locale = read.ec == std::errc() && read.ptr == tag.data() + tag.size() ? number : 0;
        }
        return true;
    }
    const char first = bytes::lower(inside.empty() ? ' ' : inside[0]);
    if (first == 'h' || first == 'm' || first == 's') {
        if (!std::all_of(inside.begin(), inside.end(), [first](char c) { return bytes::lower(c) == first; })) {
            return bytes::same_letters(inside, "Magenta");
        }
        const Part part = first == 'h'   ? Part::elapsed_hours
                          : first == 'm' ? Part::elapsed_minutes
                                         : Part::elapsed_seconds;
        section.parts.push_back(part_of(part, {}, static_cast<int>(inside.size())));
        return true;
    }
    const std::size_t length = inside.find_first_not_of("<>=");
    if (length == 0 || length == std::string_view::npos || length > 2) {
        return true;
    }
    const std::string comparison(inside.substr(0, length));
    WrittenNumber bound = written_number(inside.substr(length));
    // LibreOffice reads a bound past the largest double as 0.
    if (bound.kind == WrittenKind::out_of_range) {
        bound = written_number("0");
    }
    if (bound.kind == WrittenKind::number && (comparison == "<" || comparison == "<=" || comparison == ">" ||
                                              comparison == ">=" || comparison == "=" || comparison == "<>")) {
        section.condition = Condition{.comparison = comparison, .bound = bound.value};
    }
    return true;
}

// A run of the same letter, whatever its case, from at.
std::size_t run_of(std::string_view code, std::size_t at)
{
    const char letter = bytes::lower(code[at]);
    std::size_t end = at;
    while (end < code.size() && bytes::lower(code[end]) == letter) {
        ++end;
    }
    return end - at;
}

bool starts_with_letters(std::string_view code, std::size_t at, std::string_view word)
{
    return code.size() - at >= word.size() && bytes::same_letters(code.substr(at, word.size()), word);
}

bool is_time_part(Part part) { return part >= Part::year; }

// m and mm are minutes after an hour or before a second, and otherwise the
// month; a date's digits and points are its fraction of a second or text.
void settle_date_parts(FormatSection& section)
{
    std::vector<FormatPart>& parts = section.parts;
    // The time part nearest after each part, found in one pass from the end.
    std::vector<Part> next_time(parts.size() + 1, Part::literal);
    for (std::size_t at = parts.size(); at-- > 0;) {
        next_time[at] = is_time_part(parts[at].part) ? parts[at].part : next_time[at + 1];
    }
    Part previous_time = Part::literal;
    for (std::size_t at = 0; at < parts.size(); ++at) {
        const Part before = previous_time;
        if (is_time_part(parts[at].part)) {
            previous_time = parts[at].part;
        }
        if (parts[at].part != Part::month || parts[at].count > 2) {
            continue;
        }
        const Part after = next_time[at + 1];
        const bool after_hour = before == Part::hour || before == Part::elapsed_hours;
        const bool before_second = after == Part::second || after == Part::elapsed_seconds;
        if (after_hour || before_second) {
            parts[at].part = Part::minute;
            previous_time = Part::minute;
        }
    }
    std::vector<FormatPart> settled;
    for (std::size_t at = 0; at < parts.size(); ++at) {
        FormatPart& part = parts[at];
        const bool after_second =
            !settled.empty() && (settled.back().part == Part::second || settled.back().part == Part::elapsed_seconds);
        if (part.part == Part::slash) {
            settled.push_back(part_of(Part::date_separator));
        } else if (part.part == Part::point && after_second && at + 1 < parts.size() && parts[at + 1].text == "0") {
            FormatPart fraction{.part = Part::second_fraction, .text = {}, .count = 0};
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
// the last digit scales; any other is text. Each comma is settled by where
// the first digit and the last ones of the whole part and of the mantissa
// are, found once.
void settle_commas(FormatSection& section)
{
    std::vector<FormatPart>& parts = section.parts;
    const std::size_t size = parts.size();
    std::size_t mantissa_end = size;
    std::size_t point = size;
    const auto first_digit = static_cast<std::size_t>(
        std::find_if(parts.begin(), parts.end(), [](const FormatPart& p) { return p.part == Part::digit; }) -
        parts.begin());
    std::size_t last_digit_in_whole = size;  // size: none
    std::size_t last_digit_in_mantissa = size;
    for (std::size_t at = 0; at < size; ++at) {
        const Part part = parts[at].part;
        if (part == Part::exponent || part == Part::slash) {
            mantissa_end = at;
            break;
        }
        if (part == Part::point && point == size) {
            point = at;
        } else if (part == Part::digit) {
            last_digit_in_mantissa = at;
            last_digit_in_whole = point == size ? at : last_digit_in_whole;
        }
    }
    for (std::size_t at = 0; at < size; ++at) {
        FormatPart& part = parts[at];
        if (part.part != Part::thousands) {
            continue;
        }
        const bool digit_before = first_digit < at;
        const bool digit_after_in_whole = last_digit_in_whole != size && last_digit_in_whole > at;
        const bool digit_after = at < mantissa_end && last_digit_in_mantissa != size && last_digit_in_mantissa > at;
        if (digit_before && digit_after_in_whole) {
            continue;
        }
        if (digit_before && !digit_after && at < mantissa_end) {
            part.part = Part::scale;
        } else {
            part.part = Part::literal;
            part.text = ",";
        }
    }
}

// A run of one date or time letter as LibreOffice reads it: the longest
// part it knows (yyyy, mmmmm, dddd, hh, ss), then the rest of the run again;
// of a year, yy, and a y left alone is text (yyy shows 24y).
void add_date_run(FormatSection& section, Part part, std::string_view letters)
{
    std::size_t run = letters.size();
    const std::size_t longest = part == Part::year ? 4 : part == Part::month ? 5 : part == Part::day ? 4 : 2;
    while (run > 0) {
        std::size_t taken = std::min(run, longest);
        if (part == Part::year && taken == 3) {
            taken = 2;
        }
        if (part == Part::year && taken == 1) {
            add_literal(section, letters.substr(0, 1));
        } else {
            section.parts.push_back(part_of(part, {}, static_cast<int>(taken)));
        }
        run -= taken;
    }
}

// The section's parts; readable is cleared where LibreOffice does not read it.
FormatSection read_section(std::string_view code, bool& readable)
{
    FormatSection section;
    bool after_slash = false;
    bool point_read = false;
    for (std::size_t at = 0; at < code.size();) {
        const char c = code[at];
        const std::size_t end = piece_end(code, at);
        const char l = bytes::lower(c);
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
            add_literal(section, code.substr(at + 1, end - at - (code[end - 1] == '"' && end - at > 1 ? 2 : 1)));
        } else if (c == '\\') {
            add_literal(section, code.substr(at + 1, end - at - 1));
        } else if (c == '_') {
            add_literal(section, end > at + 1 ? " " : "");
        } else if (c == '*') {
            // A fill repeats its character to the cell's width: none in a list.
        } else if (c == '[') {
            readable =
                read_bracket(section, code.substr(at + 1, end - at - (code[end - 1] == ']' ? 2 : 1))) && readable;
        } else if (c == '0' || c == '#' || c == '?') {
            section.parts.push_back(part_of(Part::digit, std::string(1, c)));
        } else if (c == '.') {
            if (!point_read) {
                section.parts.push_back(part_of(Part::point));
                point_read = true;
            } else {
                add_literal(section, ".");
            }
        } else if (c == ',') {
            section.parts.push_back(part_of(Part::thousands));
        } else if (c == '%') {
            section.parts.push_back(part_of(Part::percent));
        } else if (l == 'e' && at + 1 < code.size() && (code[at + 1] == '+' || code[at + 1] == '-')) {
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
            add_date_run(section, part, code.substr(at, run));
            next = at + run;
        } else {
            add_literal(section, code.substr(at, end - at));
        }
        at = next;
    }
    section.date = std::any_of(section.parts.begin(), section.parts.end(),
                               [](const FormatPart& p) { return is_time_part(p.part); });
    if (section.date) {
        settle_date_parts(section);
    } else {
        settle_commas(section);
    }
    return section;
}

// The most placeholders of a fraction's denominator that LibreOffice reads.
constexpr int most_denominator_places = 8;

// Whether LibreOffice reads the last of the sections read so far: a
// condition only in the first section, or in the second after one in the
// first; no fraction with an exponent, nor an exponent with no placeholder
// before it; a denominator of no more than most_denominator_places placeholders.
bool section_read(const std::vector<FormatSection>& sections)
{
    const std::size_t index = sections.size() - 1;
    const FormatSection& section = sections.back();
    if (section.condition && index > 0 && (index > 1 || !sections.front().condition)) {
        return false;
    }
    bool digit_before = false;
    bool bar = false;
    bool exponent = false;
    bool bare_exponent = false;
    int denominator_places = 0;
    for (const FormatPart& part : section.parts) {
        bar = bar || (part.part == Part::slash && digit_before);
        exponent = exponent || part.part == Part::exponent;
        bare_exponent = bare_exponent || (part.part == Part::exponent && !digit_before);
        digit_before = digit_before || part.part == Part::digit;
        denominator_places += bar && part.part == Part::digit ? 1 : 0;
    }
    return !(bar && exponent) && !bare_exponent && denominator_places <= most_denominator_places;
}

}  // namespace

bool condition_holds(const Condition& condition, const Decimal& value)
{
    const int order = compared(value, condition.bound);
    const std::string& c = condition.comparison;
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
    if (code.size() > longest_format_code) {
        return sections;
    }
    bool readable = true;
    for (const std::string_view section_code : section_codes(code)) {
        sections.push_back(read_section(section_code, readable));
        readable = readable && section_read(sections);
    }
    if (!readable) {
        // LibreOffice shows a code it cannot read as General.
        FormatSection general;
        general.parts.push_back(part_of(Part::general));
        sections.clear();
        sections.push_back(std::move(general));
    }
    // A locale tag is the whole code's, in whichever section it stands.
    const auto tagged = std::find_if(sections.begin(), sections.end(),
                                     [](const FormatSection& section) { return section.locale != 0; });
    if (tagged != sections.end()) {
        const std::uint32_t locale = tagged->locale;
        for (FormatSection& section : sections) {
            section.locale = locale;
        }
    }
    return sections;
}

}  // namespace formats
