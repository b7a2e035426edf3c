#include "formats/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

#include "formats/date_parts.h"
#include "formats/format_locale.h"

namespace formats {

namespace {

// The significant digits the sheet programs keep of a number.
constexpr int shown_digits = 15;

Decimal magnitude(Decimal value)
{
    value.negative = false;
    return value;
}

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

// Digits placed in a run of placeholders from the right, the first
// placeholder taking those left over: 0 shows a zero where no digit is, ?
// a blank, # nothing; thousands separated where asked.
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

using PartAt = std::vector<FormatPart>::const_iterator;

// The first slash of the parts: a fraction's bar where a placeholder is before it.
PartAt first_slash(const std::vector<FormatPart>& parts)
{
    return std::find_if(parts.begin(), parts.end(), [](const FormatPart& p) { return p.part == Part::slash; });
}

// Where a fraction's numerator begins: the run of placeholders just before
// its bar; the bar itself where the parts show no fraction.
PartAt numerator_begin(const std::vector<FormatPart>& parts, PartAt bar, bool fraction_bar)
{
    while (fraction_bar && bar != parts.begin() && (bar - 1)->part == Part::digit) {
        --bar;
    }
    return bar;
}

Counts counted(const FormatSection& section)
{
    Counts counts;
    const auto& parts = section.parts;
    const auto bar = first_slash(parts);
    const bool any_before_bar =
        std::any_of(parts.begin(), bar, [](const FormatPart& p) { return p.part == Part::digit; });
    counts.fraction_bar = bar != parts.end() && any_before_bar;
    const auto numerator = numerator_begin(parts, bar, counts.fraction_bar);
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

// The digits a section of digits shows, found before they are placed: the
// runs of placeholders' digits (the whole part's, the exponent's, a
// fraction's numerator), and the fraction's and the denominator's.
struct ShownDigits {
    WholePlaces whole;
    WholePlaces exponent;
    WholePlaces numerator;
    std::string fraction;  // after the point
    std::string denominator;
    int power = 0;               // the exponent's
    bool fraction_zero = false;  // a fraction of zero, shown as blanks
    bool whole_leads = false;    // the whole part's digits begin the text, no placeholder before the point
    bool zero = false;           // all it shows is zero, so that no minus goes before it
};

// The runs of placeholders as counted, no digit in them yet.
ShownDigits empty_runs(const Counts& counts, const FormatLocale& locale)
{
    return {.whole = {.digits = {},
                      .places = counts.whole,
                      .thousands = counts.thousands,
                      .placed = 0,
                      .separator = locale.thousands},
            .exponent = {.digits = {}, .places = counts.exponent, .thousands = false, .placed = 0},
            .numerator = {.digits = {}, .places = counts.numerator, .thousands = false, .placed = 0},
            .fraction = {},
            .denominator = {}};
}

// The numerator nearest to part over a fixed denominator (its first nine
// digits), the smaller of two as near, as LibreOffice takes it; nullopt
// where it passes what 64 bits hold.
std::optional<std::pair<std::int64_t, std::int64_t>> over_fixed_denominator(const Decimal& part,
                                                                            std::string_view denominator)
{
    const WrittenNumber written = written_number(denominator.substr(0, 9));
    const std::int64_t bottom = std::max<std::int64_t>(1, whole_part(written.value).value_or(1));
    const Decimal product = multiplied(part, static_cast<std::uint32_t>(bottom));
    const std::optional<std::int64_t> below = whole_part(truncated(product, 0));
    if (!below) {
        return std::nullopt;
    }
    const Decimal half{.negative = false, .digits = "5", .exponent = 0};
    return std::pair{*below + (compared(fraction_part(product), half) > 0 ? 1 : 0), bottom};
}

// Zeros fill a denominator's places from the left where every placeholder
// after the bar is 0 (0/00 shows 1/02).
std::string zero_filled(std::string denominator, const FormatSection& section, const Counts& counts)
{
    const bool zero_places = std::all_of(first_slash(section.parts), section.parts.end(),
                                         [](const FormatPart& p) { return p.part != Part::digit || p.text == "0"; });
    if (zero_places && static_cast<int>(denominator.size()) < counts.denominator) {
        denominator.insert(0, static_cast<std::size_t>(counts.denominator) - denominator.size(), '0');
    }
    return denominator;
}

// The digits of a fraction, after its whole part where it has placeholders
// for one; nullopt for a fraction too large to show.
std::optional<ShownDigits> fraction_shown(const FormatSection& section, const Counts& counts, const Decimal& scaled,
                                          const FormatLocale& locale)
{
    if (compared(truncated(scaled, 0), largest_fraction_whole) > 0) {
        return std::nullopt;
    }
    const bool has_whole = counts.whole > 0;
    const Decimal part = has_whole ? fraction_part(scaled) : scaled;
    Decimal whole_part_value = has_whole ? truncated(scaled, 0) : Decimal{};
    const auto fixed = std::find_if(section.parts.begin(), section.parts.end(),
                                    [](const FormatPart& p) { return p.part == Part::denominator; });
    std::int64_t top = 0;
    std::int64_t bottom = 1;
    if (fixed != section.parts.end()) {
        const auto over = over_fixed_denominator(part, fixed->text);
        if (!over) {
            return std::nullopt;
        }
        std::tie(top, bottom) = *over;
    } else {
        std::tie(top, bottom) = nearest_fraction(approximate(part), counts);
    }
    if (has_whole && top == bottom) {
        whole_part_value = rounded(scaled, 0);
        top = 0;
    }
    ShownDigits shown = empty_runs(counts, locale);
    shown.whole.digits = integer_digits(whole_part_value);
    shown.numerator.digits = top == 0 ? "0" : digits_of(top);
    shown.denominator = zero_filled(digits_of(bottom), section, counts);
    shown.fraction_zero = has_whole && top == 0;
    if (shown.fraction_zero && shown.whole.digits.empty()) {
        shown.whole.digits = "0";
    }
    shown.zero = shown.whole.digits == "0" || (shown.whole.digits.empty() && top == 0);
    return shown;
}

// The digits of a number with an exponent: the mantissa's and the power's.
// Placeholders before the point led by # (more than one) show engineering
// form, the power a multiple of their count.
ShownDigits exponent_shown(const Counts& counts, const Decimal& scaled, const FormatLocale& locale)
{
    const int places = std::max(counts.whole, 1);
    const bool engineering = counts.hash_in_whole && counts.whole > 1;
    Decimal mantissa;
    int power = 0;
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
    ShownDigits shown = empty_runs(counts, locale);
    shown.whole.digits = integer_digits(mantissa);
    shown.fraction = fraction_digits(mantissa, counts.fraction);
    shown.exponent.digits = digits_of(power < 0 ? -power : power);
    shown.power = power;
    shown.zero = is_zero(mantissa);
    return shown;
}

// The digits of a number with a fixed point.
ShownDigits fixed_point_shown(const Counts& counts, const Decimal& scaled, const FormatLocale& locale)
{
    const Decimal rounded_value = rounded(scaled, counts.fraction);
    ShownDigits shown = empty_runs(counts, locale);
    shown.whole.digits = integer_digits(rounded_value);
    shown.fraction = fraction_digits(rounded_value, counts.fraction);
    shown.zero = is_zero(rounded_value);
    // Without a placeholder before the point, the whole part's digits
    // begin the text (.00 shows 12.5 as 12.50), as LibreOffice shows them.
    shown.whole_leads = counts.whole == 0 && counts.fraction > 0;
    return shown;
}

bool has_part(const FormatSection& section, Part part)
{
    return std::any_of(section.parts.begin(), section.parts.end(),
                       [part](const FormatPart& p) { return p.part == part; });
}

// The placeholders after the point (up to an exponent), and those of them
// that show no digit: the fraction's trailing zeros under # and ?, which
// ? shows as blanks. The point is shown only before a place that shows
// something.
struct AfterPoint {
    std::vector<char> placeholders;
    std::vector<bool> dropped;
    bool point_shown = false;
};

std::vector<char> placeholders_after_point(const FormatSection& section, const Counts& counts)
{
    std::vector<char> placeholders;
    bool past_point = false;
    for (const FormatPart& p : section.parts) {
        if (p.part == Part::point && !counts.fraction_bar) {
            past_point = true;
        } else if (p.part == Part::exponent) {
            break;
        } else if (p.part == Part::digit && past_point) {
            placeholders.push_back(p.text[0]);
        }
    }
    return placeholders;
}

AfterPoint after_point(const FormatSection& section, const Counts& counts, const std::string& fraction)
{
    AfterPoint after{.placeholders = placeholders_after_point(section, counts), .dropped = {}, .point_shown = false};
    after.dropped.assign(after.placeholders.size(), false);
    for (std::size_t i = after.placeholders.size(); i-- > 0;) {
        if (after.placeholders[i] == '0' || fraction[i] != '0') {
            break;
        }
        after.dropped[i] = true;
    }
    for (std::size_t i = 0; i < after.placeholders.size(); ++i) {
        after.point_shown = after.point_shown || !after.dropped[i] || after.placeholders[i] == '?';
    }
    return after;
}

// The run of placeholders the next digit placeholder fills.
enum class Stage { whole, fraction, exponent, numerator, denominator };

// A section's parts as they are placed in turn: the digits they show, and
// how far the placing is.
struct Placing {
    const Counts& counts;
    const FormatLocale& locale;
    ShownDigits shown;
    AfterPoint after;
    Stage stage = Stage::whole;
    int fraction_at = 0;
    int denominator_at = 0;
};

// A denominator's placeholder: its next digit, a blank under ? where none is
// left; the last placeholder takes the digits left over.
void place_denominator_digit(std::string& out, Placing& placing, const FormatPart& p)
{
    const std::string& denominator = placing.shown.denominator;
    const auto i = static_cast<std::size_t>(placing.denominator_at++);
    out += i < denominator.size() ? std::string(1, denominator[i]) : p.text == "?" ? " " : "";
    if (placing.denominator_at == placing.counts.denominator && denominator.size() > i + 1) {
        out += denominator.substr(i + 1);
    }
}

void place_digit(std::string& out, Placing& placing, const FormatPart& p)
{
    switch (placing.stage) {
        case Stage::whole:
            place_whole(out, placing.shown.whole, p.text[0]);
            break;
        case Stage::fraction: {
            const auto i = static_cast<std::size_t>(placing.fraction_at++);
            if (!placing.after.dropped[i]) {
                out += placing.shown.fraction[i];
            } else if (placing.after.placeholders[i] == '?') {
                out += ' ';
            }
            break;
        }
        case Stage::exponent:
            place_whole(out, placing.shown.exponent, p.text[0]);
            break;
        case Stage::numerator:
            place_whole(out, placing.shown.numerator, p.text[0]);
            break;
        case Stage::denominator:
            place_denominator_digit(out, placing, p);
            break;
    }
}

// The blanks a part after the whole part shows in place of a fraction of zero.
std::size_t blank_width(const FormatPart& p)
{
    return p.part == Part::literal || p.part == Part::denominator ? p.text.size()
           : p.part == Part::digit || p.part == Part::slash       ? 1
                                                                  : 0;
}

// One part placed: a digit in its run, a mark as the locale shows it; value
// is the number shown, for General in place.
void place_part(std::string& out, Placing& placing, const FormatPart& p, const Decimal& value)
{
    switch (p.part) {
        case Part::literal:
            out += p.text;
            break;
        case Part::digit:
            place_digit(out, placing, p);
            break;
        case Part::point:
            if (placing.stage == Stage::whole && !placing.counts.fraction_bar) {
                placing.stage = Stage::fraction;
                out += placing.after.point_shown ? placing.locale.decimal : "";
            } else {
                out += placing.locale.decimal;
            }
            break;
        case Part::exponent:
            placing.stage = Stage::exponent;
            out += p.text[0];
            out += placing.shown.power < 0 ? "-" : p.text[1] == '+' ? "+" : "";
            break;
        case Part::slash:
            placing.stage = Stage::denominator;
            out += '/';
            break;
        case Part::denominator:
            out += placing.shown.denominator;
            break;
        case Part::percent:
            out += '%';
            break;
        case Part::general:
            out += localized(general_text(magnitude(value)), placing.locale);
            break;
        default:
            break;
    }
}

// The section's parts in order, each showing its digits or itself.
std::string placed_parts(const FormatSection& section, Placing& placing, const Decimal& value)
{
    const auto numerator_start = static_cast<std::size_t>(
        numerator_begin(section.parts, first_slash(section.parts), placing.counts.fraction_bar) -
        section.parts.begin());
    std::string out;
    if (placing.shown.whole_leads) {
        place_whole(out, placing.shown.whole, '#');
    }
    for (std::size_t index = 0; index < section.parts.size(); ++index) {
        const FormatPart& p = section.parts[index];
        if (placing.counts.fraction_bar && index == numerator_start) {
            placing.stage = Stage::numerator;
        }
        if (placing.shown.fraction_zero && placing.stage != Stage::whole) {
            out.append(blank_width(p), ' ');
        } else {
            place_part(out, placing, p, value);
        }
    }
    return out;
}

// The value shown by a section of digits: a fixed point, an exponent or a
// fraction; nullopt for a fraction too large to show. zero tells whether
// all it shows is zero, so that no minus goes before it.
std::optional<std::string> shown_digits_of(const FormatSection& section, const Decimal& value, bool& zero)
{
    const Counts counts = counted(section);
    const Decimal scaled = shifted(magnitude(value), 2 * counts.percents - 3 * counts.scale);
    const FormatLocale& locale = format_locale(section.locale);
    std::optional<ShownDigits> shown;
    if (counts.fraction_bar) {
        shown = fraction_shown(section, counts, scaled, locale);
    } else if (counts.exponent > 0 || has_part(section, Part::exponent)) {
        shown = exponent_shown(counts, scaled, locale);
    } else {
        shown = fixed_point_shown(counts, scaled, locale);
    }
    if (!shown) {
        return std::nullopt;
    }
    zero = shown->zero;
    AfterPoint after = after_point(section, counts, shown->fraction);
    Placing placing{.counts = counts, .locale = locale, .shown = std::move(*shown), .after = std::move(after)};
    return placed_parts(section, placing, value);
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

struct BuiltinCode {
    std::size_t id;
    // cppcheck-suppress unusedStructMember ; read through builtin_format_code's find
    std::string_view code;
};
// The built-in formats by their ids, as Excel shows them in US English (14
// and 22 with four-digit years, 47 with its colon); the ids of East Asian
// dates and times are shown as the US date and time. Any other id is General.
// clang-format off
constexpr BuiltinCode builtin_codes[] = {
    {1, "0"},                             // number
    {2, "0.00"},                          // number, two places
    {3, "#,##0"},                         // thousands
    {4, "#,##0.00"},                      // thousands, two places
    {5, "$#,##0_);($#,##0)"},             // currency
    {6, "$#,##0_);[Red]($#,##0)"},        // currency, red below zero
    {7, "$#,##0.00_);($#,##0.00)"},       // currency, two places
    {8, "$#,##0.00_);[Red]($#,##0.00)"},  // currency, two places, red below zero
    {9, "0%"},                            // percent
    {10, "0.00%"},                        // percent, two places
    {11, "0.00E+00"},                     // scientific
    {12, "# ?/?"},                        // fraction, one digit
    {13, "# ?\?/?\?"},                    // fraction, two digits
    {14, "m/d/yyyy"},                     // date, four-digit year
    {15, "d-mmm-yy"},                     // date
    {16, "d-mmm"},                        // day and month
    {17, "mmm-yy"},                       // month and year
    {18, "h:mm AM/PM"},                   // time, 12 hours
    {19, "h:mm:ss AM/PM"},                // time with seconds, 12 hours
    {20, "h:mm"},                         // time
    {21, "h:mm:ss"},                      // time with seconds
    {22, "m/d/yyyy h:mm"},                // date and time, four-digit year
    {27, "m/d/yyyy"},                     // East Asian date, as the US date
    {28, "m/d/yyyy"},                     // East Asian date, as the US date
    {29, "m/d/yyyy"},                     // East Asian date, as the US date
    {30, "m/d/yyyy"},                     // East Asian date, as the US date
    {31, "m/d/yyyy"},                     // East Asian date, as the US date
    {32, "h:mm:ss"},                      // East Asian time, as the US time
    {33, "h:mm:ss"},                      // East Asian time, as the US time
    {34, "h:mm:ss"},                      // East Asian time, as the US time
    {35, "h:mm:ss"},                      // East Asian time, as the US time
    {36, "m/d/yyyy"},                     // East Asian date, as the US date
    {37, "#,##0_);(#,##0)"},              // accounting
    {38, "#,##0_);[Red](#,##0)"},         // accounting, red below zero
    {39, "#,##0.00_);(#,##0.00)"},        // accounting, two places
    {40, "#,##0.00_);[Red](#,##0.00)"},   // accounting, two places, red below zero
    {41, "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)"},  // accounting, aligned
    {42, "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)"},  // currency, aligned
    {43, "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"?\?_);_(@_)"},  // accounting, aligned, two places
    {44, "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"?\?_);_(@_)"},  // currency, aligned, two places
    {45, "mm:ss"},                        // minutes and seconds
    {46, "[h]:mm:ss"},                    // elapsed hours
    {47, "mm:ss.0"},                      // minutes and seconds, tenths, with its colon
    {48, "##0.0E+0"},                     // engineering
    {49, "@"},                            // text
    {50, "m/d/yyyy"},                     // East Asian date, as the US date
    {51, "m/d/yyyy"},                     // East Asian date, as the US date
    {52, "m/d/yyyy"},                     // East Asian date, as the US date
    {53, "m/d/yyyy"},                     // East Asian date, as the US date
    {54, "m/d/yyyy"},                     // East Asian date, as the US date
    {55, "h:mm:ss"},                      // East Asian time, as the US time
    {56, "h:mm:ss"},                      // East Asian time, as the US time
    {57, "m/d/yyyy"},                     // East Asian date, as the US date
    {58, "m/d/yyyy"},                     // East Asian date, as the US date
};
// clang-format on

}  // namespace

std::string_view builtin_format_code(std::size_t id)
{
    const auto* found = std::find_if(std::begin(builtin_codes), std::end(builtin_codes),
                                     [id](const BuiltinCode& builtin) { return builtin.id == id; });
    if (found == std::end(builtin_codes)) {
        return "General";
    }
    return found->code;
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
    return (minus && (has_part(section, Part::general) || !shown_zero) ? "-" : "") + *shown;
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

std::string shown_string(const std::vector<FormatSection>& code, const std::string& text)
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

}  // namespace formats
