// Decodes a written OUTPUT.83P and checks that it is a consistent volume file.
#pragma once

#include <string>

// Returns an empty string for a consistent file, otherwise what is wrong.
std::string check_volume_file(const std::string& file);
