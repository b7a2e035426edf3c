// The translations' .po texts, built into the program from po/ (see
// CMakeLists.txt), so that nothing is installed beside it.
#pragma once

#include <string_view>

namespace messages {

// The .po text of a language, "" where none is built in.
std::string_view embedded_po(std::string_view language);

}  // namespace messages
