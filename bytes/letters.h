// ASCII letters compared without their case: file extensions, XML and HTML
// names, header keys. Other bytes compare as themselves.
#pragma once

#include <algorithm>
#include <string_view>

namespace bytes {

constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool same_letters(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return lower(x) == lower(y); });
}

// extension, with its dot, ends file_name, in any case.
constexpr bool has_extension(std::string_view file_name, std::string_view extension)
{
    return file_name.size() >= extension.size() &&
           same_letters(file_name.substr(file_name.size() - extension.size()), extension);
}

}  // namespace bytes
