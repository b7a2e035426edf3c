// A cell's number as the sheet programs hold it: the double its file's
// decimal (22, 3.5, 1.23E-005, 0.34999999999999998) reads as, kept as the
// shortest decimal that reads back as that double, so that every spelling
// of one double is one Decimal; then rounded, scaled and cut in decimal
// digits, as the sheet programs show it, with no locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace formats {

// negative × 0.digits × 10^exponent; digits has no leading or trailing
// zeros, and is empty for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The exponent of the largest double (0.17976931348623157 × 10^309).
inline constexpr int largest_exponent = 309;
// The significant digits the sheet programs show of a number, but for a
// whole number that a double holds exactly.
inline constexpr int shown_significant = 15;

enum class WrittenKind { number, out_of_range, none };
struct WrittenNumber {
    WrittenKind kind = WrittenKind::none;
    Decimal value;
};
// A number as a file writes it: an optional sign, digits with at most one
// point, an optional exponent; anything else (3,5, NaN, INF) is none. It is
// read as the nearest double (ties to even, as IEEE 754 reads a decimal),
// which has at most 17 significant digits: out_of_range where that is past
// the largest double (1E+400), zero where it is nearer zero than the least.
WrittenNumber written_number(std::string_view written);

bool is_zero(const Decimal& number);
// A whole number below 2^53, which a double holds exactly.
bool is_exact_whole(const Decimal& number);
// The number × 10^power.
Decimal shifted(Decimal number, int power);
// Rounded half away from zero to places digits after the point (places
// may be negative, to tens or thousands), or to shown_significant digits
// where that is fewer, as the sheet programs show a double: a whole number
// below 2^53 keeps every digit.
Decimal rounded(Decimal number, int places);
// Rounded half away from zero to significant digits.
Decimal rounded_to_significant(Decimal number, int significant);
// Cut to places digits after the point, toward zero.
Decimal truncated(Decimal number, int places);
// The number × factor, exactly.
Decimal multiplied(const Decimal& number, std::uint32_t factor);
// The digits before the point ("" below 1), and the places digits after it.
std::string integer_digits(const Decimal& number);
std::string fraction_digits(const Decimal& number, int places);
// The digits after the point alone, without the sign.
Decimal fraction_part(const Decimal& number);
// The whole part's value where it is below 10^18; nullopt otherwise.
std::optional<std::int64_t> whole_part(const Decimal& number);
// Below zero, zero or above, by value.
int compared(const Decimal& a, const Decimal& b);
// The double nearest the number (the one a cell's number reads as), for
// choosing a fraction's denominator.
double approximate(const Decimal& number);

}  // namespace formats
