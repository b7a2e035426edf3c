/*
 * Builds the CSV text in one growing string, each cell quoted only if its own content needs it; no
 * rows give an empty string.
 */
#include "rows/csv_writer.h"

#include <string_view>

namespace rows {

namespace {

bool needs_quotes(std::string_view cell)
{
    // front() and back() are undefined on an empty view, so emptiness is tested first; an empty
    // cell stays unquoted.
    return cell.find_first_of(",\"\r\n") != std::string_view::npos ||
           (!cell.empty() && (cell.front() == ' ' || cell.back() == ' ' || cell.front() == '#'));
}

void put_cell(std::string& csv, std::string_view cell)
{
    if (!needs_quotes(cell)) {
        csv += cell;
        return;
    }
    csv += '"';
    // The cell a"b comes out as "a""b".
    for (const char c : cell) {
        csv += c;
        if (c == '"') {
            csv += '"';
        }
    }
    csv += '"';
}

}  // namespace

std::string csv_text(std::span<const std::array<std::string, 2>> rows)
{
    std::string csv;
    for (const auto& [first, second] : rows) {
        put_cell(csv, first);
        csv += ',';
        put_cell(csv, second);
        csv += "\r\n";
    }
    return csv;
}

}  // namespace rows
