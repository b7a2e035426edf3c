// Rows written as CSV, as RFC 4180 has it: cells between commas, a cell
// that holds a comma, a quote or a line end quoted with its quotes doubled,
// each row ended by CR LF.
#pragma once

#include <array>
#include <span>
#include <string>

namespace rows {

// Also quoted: a cell with a blank at an edge or one that begins with #,
// so that no reading takes its blanks for padding or its row for a
// flash-card export's header line.
std::string csv_text(std::span<const std::array<std::string, 2>> rows);

}  // namespace rows
