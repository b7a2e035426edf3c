#include "formats/decimal_number.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

namespace formats {

namespace {

static_assert(std::numeric_limits<double>::is_iec559, "doubles are IEEE 754 binary64");

// An exponent beyond this is out of range whatever the digits before it.
constexpr long exponent_bound = 100000;
// The digits read of a written number: a double has at most 767 significant
// digits and a midpoint between two at most 768, so these and a last 1 for
// any nonzero digit dropped after them tell a written number from every one.
constexpr std::size_t read_digits = 800;
// A number below 10^-324 is nearer zero than the least double.
constexpr int least_exponent_read = -323;
// A decimal of at most 15 significant digits between 10^-307 and 10^308
// reads back from its double (DBL_DIG), so it is its double's shortest.
constexpr int fifteen_digits = 15;
constexpr int least_normal_exponent = -306;
constexpr int most_normal_exponent = 308;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Leading and trailing zeros taken off, so that every number has one form.
Decimal normal(Decimal number)
{
    const std::size_t first = number.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return {};
    }
    number.digits.erase(0, first);
    number.exponent -= static_cast<int>(first);
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
    return number;
}

// A whole number without a sign, 32 bits a limb, the least significant
// first, with no zero limb last (zero is no limbs).
using Big = std::vector<std::uint32_t>;

void trim(Big& big)
{
    while (!big.empty() && big.back() == 0) {
        big.pop_back();
    }
}

Big big_of(std::uint64_t value)
{
    Big big{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
    trim(big);
    return big;
}

void multiply(Big& big, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : big) {
        const std::uint64_t value = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(value);
        carry = value >> 32;
    }
    if (carry != 0) {
        big.push_back(static_cast<std::uint32_t>(carry));
    }
    trim(big);
}

void add(Big& big, std::uint32_t addend)
{
    std::uint64_t carry = addend;
    for (std::size_t i = 0; carry != 0; ++i) {
        if (i == big.size()) {
            big.push_back(0);
        }
        const std::uint64_t value = std::uint64_t{big[i]} + carry;
        big[i] = static_cast<std::uint32_t>(value);
        carry = value >> 32;
    }
}

Big product(const Big& a, const Big& b)
{
    Big out(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            const std::uint64_t value = std::uint64_t{a[i]} * b[j] + out[i + j] + carry;
            out[i + j] = static_cast<std::uint32_t>(value);
            carry = value >> 32;
        }
        out[i + b.size()] = static_cast<std::uint32_t>(carry);
    }
    trim(out);
    return out;
}

void shift_left(Big& big, int bits)
{
    if (big.empty() || bits <= 0) {
        return;
    }
    const auto limbs = static_cast<std::size_t>(bits / 32);
    const int rest = bits % 32;
    if (rest != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : big) {
            const std::uint32_t next = limb >> (32 - rest);
            limb = (limb << rest) | carry;
            carry = next;
        }
        if (carry != 0) {
            big.push_back(carry);
        }
    }
    big.insert(big.begin(), limbs, 0);
}

int compare_big(const Big& a, const Big& b)
{
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}

Big power_of_five(int power)
{
    constexpr std::uint32_t five_to_13 = 1220703125;
    Big big{1};
    for (; power >= 13; power -= 13) {
        multiply(big, five_to_13);
    }
    for (; power > 0; --power) {
        multiply(big, 5);
    }
    return big;
}

// The decimal digits of a whole number, "" for zero.
std::string decimal_digits(Big big)
{
    constexpr std::uint32_t billion = 1000000000;
    std::string digits;
    while (!big.empty()) {
        std::uint64_t rest = 0;
        for (std::size_t i = big.size(); i-- > 0;) {
            const std::uint64_t value = (rest << 32) | big[i];
            big[i] = static_cast<std::uint32_t>(value / billion);
            rest = value % billion;
        }
        trim(big);
        for (int place = 0; place < 9 && (!big.empty() || rest != 0); ++place) {
            digits += static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// A decimal held exactly for comparing with binary numbers: whole × 10^power,
// with 5^|power| made once.
struct Exact {
    Big whole;
    int power = 0;
    Big fives;
};

Exact exact_of(std::string_view digits, int power)
{
    Exact exact{.whole = {}, .power = power, .fives = power_of_five(power < 0 ? -power : power)};
    for (const char c : digits) {
        multiply(exact.whole, 10);
        add(exact.whole, static_cast<std::uint32_t>(c - '0'));
    }
    if (power > 0) {
        exact.whole = product(exact.whole, exact.fives);
    }
    return exact;
}

// A binary number: mantissa × 2^exponent (a double above zero, or a midpoint).
struct Binary {
    std::uint64_t mantissa = 0;
    int exponent = 0;
};

// The decimal against the binary number: below zero, zero or above.
int compare_exact(const Exact& decimal, Binary binary)
{
    Big left = decimal.whole;
    Big right = big_of(binary.mantissa);
    if (decimal.power < 0) {
        right = product(right, decimal.fives);
    }
    shift_left(left, decimal.power - binary.exponent);
    shift_left(right, binary.exponent - decimal.power);
    return compare_big(left, right);
}

constexpr int mantissa_bits = 52;
constexpr int least_exponent = -1074;
constexpr std::uint64_t infinity_bits = 0x7FF0000000000000;

Binary binary_of(std::uint64_t bits)
{
    const auto biased = static_cast<int>(bits >> mantissa_bits);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << mantissa_bits) - 1);
    if (biased == 0) {
        return {.mantissa = fraction, .exponent = least_exponent};
    }
    return {.mantissa = fraction | (std::uint64_t{1} << mantissa_bits), .exponent = biased + least_exponent - 1};
}

std::uint64_t bits_of(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double double_of_bits(std::uint64_t bits)
{
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The digits as a double, within a few units in the last place: the first
// 19 digits made exactly and rounded once, then scaled by powers of ten
// that are exact (one rounding a step). Exact for at most 15 digits and a
// power up to 22.
double rough_double(std::string_view digits, int power)
{
    constexpr std::size_t whole_digits = 19;
    const std::size_t first = std::min(digits.size(), whole_digits);
    const std::uint64_t whole =
        std::accumulate(digits.begin(), digits.begin() + static_cast<long>(first), std::uint64_t{0},
                        [](std::uint64_t n, char c) { return n * 10 + static_cast<std::uint64_t>(c - '0'); });
    auto value = static_cast<double>(whole);
    power += static_cast<int>(digits.size() - first);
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
    return power < 0 ? value / ten : value * ten;
}

// The bits of the double nearest digits × 10^power (above zero), ties to
// the even mantissa, as IEEE 754 reads a decimal; infinity_bits past the
// largest. The largest double at or below it is found by halving a range of
// bits, first the few around a rough value, and settled at the midpoint.
std::uint64_t nearest_bits(std::string_view digits, int power)
{
    const Exact decimal = exact_of(digits, power);
    const auto at_or_below = [&](std::uint64_t bits) {
        const Binary b = binary_of(bits);
        return compare_exact(decimal, b) >= 0;
    };
    constexpr std::uint64_t window = 64;
    const std::uint64_t rough = std::min(bits_of(rough_double(digits, power)), infinity_bits - 1);
    std::uint64_t low = rough > window ? rough - window : 0;
    std::uint64_t high = std::min(rough + window, infinity_bits);
    if (!at_or_below(low)) {
        low = 0;
    }
    if (high < infinity_bits && at_or_below(high)) {
        high = infinity_bits;
    }
    while (high - low > 1) {
        const std::uint64_t middle = low + (high - low) / 2;
        (at_or_below(middle) ? low : high) = middle;
    }
    const Binary b = binary_of(low);
    const int side = compare_exact(decimal, {.mantissa = 2 * b.mantissa + 1, .exponent = b.exponent - 1});
    return side > 0 || (side == 0 && (b.mantissa & 1) != 0) ? low + 1 : low;
}

// digits × 10^power (digits without leading zeros) as a Decimal.
Decimal decimal_of(bool negative, std::string digits, int power)
{
    const int exponent = static_cast<int>(digits.size()) + power;
    return normal({.negative = negative, .digits = std::move(digits), .exponent = exponent});
}

// digits one more in the last place.
std::string incremented(std::string digits)
{
    const auto last_below_nine = std::find_if(digits.rbegin(), digits.rend(), [](char c) { return c != '9'; });
    std::fill(digits.rbegin(), last_below_nine, '0');
    if (last_below_nine != digits.rend()) {
        ++*last_below_nine;
    } else {
        digits.insert(digits.begin(), '1');
    }
    return digits;
}

// The decimal of fewest significant digits that reads as the double, the
// nearest to it where two are as short (the even last digit where they are
// as near): the shortest round trip. Of each length only the two around
// the double's exact value, cut there and one more, can read as it.
Decimal shortest(bool negative, std::uint64_t bits)
{
    const Binary b = binary_of(bits);
    Big whole = big_of(b.mantissa);
    int power = 0;
    if (b.exponent >= 0) {
        shift_left(whole, b.exponent);
    } else {
        whole = product(whole, power_of_five(-b.exponent));
        power = b.exponent;
    }
    const std::string exact = decimal_digits(std::move(whole));
    // What reads as the double: between the midpoints to its neighbours,
    // which belong to it where its mantissa is even. The lowest of a binade
    // has its lower neighbour half as far.
    const bool closer_below = b.mantissa == std::uint64_t{1} << mantissa_bits && b.exponent > least_exponent;
    const bool ends_belong = (b.mantissa & 1) == 0;
    const auto reads_as_it = [&](const Exact& decimal) {
        const int above_low =
            closer_below ? compare_exact(decimal, {.mantissa = 4 * b.mantissa - 1, .exponent = b.exponent - 2})
                         : compare_exact(decimal, {.mantissa = 2 * b.mantissa - 1, .exponent = b.exponent - 1});
        const int below_high = -compare_exact(decimal, {.mantissa = 2 * b.mantissa + 1, .exponent = b.exponent - 1});
        return ends_belong ? above_low >= 0 && below_high >= 0 : above_low > 0 && below_high > 0;
    };
    // Where fifteen digits read back, no two such decimals read as one
    // double: the shortest, if of at most 15 digits, is one of those two.
    const int magnitude = power + static_cast<int>(exact.size());
    const bool normal_range = magnitude > least_normal_exponent && magnitude <= most_normal_exponent;
    for (std::size_t length = normal_range ? fifteen_digits : 1; length < exact.size(); ++length) {
        const int place = power + static_cast<int>(exact.size() - length);
        std::string down = exact.substr(0, length);
        std::string up = incremented(down);
        const bool down_reads = reads_as_it(exact_of(down, place));
        const bool up_reads = reads_as_it(exact_of(up, place));
        if (down_reads && up_reads) {
            const int side = compare_exact(exact_of(down + "5", place - 1), b);
            const bool take_up = side < 0 || (side == 0 && (down.back() - '0') % 2 != 0);
            return decimal_of(negative, take_up ? std::move(up) : std::move(down), place);
        }
        if (down_reads || up_reads) {
            return decimal_of(negative, down_reads ? std::move(down) : std::move(up), place);
        }
    }
    return decimal_of(negative, exact, power);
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
    if (keep == 0) {
        return {.negative = number.negative, .digits = "1", .exponent = number.exponent + 1};
    }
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
    const bool up = keep >= 0 && number.digits[static_cast<std::size_t>(keep)] >= '5';
    return kept(std::move(number), static_cast<int>(std::max(keep, -1L)), up);
}

}  // namespace

WrittenNumber written_number(std::string_view written)
{
    std::string_view rest = written;
    const bool negative = rest.starts_with('-');
    if (negative || rest.starts_with('+')) {
        rest.remove_prefix(1);
    }
    std::string digits;
    bool dropped = false;  // a digit other than zero past those read
    bool any_digit = false;
    bool point = false;
    long exponent = 0;  // of the digits read, counted as written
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
        if (digits.size() < read_digits) {
            digits += c;
        } else {
            dropped = dropped || c != '0';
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
            return {};
        }
        const long value = std::accumulate(power.begin(), power.end(), 0L,
                                           [](long n, char c) { return std::min(n * 10 + (c - '0'), exponent_bound); });
        exponent += below ? -value : value;
        at = rest.size();
    }
    if (!any_digit || at != rest.size()) {
        return {};
    }
    if (digits.empty() || exponent < least_exponent_read) {
        return {.kind = WrittenKind::number, .value = {}};
    }
    if (exponent > largest_exponent) {
        return {.kind = WrittenKind::out_of_range, .value = {}};
    }
    const auto power = static_cast<int>(exponent);
    if (!dropped) {
        digits.erase(digits.find_last_not_of('0') + 1);
        if (digits.size() <= static_cast<std::size_t>(fifteen_digits) && power > least_normal_exponent &&
            power <= most_normal_exponent) {
            return {.kind = WrittenKind::number, .value = {.negative = negative, .digits = digits, .exponent = power}};
        }
    } else {
        digits += '1';
    }
    const std::uint64_t bits = nearest_bits(digits, power - static_cast<int>(digits.size()));
    if (bits == infinity_bits) {
        return {.kind = WrittenKind::out_of_range, .value = {}};
    }
    return {.kind = WrittenKind::number, .value = bits == 0 ? Decimal{} : shortest(negative, bits)};
}

bool is_exact_whole(const Decimal& number)
{
    const Decimal two_to_53{.negative = false, .digits = "9007199254740992", .exponent = 16};
    Decimal size = number;
    size.negative = false;
    return static_cast<int>(number.digits.size()) <= number.exponent && compared(size, two_to_53) < 0;
}

bool is_zero(const Decimal& number) { return number.digits.empty(); }

Decimal shifted(Decimal number, int power)
{
    if (!is_zero(number)) {
        number.exponent += power;
    }
    return number;
}

Decimal rounded(Decimal number, int places)
{
    long keep = static_cast<long>(number.exponent) + places;
    if (!is_exact_whole(number)) {
        keep = std::min(keep, static_cast<long>(shown_significant));
    }
    return rounded_at(std::move(number), keep);
}

Decimal rounded_to_significant(Decimal number, int significant) { return rounded_at(std::move(number), significant); }

Decimal truncated(Decimal number, int places)
{
    const long keep = static_cast<long>(number.exponent) + places;
    if (keep >= static_cast<long>(number.digits.size())) {
        return number;
    }
    return kept(std::move(number), static_cast<int>(std::max(keep, 0L)), false);
}

Decimal multiplied(const Decimal& number, std::uint32_t factor)
{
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
    digits.append(whole - digits.size(), '0');
    return digits;
}

std::string fraction_digits(const Decimal& number, int places)
{
    std::string digits;
    for (long place = 0; place < places; ++place) {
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
    return normal(std::move(fraction));
}

std::optional<std::int64_t> whole_part(const Decimal& number)
{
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
    int magnitude = a.exponent < b.exponent ? -1 : a.exponent > b.exponent ? 1 : 0;
    if (magnitude == 0) {
        magnitude = a.digits < b.digits ? -1 : a.digits > b.digits ? 1 : 0;
    }
    return magnitude * sign_a;
}

double approximate(const Decimal& number)
{
    if (is_zero(number) || number.exponent < least_exponent_read) {
        return 0;
    }
    const int power = number.exponent - static_cast<int>(number.digits.size());
    double value = std::numeric_limits<double>::infinity();
    if (number.digits.size() <= static_cast<std::size_t>(fifteen_digits) && power >= -22 && power <= 22) {
        // A whole number below 10^15 and a power of ten up to 10^22 are
        // exact, so one multiplication or division rounds once, to the nearest.
        value = rough_double(number.digits, power);
    } else if (number.exponent <= largest_exponent) {
        value = double_of_bits(nearest_bits(number.digits, power));
    }
    return number.negative ? -value : value;
}

}  // namespace formats
