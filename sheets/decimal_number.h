// A cell's number as the decimal its file writes (22, 3.5, 1.23E-005),
// held exactly in decimal digits, so that it is rounded, scaled and cut as
// the sheet programs show it with no binary conversion and no locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// negative × 0.digits × 10^exponent; digits has no leading or trailing
// zeros, and is empty for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// More digits than a double holds, so that rounding to what is shown sees
// every digit that matters; the digits after them are dropped.
inline constexpr std::size_t kept_digits = 40;
// A number written beyond what a double holds: what no sheet stores.
inline constexpr int largest_exponent = 309;

enum class WrittenKind { number, out_of_range, none };
struct WrittenNumber {
    WrittenKind kind = WrittenKind::none;
    Decimal value;
};
// A number as a file writes it: an optional sign, digits with at most one
// point, an optional exponent; anything else (3,5, NaN, INF) is none.
WrittenNumber written_number(std::string_view written);

bool is_zero(const Decimal& number);
// The number × 10^power.
Decimal shifted(Decimal number, int power);
// Rounded half away from zero to places digits after the point (places
// may be negative, to tens or thousands).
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
// The nearest double to the number's first 15 significant digits, for
// choosing a fraction's denominator.
double approximate(const Decimal& number);
