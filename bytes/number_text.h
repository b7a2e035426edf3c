// Numbers written out in messages, one way each.
#pragma once

#include <cstddef>
#include <string>

namespace bytes {

// number in decimal, as std::to_string writes it, without the tables of digit
// pairs that std::to_string brings into the page's WebAssembly.
std::string decimal(std::size_t number);
// value in capital hexadecimal, at least digits long: codes and code points in messages.
std::string hex(char32_t value, std::size_t digits);

}  // namespace bytes
