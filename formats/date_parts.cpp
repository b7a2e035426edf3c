#include "formats/date_parts.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "bytes/utf8.h"
#include "formats/format_locale.h"

namespace formats {

namespace {

constexpr std::int64_t seconds_a_day = 86400;
// 31 December 9999, the last day the sheet programs show, in each system.
constexpr std::int64_t last_day_from_1900 = 2958465;
// The first day LibreOffice shows (6 September 32768 BC in the Julian
// calendar, shown -32768), in days from 30 December 1899.
constexpr std::int64_t first_day_from_1900 = -12661859;
constexpr std::int64_t days_1900_to_1904 = 1462;
// 15 October 1582, the first day of the Gregorian calendar, in days from 1
// January 1970: LibreOffice shows the days before it in the Julian calendar.
constexpr std::int64_t first_gregorian_day = -141427;
// The most seconds LibreOffice shows as an elapsed time, 2^32 - 1.
constexpr std::int64_t most_elapsed_seconds = 4294967295;
// The most digits of a second shown.
constexpr int most_second_digits = 9;
// The digits a time is known to: the sheet programs' precision.
constexpr int time_digits = 15;

// A name's first letter, as mmmmm shows it (M\u00E4rz is M).
std::string_view first_letter(std::string_view name)
{
    return name.substr(0, std::max<std::size_t>(bytes::decode_utf8(name, 0).length, 1));
}

struct CalendarDay {
    std::int64_t year = 0;
    int month = 0;    // 1 to 12
    int day = 0;      // 0 to 31: day 0 of the 1900 system is 0 January 1900
    int weekday = 0;  // 0 Sunday
};

// The Gregorian date of a count of days from 1 January 1970, the year
// before 1 being 0.
CalendarDay gregorian_from_days(std::int64_t days)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t of_era = days - era * 146097;
    const std::int64_t year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
    const std::int64_t of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t shifted_month = (5 * of_year + 2) / 153;
    const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
    return {.year = year_of_era + era * 400 + (month <= 2 ? 1 : 0),
            .month = month,
            .day = static_cast<int>(of_year - (153 * shifted_month + 2) / 5 + 1),
            .weekday = 0};
}

// The Julian date of a count of days from 1 January 1970, the year before 1
// being 0: four years of 1461 days from 1 March of year 0.
CalendarDay julian_from_days(std::int64_t days)
{
    days += 719470;
    const std::int64_t cycle = (days >= 0 ? days : days - 1460) / 1461;
    const std::int64_t of_cycle = days - cycle * 1461;
    const std::int64_t year_of_cycle = (of_cycle - of_cycle / 1460) / 365;
    const std::int64_t of_year = of_cycle - 365 * year_of_cycle;
    const std::int64_t shifted_month = (5 * of_year + 2) / 153;
    const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
    return {.year = year_of_cycle + cycle * 4 + (month <= 2 ? 1 : 0),
            .month = month,
            .day = static_cast<int>(of_year - (153 * shifted_month + 2) / 5 + 1),
            .weekday = 0};
}

// A count of days from 1 January 1970 as LibreOffice shows its date: in the
// Gregorian calendar from 15 October 1582, in the Julian one before, and
// the year before 1 as -1, with no year 0.
CalendarDay civil_from_days(std::int64_t days)
{
    CalendarDay day = days < first_gregorian_day ? julian_from_days(days) : gregorian_from_days(days);
    if (day.year <= 0) {
        --day.year;
    }
    return day;
}

// A count of days from 0 up to 7 from Sunday, as the weekday's number.
int weekday_of(std::int64_t days) { return static_cast<int>((days % 7 + 7) % 7); }

// Day n of the 1900 system is n days after 31 December 1899 up to 28
// February 1900, then 29 February 1900 that was not, then a day later (as
// Excel counts, where excel_count); LibreOffice counts every day from 30
// December 1899, as it writes and shows the days before day 0. Day n of the
// 1904 system is n days after 1 January 1904.
CalendarDay calendar_day(std::int64_t serial, DateSystem system, bool excel_count)
{
    CalendarDay day;
    if (system == DateSystem::from_1904) {
        day = civil_from_days(serial - 24107);
        day.weekday = weekday_of(serial + 5);
        return day;
    }
    if (excel_count && serial == 0) {
        day = {.year = 1900, .month = 1, .day = 0, .weekday = 0};
    } else if (excel_count && serial == 60) {
        day = {.year = 1900, .month = 2, .day = 29, .weekday = 0};
    } else {
        day = civil_from_days(serial - (excel_count && serial < 60 ? 25568 : 25569));
    }
    day.weekday = weekday_of(serial + 6);
    return day;
}

// 1 - fraction, exactly, for a fraction between 0 and 1: its digits from
// 9 each, but the last (which is not 0) from 10.
Decimal rest_of_day(const Decimal& fraction)
{
    std::string digits(static_cast<std::size_t>(std::max(-fraction.exponent, 0)), '0');
    digits += fraction.digits;
    for (std::size_t at = 0; at < digits.size(); ++at) {
        digits[at] = static_cast<char>('0' + (at + 1 < digits.size() ? 9 : 10) - (digits[at] - '0'));
    }
    const std::size_t zeros = digits.find_first_not_of('0');
    return {.negative = false, .digits = digits.substr(zeros), .exponent = -static_cast<int>(zeros)};
}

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
    digits.insert(0, size - std::min(digits.size(), size), '0');
    return digits;
}

// A year as the sheet programs show it: two letters its last two digits,
// but all of them below 100; more letters all of them, four at least; a
// year before 1 after a minus.
std::string year_text(const FormatPart& letters, std::int64_t year)
{
    const std::int64_t size = year < 0 ? -year : year;
    const std::string digits = letters.count > 2 ? padded(in_digits(size), 4)
                               : size < 100      ? in_digits(size)
                                                 : padded(in_digits(size % 100), 2);
    return (year < 0 ? "-" : "") + digits;
}

bool is_part(const FormatSection& section, Part first, Part last)
{
    return std::any_of(section.parts.begin(), section.parts.end(),
                       [&](const FormatPart& p) { return p.part >= first && p.part <= last; });
}

// The kinds of part a section shows a value through.
struct DateKinds {
    bool elapsed = false;  // [h], [m] or [s]
    bool has_day = false;
    bool has_time = false;
    bool twelve_hours = false;  // AM/PM or A/P
    int second_digits = 0;      // the most digits of a second shown
};

DateKinds date_kinds(const FormatSection& section)
{
    DateKinds kinds{.elapsed = is_part(section, Part::elapsed_hours, Part::elapsed_seconds),
                    .has_day = is_part(section, Part::year, Part::day),
                    .has_time = is_part(section, Part::hour, Part::elapsed_seconds),
                    .twelve_hours = is_part(section, Part::am_pm, Part::a_p),
                    .second_digits = 0};
    for (const FormatPart& p : section.parts) {
        if (p.part == Part::second_fraction) {
            kinds.second_digits = std::max(kinds.second_digits, std::min(p.count, most_second_digits));
        }
    }
    return kinds;
}

// A value's day and the fraction of it: a value below 0 is a day before
// day 0, the whole day below it and the fraction of that day after it
// (-1.25 is 18:00 of day -2).
struct DayAndFraction {
    std::int64_t serial = 0;
    Decimal fraction;
};

DayAndFraction day_and_fraction(const Decimal& value, std::int64_t whole, bool negative)
{
    DayAndFraction day{.serial = whole, .fraction = fraction_part(value)};
    if (negative && !is_zero(day.fraction)) {
        --day.serial;
        day.fraction = rest_of_day(day.fraction);
    }
    return day;
}

// The seconds shown, of the day or elapsed (of time, the value's size): rounded
// where a fraction of a second is shown, and otherwise cut to the whole
// second, so that 23:59:59.9 stays on its day; with a date beside it,
// rounded to the whole second, into the next day too; an elapsed time
// rounded to the digits of a second shown. nullopt for an elapsed time past
// 2^32 - 1 whole seconds, where LibreOffice shows #FMT.
std::optional<Decimal> shown_seconds(const DateKinds& kinds, const Decimal& time)
{
    Decimal seconds = multiplied(time, static_cast<std::uint32_t>(seconds_a_day));
    seconds = rounded_to_significant(seconds, time_digits);
    if (kinds.elapsed && whole_part(rounded(seconds, 0)).value_or(most_elapsed_seconds + 1) > most_elapsed_seconds) {
        return std::nullopt;
    }
    if (!kinds.has_time) {
        return Decimal{};
    }
    if (kinds.elapsed || kinds.has_day) {
        return rounded(seconds, kinds.second_digits);
    }
    if (kinds.second_digits > 0) {
        const Decimal near = rounded(seconds, kinds.second_digits);
        return whole_part(near).value_or(0) >= seconds_a_day ? truncated(seconds, kinds.second_digits) : near;
    }
    return truncated(seconds, 0);
}

// What a section's parts are placed from: the day, and the time in whole
// seconds (of the day, or elapsed) and the digits of a second.
struct ShownTime {
    CalendarDay day;
    std::int64_t clock = 0;
    std::string fraction;
    DateKinds kinds;
};

void place_month(std::string& out, const FormatPart& p, int month, const LanguageWords& words)
{
    const auto index = static_cast<std::size_t>(month - 1);
    out += p.count <= 2   ? padded(in_digits(month), p.count)
           : p.count == 3 ? std::string(words.short_months[index])
           : p.count == 4 ? std::string(words.months[index])
                          : std::string(first_letter(words.months[index]));
}

// d and dd the day of the month, ddd and dddd the weekday's name.
void place_day(std::string& out, const FormatPart& p, const CalendarDay& day, const LanguageWords& words)
{
    const auto weekday = static_cast<std::size_t>(day.weekday);
    out += p.count <= 2   ? padded(in_digits(day.day), p.count)
           : p.count == 3 ? std::string(words.short_days[weekday])
                          : std::string(words.days[weekday]);
}

// After an elapsed unit, the smaller units are what is left of it.
struct ElapsedSeen {
    bool hours = false;
    bool minutes = false;
};

// A part of the time of day, or of an elapsed time.
void place_time_part(std::string& out, const FormatPart& p, const ShownTime& time, ElapsedSeen& seen,
                     const FormatLocale& locale)
{
    const std::int64_t clock = time.clock;
    const std::int64_t hours = clock / 3600;
    const bool elapsed = time.kinds.elapsed;
    switch (p.part) {
        case Part::hour: {
            const std::int64_t hour = (elapsed ? hours : hours % 24);
            const std::int64_t shown = time.kinds.twelve_hours ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            out += padded(in_digits(shown), std::min(p.count, 2));
            break;
        }
        case Part::minute:
            out += padded(in_digits(seen.hours || !elapsed ? clock / 60 % 60 : clock / 60), std::min(p.count, 2));
            break;
        case Part::second:
            out += padded(in_digits(seen.minutes || seen.hours || !elapsed ? clock % 60 : clock), std::min(p.count, 2));
            break;
        case Part::second_fraction:
            out += "." + time.fraction.substr(0, static_cast<std::size_t>(p.count));
            break;
        case Part::am_pm:
            out += hours % 24 < 12 ? locale.am : locale.pm;
            break;
        case Part::a_p:
            out += hours % 24 < 12 ? p.text.substr(0, 1) : p.text.substr(2, 1);
            break;
        case Part::elapsed_hours:
            out += padded(in_digits(hours), p.count);
            seen.hours = true;
            break;
        case Part::elapsed_minutes:
            out += padded(in_digits(clock / 60), p.count);
            seen.minutes = true;
            break;
        case Part::elapsed_seconds:
            out += padded(in_digits(clock), p.count);
            break;
        default:
            break;
    }
}

// The section's parts in order, each showing its part of the date and time or itself.
std::string placed_date_parts(const FormatSection& section, const ShownTime& time, std::string out)
{
    const FormatLocale& locale = format_locale(section.locale);
    const LanguageWords& words = *locale.words;
    ElapsedSeen seen;
    for (const FormatPart& p : section.parts) {
        switch (p.part) {
            case Part::literal:
                out += p.text;
                break;
            case Part::date_separator:
                out += locale.date_separator;
                break;
            case Part::year:
                out += year_text(p, time.day.year);
                break;
            case Part::month:
                place_month(out, p, time.day.month, words);
                break;
            case Part::day:
                place_day(out, p, time.day, words);
                break;
            default:
                place_time_part(out, p, time, seen, locale);
                break;
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> shown_date(const FormatSection& section, const Decimal& value, DateSystem system)
{
    const std::int64_t shift = system == DateSystem::from_1900 ? 0 : days_1900_to_1904;
    const std::int64_t last_day = last_day_from_1900 - shift;
    const std::optional<std::int64_t> whole = whole_part(value);
    if (!whole || *whole > last_day) {
        return std::nullopt;
    }
    // A value below 0 is a day before day 0, or an elapsed time below 0 shown after a minus.
    const bool negative = value.negative && !is_zero(value);
    DayAndFraction day = day_and_fraction(value, *whole, negative);
    if (day.serial < first_day_from_1900 - shift) {
        return std::nullopt;
    }
    const DateKinds kinds = date_kinds(section);
    Decimal size = value;
    size.negative = false;
    const std::optional<Decimal> seconds = shown_seconds(kinds, kinds.elapsed ? size : day.fraction);
    if (!seconds) {
        return std::nullopt;
    }
    std::int64_t clock = whole_part(*seconds).value_or(0);
    if (!kinds.elapsed && clock >= seconds_a_day) {
        clock -= seconds_a_day;
        ++day.serial;
        if (day.serial > last_day) {
            return std::nullopt;
        }
    }
    // A day before day 0 that rounds into day 0 stays in LibreOffice's count.
    const ShownTime time{.day = calendar_day(day.serial, system, !negative),
                         .clock = clock,
                         .fraction = fraction_digits(*seconds, kinds.second_digits),
                         .kinds = kinds};
    // LibreOffice shows an elapsed time below 0 after a minus, unless it rounds to 0.
    return placed_date_parts(section, time, kinds.elapsed && negative && !is_zero(*seconds) ? "-" : "");
}

}  // namespace formats
