// A field of a file's byte layout: where it lies and how long it is. The TI
// variable file's layout and the zip container's are told in fields.
#pragma once

#include <cstddef>

namespace bytes {

struct Field {
    std::size_t at;
    std::size_t size;
    constexpr std::size_t end() const { return at + size; }
};

}  // namespace bytes
