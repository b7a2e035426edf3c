// Raw deflate data inflated by zlib, as the core's zip reader is handed it.
#pragma once

#include <span>
#include <string_view>

#include "sheets/zip_archive.h"

namespace tools {

sheets::Inflated zlib_inflate(std::string_view deflated, std::span<char> out);

}  // namespace tools
