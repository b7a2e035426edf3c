/*
 * Turns a day count into the text that a date or time section of a format code asks for.
 * shown_date splits the value into a whole day and a clock in seconds, settles the rounding, and
 * only then asks calendar_day for the date, since rounding can move the day on by one.
 * calendar_day tells the two day systems apart and leaves the Gregorian arithmetic to
 * civil_from_days. The section's parts are then written in order, all from the same day, clock and
 * fraction. Minutes must already be told from months in the parts.
 */
#include "sheets/date_parts.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr std::int64_t seconds_a_day = 86400;
// 31 December 9999, the last day the sheet programs show, in each system.
constexpr std::int64_t last_day_from_1900 = 2958465;
// 1 January 1904 is day 1462 of the 1900 system and day 0 of the 1904 system, so a date's number
// is 1462 lower in the latter.
constexpr std::int64_t days_1900_to_1904 = 1462;
// The most digits of a second shown.
constexpr int most_second_digits = 9;
// The digits a time is known to: the sheet programs' precision.
constexpr int time_digits = 15;

constexpr std::array<std::string_view, 12> month_names = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
// Sunday first, to match CalendarDay's weekday. The three-letter names are cut from these, as they
// are for the months.
constexpr std::array<std::string_view, 7> weekday_names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                           "Thursday", "Friday", "Saturday"};

struct CalendarDay {
    std::int64_t year = 0;
    int month = 0;    // 1 to 12
    int day = 0;      // 0 to 31: day 0 of the 1900 system is 0 January 1900
    int weekday = 0;  // 0 Sunday
};

// The Gregorian date of a count of days from 1 January 1970.
CalendarDay civil_from_days(std::int64_t days)
{
    // Counts from 1 March of year 0 instead, so that a leap day comes last in its year. Days of
    // -25508 become 693960: era 4, day 109572 of the era, year 300 of it, day 0 of that year,
    // which comes out as 1 March 1900.
    days += 719468;
    // An era is 400 years, or 146097 days. Taking 146096 from a negative count makes the division
    // round down instead of toward zero.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t of_era = days - era * 146097;
    const std::int64_t year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
    const std::int64_t of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    // Months count from March, and March to July take 153 days, as do August to December. Day 30
    // gives 152 / 153 = 0, March; day 31 gives 157 / 153 = 1, April.
    const std::int64_t shifted_month = (5 * of_year + 2) / 153;
    const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
    // January and February close the shifted year, so they belong to the next calendar year.
    return {.year = year_of_era + era * 400 + (month <= 2 ? 1 : 0),
            .month = month,
            .day = static_cast<int>(of_year - (153 * shifted_month + 2) / 5 + 1),
            .weekday = 0};
}

// Day n of the 1900 system is n days after 31 December 1899 up to 28
// February 1900, then 29 February 1900 that was not, then a day later; of
// the 1904 system, n days after 1 January 1904.
CalendarDay calendar_day(std::int64_t serial, DateSystem system)
{
    CalendarDay day;
    if (system == DateSystem::from_1904) {
        day = civil_from_days(serial - 24107);
        // Day 0, 1 January 1904, gives 5, a Friday.
        day.weekday = static_cast<int>((serial + 5) % 7);
        return day;
    }
    if (serial == 0) {
        day = {.year = 1900, .month = 1, .day = 0, .weekday = 0};
    } else if (serial == 60) {
        day = {.year = 1900, .month = 2, .day = 29, .weekday = 0};
    } else {
        // Serial 60 uses up a number without a real day, so the offset grows by one after it: 59
        // gives -25509, 28 February 1900, and 61 gives -25508, 1 March.
        day = civil_from_days(serial - (serial < 60 ? 25568 : 25569));
    }
    // Runs straight through serial 60, a Wednesday here, so that 61 is a Thursday and no weekday
    // is skipped.
    day.weekday = static_cast<int>((serial + 6) % 7);
    return day;
}

// Zero gives an empty string; padded turns that into "0" or "00".
std::string in_digits(std::int64_t value)
{
    std::string digits;
    for (std::int64_t rest = value; rest > 0; rest /= 10) {
        digits.insert(digits.begin(), static_cast<char>('0' + rest % 10));
    }
    return digits;
}

// The digits with zeros before them to width, and "0" at least.
std::string padded(std::string digits, int width)
{
    const auto size = static_cast<std::size_t>(std::max(width, 1));
    // The smaller size is subtracted so that digits longer than the width stay whole and the
    // unsigned difference can't wrap.
    digits.insert(0, size - std::min(digits.size(), size), '0');
    return digits;
}

// Goes by the order in which Part declares its values, so moving one into or out of a range asked
// for below changes what is shown.
bool is_part(const FormatSection& section, Part first, Part last)
{
    return std::any_of(section.parts.begin(), section.parts.end(),
                       [&](const FormatPart& p) { return p.part >= first && p.part <= last; });
}

}  // namespace

std::optional<std::string> shown_date(const FormatSection& section, const Decimal& value, DateSystem system)
{
    const std::int64_t last_day =
        system == DateSystem::from_1900 ? last_day_from_1900 : last_day_from_1900 - days_1900_to_1904;
    // Also empty for a whole part of 19 digits or more, which is past the last day in any case.
    const std::optional<std::int64_t> whole = whole_part(value);
    if (!whole || *whole > last_day) {
        return std::nullopt;
    }
    // The longest fraction in the section sets the rounding; a shorter one shows the first digits
    // of the same result.
    int second_digits = 0;
    for (const FormatPart& p : section.parts) {
        if (p.part == Part::second_fraction) {
            second_digits = std::max(second_digits, std::min(p.count, most_second_digits));
        }
    }
    const bool elapsed = is_part(section, Part::elapsed_hours, Part::elapsed_seconds);
    const bool has_day = is_part(section, Part::year, Part::day);
    const bool has_time = is_part(section, Part::hour, Part::elapsed_seconds);
    std::int64_t serial = *whole;
    // The seconds shown: rounded where a fraction of a second is shown, and
    // otherwise cut to the whole second, so that 23:59:59.9 stays on its day;
    // with a date beside it, rounded to the whole second, into the next day too.
    Decimal seconds = multiplied(elapsed ? value : fraction_part(value), static_cast<std::uint32_t>(seconds_a_day));
    // Takes away the binary error in a stored time before any cutting. One hour stored as
    // 0.041666666666666664 gives 3599.9999999999997696 seconds, which becomes 3600 and shows as
    // 1:00:00, not 0:59:59.
    seconds = rounded_to_significant(seconds, time_digits);
    if (!has_time) {
        seconds = {};
    } else if (has_day && !elapsed) {
        seconds = rounded(seconds, second_digits);
    } else if (second_digits > 0) {
        // With no date to carry into, 86399.96 to one digit would round to 86400.0, a midnight
        // with no new day; it is cut to 86399.9 instead.
        const Decimal near = rounded(seconds, second_digits);
        seconds = !elapsed && whole_part(near).value_or(0) >= seconds_a_day ? truncated(seconds, second_digits) : near;
    } else {
        seconds = truncated(seconds, 0);
    }
    std::int64_t clock = whole_part(seconds).value_or(0);
    // Read from the seconds already rounded, so that the fraction agrees with the clock.
    const std::string fraction = fraction_digits(seconds, second_digits);
    if (!elapsed && clock >= seconds_a_day) {
        // Rounding reached midnight: the clock starts again and the date moves on, unless that
        // passes the last day.
        clock -= seconds_a_day;
        ++serial;
        if (serial > last_day) {
            return std::nullopt;
        }
    }
    const CalendarDay day = calendar_day(serial, system);
    const std::int64_t hours = clock / 3600;
    const bool twelve_hours = is_part(section, Part::am_pm, Part::a_p);
    // After an elapsed unit, the smaller units are what is left of it.
    bool after_elapsed_hours = false;
    bool after_elapsed_minutes = false;
    std::string out;
    for (const FormatPart& p : section.parts) {
        switch (p.part) {
            case Part::literal:
                out += p.text;
                break;
            case Part::year:
                out += p.count <= 2 ? padded(in_digits(day.year % 100), 2) : padded(in_digits(day.year), 4);
                break;
            case Part::month:
                out += p.count <= 2   ? padded(in_digits(day.month), p.count)
                       : p.count == 3 ? std::string(month_names[static_cast<std::size_t>(day.month - 1)].substr(0, 3))
                       : p.count == 4 ? std::string(month_names[static_cast<std::size_t>(day.month - 1)])
                                      : std::string(month_names[static_cast<std::size_t>(day.month - 1)].substr(0, 1));
                break;
            case Part::day:
                out += p.count <= 2   ? padded(in_digits(day.day), p.count)
                       : p.count == 3 ? std::string(weekday_names[static_cast<std::size_t>(day.weekday)].substr(0, 3))
                                      : std::string(weekday_names[static_cast<std::size_t>(day.weekday)]);
                break;
            case Part::hour: {
                const std::int64_t hour = (elapsed ? hours : hours % 24);
                // On a twelve-hour clock, hours 0 and 12 show as 12 and hour 13 as 1.
                const std::int64_t shown = twelve_hours ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
                out += padded(in_digits(shown), std::min(p.count, 2));
                break;
            }
            case Part::minute:
                // Without an elapsed hour before it, the minute in an elapsed section takes in the
                // hours too: a clock of 5400 gives 30 after [h], otherwise 90.
                out += padded(in_digits(after_elapsed_hours || !elapsed ? clock / 60 % 60 : clock / 60),
                              std::min(p.count, 2));
                break;
            case Part::second:
                out += padded(in_digits(after_elapsed_minutes || after_elapsed_hours || !elapsed ? clock % 60 : clock),
                              std::min(p.count, 2));
                break;
            case Part::second_fraction:
                out += "." + fraction.substr(0, static_cast<std::size_t>(p.count));
                break;
            case Part::am_pm:
                out += hours % 24 < 12 ? "AM" : "PM";
                break;
            case Part::a_p:
                // The text holds the three characters as the code wrote them, so a/p gives a small
                // letter and A/P a capital.
                out += hours % 24 < 12 ? p.text.substr(0, 1) : p.text.substr(2, 1);
                break;
            case Part::elapsed_hours:
                out += padded(in_digits(hours), p.count);
                after_elapsed_hours = true;
                break;
            case Part::elapsed_minutes:
                out += padded(in_digits(clock / 60), p.count);
                after_elapsed_minutes = true;
                break;
            case Part::elapsed_seconds:
                out += padded(in_digits(clock), p.count);
                break;
            default:
                break;
        }
    }
    return out;
}
