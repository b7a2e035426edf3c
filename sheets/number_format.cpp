#include "sheets/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

#include "sheets/date_parts.h"
#include "sheets/format_locale.h"

namespace {

// The significant digits the sheet programs keep of a number.
constexpr int shown_digits = 15;

Decimal magnitude(Decimal value)
{
    value.negative = false;
    return value;
}

// Digits placed in a run of placeholders from the right, the first
// placeholder taking those left over: 0 shows a zero where no digit is, ?
// a blank, # nothing; thousands separated where asked.
// A number's text with the locale's decimal point: General's, whose only point is its decimal.
std::string localized(std::string text, const FormatLocale& locale)
{
    const std::size_t point = text.find('.');
    return point == std::string::npos ? text : text.replace(point, 1, locale.decimal);
}

struct WholePlaces {
    std::string digits;
    int places = 0;
    bool thousands = false;
    int placed = 0;                    // placeholders filled so far
    std::string_view separator = ",";  // between thousands, the locale's
};

void place_whole(std::string& out, WholePlaces& whole, char placeholder)
{
    const int size = static_cast<int>(whole.digits.size());
    const int from_right = whole.places - 1 - whole.placed;
    const auto put = [&](char c, int index) {
        out += c;
        if (whole.thousands && index > 0 && index % 3 == 0) {
            out += whole.separator;
        }
    };
    if (whole.placed == 0) {
        for (int index = size - 1; index > std::max(from_right, -1); --index) {
            put(whole.digits[static_cast<std::size_t>(size - 1 - index)], index);
        }
    }
    if (from_right >= 0 && from_right < size) {
        put(whole.digits[static_cast<std::size_t>(size - 1 - from_right)], from_right);
    } else if (placeholder == '0') {
        put('0', from_right);
    } else if (placeholder == '?') {
        out += ' ';
    }
    ++whole.placed;
}

struct Counts {
    int whole = 0;     // placeholders before the point (or the numerator)
    int fraction = 0;  // after the point
    int exponent = 0;  // after E+
    int numerator = 0;
    int denominator = 0;  // placeholders; 0 with a fixed denominator
    bool hash_in_whole = false;
    bool thousands = false;
    int scale = 0;  // commas after the last digit
    int percents = 0;
    bool fraction_bar = false;
};

Counts counted(const FormatSection& section)
{
    Counts counts;
    const auto& parts = section.parts;
    const auto bar =
        std::find_if(parts.begin(), parts.end(), [](const FormatPart& p) { return p.part == Part::slash; });
    const bool any_before_bar =
        std::any_of(parts.begin(), bar, [](const FormatPart& p) { return p.part == Part::digit; });
    counts.fraction_bar = bar != parts.end() && any_before_bar;
    // The numerator is the run of placeholders just before the bar.
    auto numerator = bar;
    while (counts.fraction_bar && numerator != parts.begin() && (numerator - 1)->part == Part::digit) {
        --numerator;
    }
    enum { whole, fraction, exponent, denominator } stage = whole;
    for (auto at = parts.begin(); at != parts.end(); ++at) {
        switch (at->part) {
            case Part::digit:
                if (counts.fraction_bar && at >= numerator && at < bar) {
                    ++counts.numerator;
                } else if (stage == whole) {
                    ++counts.whole;
                    counts.hash_in_whole = counts.hash_in_whole || at->text == "#";
                } else {
                    ++(stage == fraction ? counts.fraction : stage == exponent ? counts.exponent : counts.denominator);
                }
                break;
            case Part::point:
                stage = stage == whole && !counts.fraction_bar ? fraction : stage;
                break;
            case Part::exponent:
                stage = counts.fraction_bar ? stage : exponent;
                break;
            case Part::slash:
                stage = counts.fraction_bar ? denominator : stage;
                break;
            case Part::thousands:
                counts.thousands = true;
                break;
            case Part::scale:
                ++counts.scale;
                break;
            case Part::percent:
                ++counts.percents;
                break;
            default:
                break;
        }
    }
    return counts;
}

// a × b + c, or nullopt where it passes what 64 bits hold.
std::optional<std::int64_t> product_sum(std::int64_t a, std::int64_t b, std::int64_t c)
{
    std::int64_t product = 0;
    std::int64_t sum = 0;
    if (__builtin_mul_overflow(a, b, &product) || __builtin_add_overflow(product, c, &sum)) {
        return std::nullopt;
    }
    return sum;
}

// The fraction nearest to value whose denominator is at most most: the
// continued fraction's last convergent within it, or the half-step after;
// a convergent past what 64 bits hold ends the search at the one before.
std::pair<std::int64_t, std::int64_t> nearest_fraction(double value, const Counts& counts)
{
    // A denominator of as many digits as its placeholders, nine at most.
    std::int64_t most = 1;
    for (int i = 0; i < std::min(counts.denominator, 9); ++i) {
        most *= 10;
    }
    most = std::max<std::int64_t>(1, most - 1);
    std::int64_t p0 = 0;
    std::int64_t q0 = 1;
    std::int64_t p1 = 1;
    std::int64_t q1 = 0;
    double rest = value;
    for (int step = 0; step < 64; ++step) {
        const double whole = std::floor(rest);
        if (whole > 1e15) {
            break;
        }
        const auto a = static_cast<std::int64_t>(whole);
        const std::optional<std::int64_t> q2 = product_sum(a, q1, q0);
        if (q2 && *q2 > most) {
            const std::int64_t k = q1 == 0 ? 0 : (most - q0) / q1;
            const std::optional<std::int64_t> pk = product_sum(k, p1, p0);
            const std::int64_t qk = k * q1 + q0;
            if (pk &&
                (q1 == 0 || (qk > 0 && std::fabs(value - static_cast<double>(*pk) / static_cast<double>(qk)) <
                                           std::fabs(value - static_cast<double>(p1) / static_cast<double>(q1))))) {
                p1 = *pk;
                q1 = qk;
            }
            break;
        }
        const std::optional<std::int64_t> p2 = product_sum(a, p1, p0);
        if (!q2 || !p2) {
            break;
        }
        p0 = p1;
        q0 = q1;
        p1 = *p2;
        q1 = *q2;
        const double left = rest - whole;
        if (left < 1e-12) {
            break;
        }
        rest = 1 / left;
    }
    if (q1 <= 0) {
        return {0, 1};
    }
    return {p1, q1};
}

std::string digits_of(std::int64_t value)
{
    std::string digits;
    for (; value > 0; value /= 10) {
        digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
    }
    return digits;
}

// The largest whole part a fraction shows; LibreOffice shows #FMT past it.
const Decimal largest_fraction_whole{.negative = false, .digits = "4294967295", .exponent = 10};

// The value shown by a section of digits: a fixed point, an exponent or a
// fraction; nullopt for a fraction too large to show. zero tells whether
// all it shows is zero, so that no minus goes before it.
std::optional<std::string> shown_digits_of(const FormatSection& section, const Decimal& value, bool& zero)
{
    const Counts counts = counted(section);
    Decimal scaled = shifted(magnitude(value), 2 * counts.percents - 3 * counts.scale);
    const FormatLocale& locale = format_locale(section.locale);
    WholePlaces whole{.digits = {},
                      .places = counts.whole,
                      .thousands = counts.thousands,
                      .placed = 0,
                      .separator = locale.thousands};
    WholePlaces exponent{.digits = {}, .places = counts.exponent, .thousands = false, .placed = 0};
    WholePlaces numerator{.digits = {}, .places = counts.numerator, .thousands = false, .placed = 0};
    std::string fraction;
    std::string denominator;
    std::string out;
    int power = 0;
    bool fraction_zero = false;  // a fraction of zero, shown as blanks
    if (counts.fraction_bar) {
        if (compared(truncated(scaled, 0), largest_fraction_whole) > 0) {
            return std::nullopt;
        }
        const bool has_whole = counts.whole > 0;
        Decimal part = has_whole ? fraction_part(scaled) : scaled;
        Decimal whole_part_value = has_whole ? truncated(scaled, 0) : Decimal{};
        const auto fixed = std::find_if(section.parts.begin(), section.parts.end(),
                                        [](const FormatPart& p) { return p.part == Part::denominator; });
        std::int64_t top = 0;
        std::int64_t bottom = 1;
        if (fixed != section.parts.end()) {
            const WrittenNumber written = written_number(fixed->text.substr(0, 9));
            bottom = std::max<std::int64_t>(1, whole_part(written.value).value_or(1));
            // The numerator nearest, the smaller of two as near, as LibreOffice takes it.
            const Decimal product = multiplied(part, static_cast<std::uint32_t>(bottom));
            const std::optional<std::int64_t> below = whole_part(truncated(product, 0));
            if (!below) {
                return std::nullopt;
            }
            const Decimal half{.negative = false, .digits = "5", .exponent = 0};
            top = *below + (compared(fraction_part(product), half) > 0 ? 1 : 0);
        } else {
            std::tie(top, bottom) = nearest_fraction(approximate(part), counts);
        }
        if (has_whole && top == bottom) {
            whole_part_value = rounded(scaled, 0);
            top = 0;
        }
        whole.digits = integer_digits(whole_part_value);
        numerator.digits = top == 0 ? "0" : digits_of(top);
        denominator = digits_of(bottom);
        // Zeros fill a denominator's places from the left (0/00 shows 1/02).
        const auto bar = std::find_if(section.parts.begin(), section.parts.end(),
                                      [](const FormatPart& p) { return p.part == Part::slash; });
        const bool zero_places = std::all_of(
            bar, section.parts.end(), [](const FormatPart& p) { return p.part != Part::digit || p.text == "0"; });
        if (zero_places && static_cast<int>(denominator.size()) < counts.denominator) {
            denominator.insert(0, static_cast<std::size_t>(counts.denominator) - denominator.size(), '0');
        }
        fraction_zero = has_whole && top == 0;
        if (fraction_zero && whole.digits.empty()) {
            whole.digits = "0";
        }
        zero = whole.digits == "0" || (whole.digits.empty() && top == 0);
    } else if (counts.exponent > 0 || std::any_of(section.parts.begin(), section.parts.end(),
                                                  [](const FormatPart& p) { return p.part == Part::exponent; })) {
        const int places = std::max(counts.whole, 1);
        const bool engineering = counts.hash_in_whole && counts.whole > 1;
        Decimal mantissa;
        if (!is_zero(scaled)) {
            const int magnitude_power = scaled.exponent - 1;
            const auto floor_div = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
            power = engineering ? floor_div(magnitude_power, counts.whole) * counts.whole
                                : magnitude_power - (counts.whole - 1);
            mantissa = rounded(shifted(scaled, -power), counts.fraction);
            if (static_cast<int>(integer_digits(mantissa).size()) > places) {
                power += engineering ? counts.whole : 1;
                mantissa = rounded(shifted(scaled, -power), counts.fraction);
            }
        }
        whole.digits = integer_digits(mantissa);
        fraction = fraction_digits(mantissa, counts.fraction);
        exponent.digits = digits_of(power < 0 ? -power : power);
        zero = is_zero(mantissa);
    } else {
        const Decimal shown = rounded(scaled, counts.fraction);
        whole.digits = integer_digits(shown);
        fraction = fraction_digits(shown, counts.fraction);
        zero = is_zero(shown);
        // Without a placeholder before the point, the whole part's digits
        // begin the text (.00 shows 12.5 as 12.50), as LibreOffice shows them.
        if (counts.whole == 0 && counts.fraction > 0) {
            place_whole(out, whole, '#');
        }
    }
    enum { in_whole, in_fraction, in_exponent, in_numerator, in_denominator } stage = in_whole;
    int fraction_at = 0;
    int denominator_at = 0;
    std::vector<char> after_point;
    {
        bool past_point = false;
        for (const FormatPart& p : section.parts) {
            if (p.part == Part::point && !counts.fraction_bar) {
                past_point = true;
            } else if (p.part == Part::exponent) {
                break;
            } else if (p.part == Part::digit && past_point) {
                after_point.push_back(p.text[0]);
            }
        }
    }
    // Trailing zeros after the point are dropped under # and blank under ?.
    std::vector<bool> dropped(after_point.size(), false);
    for (std::size_t i = after_point.size(); i-- > 0;) {
        if (after_point[i] == '0' || fraction[i] != '0') {
            break;
        }
        dropped[i] = true;
    }
    // The point is shown only before a place that shows something.
    bool point_shown = false;
    for (std::size_t i = 0; i < after_point.size(); ++i) {
        point_shown = point_shown || !dropped[i] || after_point[i] == '?';
    }
    const std::size_t numerator_start = [&] {
        std::size_t at = 0;
        const auto bar = std::find_if(section.parts.begin(), section.parts.end(),
                                      [](const FormatPart& p) { return p.part == Part::slash; });
        auto start = bar;
        while (counts.fraction_bar && start != section.parts.begin() && (start - 1)->part == Part::digit) {
            --start;
        }
        at = static_cast<std::size_t>(start - section.parts.begin());
        return at;
    }();
    for (std::size_t index = 0; index < section.parts.size(); ++index) {
        const FormatPart& p = section.parts[index];
        if (counts.fraction_bar && index == numerator_start) {
            stage = in_numerator;
        }
        const bool blank = fraction_zero && stage != in_whole;
        if (blank) {
            const std::size_t size = p.part == Part::literal || p.part == Part::denominator ? p.text.size()
                                     : p.part == Part::digit || p.part == Part::slash       ? 1
                                                                                            : 0;
            out.append(size, ' ');
            continue;
        }
        switch (p.part) {
            case Part::literal:
                out += p.text;
                break;
            case Part::digit:
                if (stage == in_whole) {
                    place_whole(out, whole, p.text[0]);
                } else if (stage == in_fraction) {
                    const auto i = static_cast<std::size_t>(fraction_at++);
                    if (!dropped[i]) {
                        out += fraction[i];
                    } else if (after_point[i] == '?') {
                        out += ' ';
                    }
                } else if (stage == in_exponent) {
                    place_whole(out, exponent, p.text[0]);
                } else if (stage == in_numerator) {
                    place_whole(out, numerator, p.text[0]);
                } else {
                    const auto i = static_cast<std::size_t>(denominator_at++);
                    out += i < denominator.size() ? std::string(1, denominator[i]) : p.text == "?" ? " " : "";
                    if (denominator_at == counts.denominator && denominator.size() > i + 1) {
                        out += denominator.substr(i + 1);
                    }
                }
                break;
            case Part::point:
                if (stage == in_whole && !counts.fraction_bar) {
                    stage = in_fraction;
                    out += point_shown ? locale.decimal : "";
                } else {
                    out += locale.decimal;
                }
                break;
            case Part::exponent:
                stage = in_exponent;
                out += p.text[0];
                out += power < 0 ? "-" : p.text[1] == '+' ? "+" : "";
                break;
            case Part::slash:
                stage = in_denominator;
                out += '/';
                break;
            case Part::denominator:
                out += denominator;
                break;
            case Part::percent:
                out += '%';
                break;
            case Part::general:
                out += localized(general_text(magnitude(value)), locale);
                break;
            default:
                break;
        }
    }
    return out;
}

// How many of the sections are for numbers (at most three), and which is for text, if any.
struct Sections {
    std::size_t numbers = 0;
    std::optional<std::size_t> text;
};

Sections sections_of(const std::vector<FormatSection>& all)
{
    Sections sections;
    const std::size_t count = all.size();
    if (count == 4 || (count > 0 && all.back().text)) {
        sections.text = count - 1;
    }
    sections.numbers = sections.text ? count - 1 : count;
    return sections;
}

// The conditions the first two sections are chosen by, as LibreOffice
// takes them: a second section is for what the first's condition leaves
// (> 0 unless it has one, and >= 0 where no third section is), a third for
// what the second's leaves (< 0 unless it has one).
struct Choice {
    std::optional<Condition> first;
    std::optional<Condition> second;
};

Choice choice_of(const std::vector<FormatSection>& all, std::size_t numbers)
{
    const Decimal zero{};
    Choice choice;
    if (numbers > 0) {
        choice.first = all[0].condition;
    }
    if (numbers > 1) {
        choice.second = all[1].condition;
        if (!choice.first) {
            choice.first = Condition{.comparison = ">", .bound = zero};
        }
    }
    if (numbers > 2 && !choice.second) {
        choice.second = Condition{.comparison = "<", .bound = zero};
    }
    if (numbers < 3 && choice.first && choice.first->comparison == ">" && is_zero(choice.first->bound) &&
        !choice.second) {
        choice.first->comparison = ">=";
    }
    return choice;
}

// Whether the first section is for the numbers below zero, and shows them
// without their minus: its condition < 0 or <= 0, the second's none or above.
bool first_for_negatives(const Choice& choice)
{
    if (!choice.first || !is_zero(choice.first->bound) || (choice.second && !is_zero(choice.second->bound))) {
        return false;
    }
    const std::string& first = choice.first->comparison;
    const std::string second = choice.second ? choice.second->comparison : "";
    return (first == "<" && (second.empty() || second == ">" || second == "=" || second == ">=")) ||
           (first == "<=" && (second.empty() || second == ">"));
}

}  // namespace

std::string_view builtin_format_code(std::size_t id)
{
    // ECMA-376 Part 1, 18.8.30, as Excel shows them in US English (14 and 22
    // with four-digit years, 47 with its colon); the ids of East Asian dates
    // and times are shown as the US date and time.
    switch (id) {
        case 1:
            return "0";
        case 2:
            return "0.00";
        case 3:
            return "#,##0";
        case 4:
            return "#,##0.00";
        case 5:
            return "$#,##0_);($#,##0)";
        case 6:
            return "$#,##0_);[Red]($#,##0)";
        case 7:
            return "$#,##0.00_);($#,##0.00)";
        case 8:
            return "$#,##0.00_);[Red]($#,##0.00)";
        case 9:
            return "0%";
        case 10:
            return "0.00%";
        case 11:
            return "0.00E+00";
        case 12:
            return "# ?/?";
        case 13:
            return "# ?\?/?\?";
        case 14:
            return "m/d/yyyy";
        case 15:
            return "d-mmm-yy";
        case 16:
            return "d-mmm";
        case 17:
            return "mmm-yy";
        case 18:
            return "h:mm AM/PM";
        case 19:
            return "h:mm:ss AM/PM";
        case 20:
            return "h:mm";
        case 21:
            return "h:mm:ss";
        case 22:
            return "m/d/yyyy h:mm";
        case 27:
        case 28:
        case 29:
        case 30:
        case 31:
        case 36:
        case 50:
        case 51:
        case 52:
        case 53:
        case 54:
        case 57:
        case 58:
            return "m/d/yyyy";
        case 32:
        case 33:
        case 34:
        case 35:
        case 55:
        case 56:
            return "h:mm:ss";
        case 37:
            return "#,##0_);(#,##0)";
        case 38:
            return "#,##0_);[Red](#,##0)";
        case 39:
            return "#,##0.00_);(#,##0.00)";
        case 40:
            return "#,##0.00_);[Red](#,##0.00)";
        case 41:
            return "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)";
        case 42:
            return "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)";
        case 43:
            return "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"?\?_);_(@_)";
        case 44:
            return "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"?\?_);_(@_)";
        case 45:
            return "mm:ss";
        case 46:
            return "[h]:mm:ss";
        case 47:
            return "mm:ss.0";
        case 48:
            return "##0.0E+0";
        case 49:
            return "@";
        default:
            return "General";
    }
}

std::string general_text(const Decimal& value)
{
    if (is_zero(value)) {
        return "0";
    }
    const std::string sign = value.negative ? "-" : "";
    const Decimal size = magnitude(value);
    // Whole numbers that a double holds exactly are shown whole, all their digits.
    const Decimal exact_whole{.negative = false, .digits = "9007199254740992", .exponent = 16};
    if (static_cast<int>(size.digits.size()) <= size.exponent && compared(size, exact_whole) < 0) {
        return sign + integer_digits(size);
    }
    const int power = size.exponent - 1;
    // Where the digits shown would round past the largest double, LibreOffice shows all the value's.
    const Decimal largest_double{.negative = false, .digits = "17976931348623157", .exponent = 309};
    const Decimal rounded_shown = rounded_to_significant(size, shown_digits);
    const Decimal shown = compared(rounded_shown, largest_double) > 0 ? size : rounded_shown;
    if (power > -10 && power < 15) {
        std::string whole = integer_digits(shown);
        const int after = std::max(0, static_cast<int>(shown.digits.size()) - shown.exponent);
        const std::string fraction = fraction_digits(shown, after);
        return sign + (whole.empty() ? "0" : whole) + (fraction.empty() ? "" : "." + fraction);
    }
    const int shown_power = shown.exponent - 1;
    std::string exponent = digits_of(shown_power < 0 ? -shown_power : shown_power);
    // LibreOffice writes at least three digits of a power above 1 and two below.
    const std::size_t width = shown_power < 0 ? 2 : 3;
    exponent.insert(0, width - std::min(width, exponent.size()), '0');
    return sign + shown.digits.substr(0, 1) + (shown.digits.size() > 1 ? "." + shown.digits.substr(1) : "") + "E" +
           (shown_power < 0 ? "-" : "+") + exponent;
}

std::optional<std::string> shown_number(const std::vector<FormatSection>& code, const Decimal& value, DateSystem system)
{
    const Sections sections = sections_of(code);
    if (code.empty()) {
        return std::nullopt;
    }
    if (sections.numbers == 0) {
        return localized(general_text(value), format_locale(code.front().locale));
    }
    const Choice choice = choice_of(code, sections.numbers);
    const std::size_t chosen = !choice.first || condition_holds(*choice.first, value)     ? 0
                               : !choice.second || condition_holds(*choice.second, value) ? 1
                                                                                          : 2;
    // Only the first section shows a minus, and not where it is for the numbers below zero.
    const bool minus = value.negative && !is_zero(value) && chosen == 0 && !first_for_negatives(choice);
    if (chosen >= sections.numbers) {
        // A section the code lacks shows the number as General does.
        return localized(general_text(magnitude(value)), format_locale(code.front().locale));
    }
    const FormatSection& section = code[chosen];
    if (section.date) {
        // Below 0, a date before day 0; in a section for the numbers below 0, their size.
        return shown_date(section, minus ? value : magnitude(value), system);
    }
    bool shown_zero = false;
    const std::optional<std::string> shown = shown_digits_of(section, value, shown_zero);
    if (!shown) {
        return std::nullopt;
    }
    const bool general = std::any_of(section.parts.begin(), section.parts.end(),
                                     [](const FormatPart& p) { return p.part == Part::general; });
    return (minus && (general || !shown_zero) ? "-" : "") + *shown;
}

std::optional<std::string> shown_truth(const std::vector<FormatSection>& code, const Decimal& value, DateSystem system)
{
    const bool general = code.size() == 1 && code.front().parts.size() == 1 &&
                         code.front().parts.front().part == Part::general && !code.front().condition;
    if (!general) {
        return shown_number(code, value, system);
    }
    const LanguageWords& words = *format_locale(code.front().locale).words;
    return std::string(is_zero(value) ? words.false_word : words.true_word);
}

bool shows_text_as_is(const std::vector<FormatSection>& code) { return !sections_of(code).text; }

std::string shown_text(const std::vector<FormatSection>& code, const std::string& text)
{
    const Sections sections = sections_of(code);
    if (!sections.text) {
        return text;
    }
    std::string shown;
    for (const FormatPart& part : code[*sections.text].parts) {
        if (part.part == Part::literal) {
            shown += part.text;
        } else if (part.part == Part::text || part.part == Part::general) {
            // General in a text section shows the text as @ does.
            shown += text;
        }
    }
    return shown;
}
