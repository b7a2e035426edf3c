// A zip file of stored members, as the tools save a workbook: the same
// bytes from the same members, whatever writes them, since nothing is
// deflated and every member is dated 1 January 1980.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace sheets {

struct StoredMember {
    std::string_view name;  // ASCII
    std::string_view bytes;
};

// The zip of the members in order. Each member and the whole file stay
// below 4 GiB, which no list comes near; a larger one is the caller's fault.
std::string stored_zip(std::span<const StoredMember> members);

}  // namespace sheets
