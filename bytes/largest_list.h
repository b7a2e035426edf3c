// The most bytes read as a word list, a text list's or a workbook's alike.
#pragma once

#include <cstddef>

namespace bytes {

// Far more than any word list, and small enough that the number of a part
// always leaves a letter of its program name.
inline constexpr std::size_t largest_list = std::size_t{16} * 1024 * 1024;

}  // namespace bytes
