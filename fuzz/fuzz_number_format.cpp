// Reads each input as a number format code, its first line, and a cell's
// value, the rest, and shows the value through the code in both date
// systems, and a text through it. Whatever the code (thousands of sections,
// placeholders, percent signs, brackets left open) and the value (huge
// exponents, NaN, thousands of digits), each ends, shows no more than a
// bound in proportion to the code, and shows a code past the longest read
// as ####. The seeds are codes of every kind of part.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "formats/number_format.h"

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The most a code shows: each of its bytes a few characters (a percent sign
// a hundredfold, a placeholder a separator beside it), and the digits of
// the largest number and of its General form.
std::size_t most_shown(std::string_view code)
{
    return 8 * code.size() + 4 * static_cast<std::size_t>(formats::largest_exponent) + 64;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t line_end = std::min(input.find('\n'), input.size());
    const std::string code = input.substr(0, line_end);
    const std::string written = input.substr(std::min(line_end + 1, input.size()));
    const formats::WrittenNumber number = formats::written_number(written);
    const std::vector<formats::FormatSection> sections = formats::format_sections(code);
    for (const formats::DateSystem system : {formats::DateSystem::from_1900, formats::DateSystem::from_1904}) {
        const std::optional<std::string> shown = formats::shown_number(sections, number.value, system);
        if (code.size() > formats::longest_format_code && shown) {
            fail("a code past the longest read shows a number");
        }
        if (shown && shown->size() > most_shown(code)) {
            fail("a number shown longer than its code allows");
        }
    }
    if (formats::shown_string(sections, written).size() > code.size() * (written.size() + 1) + written.size()) {
        fail("a text shown longer than its code allows");
    }
    if (formats::general_text(number.value).size() > formats::largest_exponent + 32) {
        fail("a General number longer than any double's");
    }
    return 0;
}
