// The one shape of a result that may fail: the value made, or the reason it
// could not be made, so that every caller asks each result the same way.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace bytes {

template <typename Value>
struct Made {
    Value value{};
    std::string reason;  // why no value was made, in plain words on one line; empty when it was
    bool made() const { return reason.empty(); }
};

// A step that makes nothing but may fail (a write): done, or the reason.
using Done = Made<std::monostate>;

// The reason, as a failed result; "" where there is none is done.
inline Done done_unless(std::string reason) { return {.value = {}, .reason = std::move(reason)}; }

}  // namespace bytes
