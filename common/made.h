// The one shape of a result that may fail: the value made, or the reason it
// could not be made, so that every caller asks each result the same way.
#pragma once

#include <string>

template <typename Value>
struct Made {
    Value value{};
    std::string reason;  // why no value was made, in plain words on one line; empty when it was
    bool made() const { return reason.empty(); }
};
