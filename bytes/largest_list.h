// The most bytes read as a word list, a text list's or a workbook's alike.
#pragma once

#include <cstddef>
#include <string>

#include "bytes/number_text.h"

namespace bytes {

// Far more than any word list, and small enough that the number of a part
// always leaves a letter of its program name.
inline constexpr std::size_t largest_list = std::size_t{16} * 1024 * 1024;

// What a list or a workbook larger than that is told.
inline std::string list_too_large_message()
{
    return "the list is larger than " + decimal(largest_list / 1024 / 1024) + " MiB, more than any word list";
}

}  // namespace bytes
