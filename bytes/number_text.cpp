/*
 * Both functions take the lowest digit first and put each new one in front, so the text needs no
 * reversing.
 */
#include "bytes/number_text.h"

namespace bytes {

std::string hex(char32_t value, std::size_t digits)
{
    std::string text;
    for (; value != 0 || text.size() < digits; value >>= 4U) {
        text.insert(text.begin(), "0123456789ABCDEF"[value & 0xFU]);
    }
    return text;
}

std::string decimal(std::size_t number)
{
    std::string digits;
    // Tested after the first pass, so 0 still gives "0".
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + number % 10));
        number /= 10;
    } while (number != 0);
    return digits;
}

}  // namespace bytes
