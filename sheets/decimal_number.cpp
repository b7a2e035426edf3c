/*
 * Does its arithmetic on strings of decimal digits, with a double made only in approximate.
 * written_number builds a Decimal from text, and the other functions take and return the same
 * form. normal keeps that form by stripping zeros at both ends; is_zero, compared and
 * rounded_to_significant give wrong answers without it. rounded and rounded_to_significant work
 * out how many digits to keep, rounded_at decides whether the last goes up, and kept drops the
 * rest and carries. truncated goes to kept directly, never rounding up.
 */
#include "sheets/decimal_number.h"

#include <algorithm>
#include <numeric>

namespace {

// An exponent beyond this is out of range whatever the digits before it.
constexpr long exponent_bound = 100000;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Leading and trailing zeros taken off, so that every number has one form.
Decimal normal(Decimal number)
{
    const std::size_t first = number.digits.find_first_not_of('0');
    // No digit but zeros, or none at all: the sign and exponent go too, so there is no negative
    // zero.
    if (first == std::string::npos) {
        return {};
    }
    number.digits.erase(0, first);
    // Each leading zero removed moves the first digit one place nearer the point: "0012" with
    // exponent 0 becomes "12" with exponent -2.
    number.exponent -= static_cast<int>(first);
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
    return number;
}

// The digits kept from the first, the rest dropped; up, by one in the last kept.
Decimal kept(Decimal number, int keep, bool up)
{
    if (keep <= 0) {
        number.digits.clear();
    } else {
        number.digits.resize(std::min(number.digits.size(), static_cast<std::size_t>(keep)));
    }
    if (!up) {
        return normal(std::move(number));
    }
    // Nothing is kept but the number rounds up to one unit in the place before its first digit:
    // 0.7 to no places has exponent 0 and becomes "1" with exponent 1, which is 1.
    if (keep == 0) {
        return {.negative = number.negative, .digits = "1", .exponent = number.exponent + 1};
    }
    // The carry passes over trailing nines, which turn to zeros, and stops at the first other
    // digit from the right: "1299" becomes "1300". If all are nines, as in "999", a 1 goes in
    // front and the exponent grows by one.
    const auto last_below_nine =
        std::find_if(number.digits.rbegin(), number.digits.rend(), [](char c) { return c != '9'; });
    std::fill(number.digits.rbegin(), last_below_nine, '0');
    if (last_below_nine != number.digits.rend()) {
        ++*last_below_nine;
    } else {
        number.digits.insert(number.digits.begin(), '1');
        ++number.exponent;
    }
    return normal(std::move(number));
}

// Half away from zero: up where the first digit dropped is 5 or more.
Decimal rounded_at(Decimal number, long keep)
{
    if (keep >= static_cast<long>(number.digits.size())) {
        return number;
    }
    // A negative keep means that the first digit dropped is a zero before the stored digits, so
    // nothing rounds up: 0.04 to no places has keep -1 and gives zero.
    const bool up = keep >= 0 && number.digits[static_cast<std::size_t>(keep)] >= '5';
    return kept(std::move(number), static_cast<int>(std::max(keep, -1L)), up);
}

}  // namespace

WrittenNumber written_number(std::string_view written)
{
    std::string_view rest = written;
    Decimal number;
    number.negative = rest.starts_with('-');
    if (number.negative || rest.starts_with('+')) {
        rest.remove_prefix(1);
    }
    bool any_digit = false;
    bool point = false;
    long exponent = 0;  // of the digits kept, counted as written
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
        // Leading zeros aren't stored, but those after the point lower the exponent: 0.0012 ends
        // with "12" and exponent -2.
        if (number.digits.empty() && c == '0') {
            exponent -= point ? 1 : 0;
            continue;
        }
        // Digits past the limit are dropped, yet those before the point still count in the
        // exponent below, so the size stays right.
        if (number.digits.size() < kept_digits) {
            number.digits += c;
        }
        exponent += point ? 0 : 1;
    }
    if (at < rest.size() && (rest[at] == 'E' || rest[at] == 'e')) {
        std::string_view power = rest.substr(at + 1);
        const bool below = power.starts_with('-');
        if (below || power.starts_with('+')) {
            power.remove_prefix(1);
        }
        // An E must be followed by digits to the very end; "1E", "1E+" and "1E5x" are none.
        if (power.empty() || !std::all_of(power.begin(), power.end(), is_digit)) {
            return {};
        }
        // The cap applies at each step, so a very long exponent can't overflow the sum.
        const long value = std::accumulate(power.begin(), power.end(), 0L,
                                           [](long n, char c) { return std::min(n * 10 + (c - '0'), exponent_bound); });
        exponent += below ? -value : value;
        at = rest.size();
    }
    if (!any_digit || at != rest.size()) {
        return {};
    }
    number = normal(std::move(number));
    // Zero is settled before the range is tested, so 0E999 is a number. One too small, with an
    // exponent below -349, also reads as zero.
    if (number.digits.empty() || exponent < -largest_exponent - static_cast<long>(kept_digits)) {
        return {.kind = WrittenKind::number, .value = {}};
    }
    // The exponent is that of 0.digits: 1E308 has 309 and passes, while 1E309 has 310 and doesn't.
    if (exponent > largest_exponent) {
        return {.kind = WrittenKind::out_of_range, .value = {}};
    }
    number.exponent = static_cast<int>(exponent);
    return {.kind = WrittenKind::number, .value = std::move(number)};
}

bool is_zero(const Decimal& number) { return number.digits.empty(); }

Decimal shifted(Decimal number, int power)
{
    // Zero keeps exponent 0, its one form.
    if (!is_zero(number)) {
        number.exponent += power;
    }
    return number;
}

Decimal rounded(Decimal number, int places)
{
    // The exponent is the count of digits before the point, so 12.345 to one place keeps 2 + 1 = 3
    // digits, and to -1 places keeps 1, giving 10.
    const long keep = static_cast<long>(number.exponent) + places;
    return rounded_at(std::move(number), keep);
}

Decimal rounded_to_significant(Decimal number, int significant) { return rounded_at(std::move(number), significant); }

Decimal truncated(Decimal number, int places)
{
    const long keep = static_cast<long>(number.exponent) + places;
    if (keep >= static_cast<long>(number.digits.size())) {
        return number;
    }
    // Keeping no digits leaves zero, as for 0.07 cut to one place.
    return kept(std::move(number), static_cast<int>(std::max(keep, 0L)), false);
}

Decimal multiplied(const Decimal& number, std::uint32_t factor)
{
    // A 32-bit factor has at most 10 digits, so the product grows by no more than 10 and the
    // buffer, filled from its end, can't run out.
    std::string digits(number.digits.size() + 10, '0');
    std::uint64_t carry = 0;
    std::size_t out = digits.size();
    for (auto in = number.digits.rbegin(); in != number.digits.rend(); ++in) {
        const std::uint64_t value = static_cast<std::uint64_t>(*in - '0') * factor + carry;
        digits[--out] = static_cast<char>('0' + value % 10);
        carry = value / 10;
    }
    while (carry > 0) {
        digits[--out] = static_cast<char>('0' + carry % 10);
        carry /= 10;
    }
    // The exponent rises by the digits gained: 0.5 × 86400 turns "5" into "432000", five more, so
    // the exponent goes from 0 to 5 and the value is 43200.
    const int grown = static_cast<int>(digits.size() - out) - static_cast<int>(number.digits.size());
    digits.erase(0, out);
    return normal({.negative = number.negative, .digits = std::move(digits), .exponent = number.exponent + grown});
}

std::string integer_digits(const Decimal& number)
{
    if (number.exponent <= 0 || is_zero(number)) {
        return {};
    }
    const auto whole = static_cast<std::size_t>(number.exponent);
    std::string digits = number.digits.substr(0, std::min(whole, number.digits.size()));
    // Puts back the zeros that the form leaves out: "15" with exponent 4 gives "1500".
    digits.append(whole - digits.size(), '0');
    return digits;
}

std::string fraction_digits(const Decimal& number, int places)
{
    std::string digits;
    for (long place = 0; place < places; ++place) {
        // A negative index is a zero between the point and the first digit, and one past the end a
        // zero after the last: 0.05 to three places gives "050". Further digits are cut, not
        // rounded.
        const long at = number.exponent + place;
        digits +=
            at >= 0 && at < static_cast<long>(number.digits.size()) ? number.digits[static_cast<std::size_t>(at)] : '0';
    }
    return digits;
}

Decimal fraction_part(const Decimal& number)
{
    Decimal fraction = number;
    fraction.negative = false;
    if (fraction.exponent > 0) {
        fraction.digits.erase(0, std::min(fraction.digits.size(), static_cast<std::size_t>(fraction.exponent)));
        fraction.exponent = 0;
    }
    // Removing the whole part can leave zeros in front: 3.05 leaves "05", which becomes "5" with
    // exponent -1.
    return normal(std::move(fraction));
}

std::optional<std::int64_t> whole_part(const Decimal& number)
{
    // Eighteen digits always fit in 64 bits. The test also keeps integer_digits from building a
    // very long string.
    if (number.exponent > 18) {
        return std::nullopt;
    }
    const std::string digits = integer_digits(number);
    const std::int64_t value = std::accumulate(digits.begin(), digits.end(), std::int64_t{0},
                                               [](std::int64_t n, char c) { return n * 10 + (c - '0'); });
    return number.negative ? -value : value;
}

int compared(const Decimal& a, const Decimal& b)
{
    const int sign_a = is_zero(a) ? 0 : a.negative ? -1 : 1;
    const int sign_b = is_zero(b) ? 0 : b.negative ? -1 : 1;
    if (sign_a != sign_b || sign_a == 0) {
        return sign_a < sign_b ? -1 : sign_a > sign_b ? 1 : 0;
    }
    // With no leading zeros, the larger exponent is the larger magnitude. At equal exponents the
    // digits compare as text: "25" comes before "3", as 0.25 is below 0.3.
    int magnitude = a.exponent < b.exponent ? -1 : a.exponent > b.exponent ? 1 : 0;
    if (magnitude == 0) {
        magnitude = a.digits < b.digits ? -1 : a.digits > b.digits ? 1 : 0;
    }
    return magnitude * sign_a;
}

double approximate(const Decimal& number)
{
    constexpr int significant = 15;
    const Decimal near = rounded_to_significant(number, significant);
    // Exact: below 10^15.
    double value = std::accumulate(near.digits.begin(), near.digits.end(), 0.0,
                                   [](double n, char c) { return n * 10 + (c - '0'); });
    // Powers of ten up to 10^22 are exact, so one multiplication or division rounds once.
    int power = near.exponent - static_cast<int>(near.digits.size());
    // Steps of 22 keep the power of ten built below exact; each step taken here may round once
    // more.
    for (; power > 22; power -= 22) {
        value *= 1e22;
    }
    for (; power < -22; power += 22) {
        value /= 1e22;
    }
    double ten = 1;
    for (int i = 0; i < (power < 0 ? -power : power); ++i) {
        ten *= 10;
    }
    value = power < 0 ? value / ten : value * ten;
    return number.negative ? -value : value;
}
