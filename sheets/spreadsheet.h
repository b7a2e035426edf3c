// A workbook file read as rows: an .xlsx or .ods workbook, the sheet chosen
// from it, its rows as import_sheet_rows takes them.
#pragma once

#include <string_view>

#include "sheets/sheet_rows.h"
#include "sheets/zip_archive.h"

enum class SpreadsheetKind { none, xlsx, ods };

inline constexpr std::string_view not_a_spreadsheet_message =
    "a zip file, not an .xlsx or .ods spreadsheet: save the list as CSV";

// Which kind of spreadsheet the zip's members make it: xl/workbook.xml an
// .xlsx; an OpenDocument spreadsheet's mimetype, or content.xml without a
// mimetype, an .ods.
SpreadsheetKind spreadsheet_kind(const ZipDirectory& directory, std::string_view file);

// The sheet that choice names (as chosen_sheet takes it) of a whole file,
// its deflated members inflated by inflate. Refused, in one line: a file
// larger than the largest list, a damaged or encrypted file, and a zip that
// is neither kind.
SheetReading read_spreadsheet(std::string_view file, InflateFunction inflate, std::string_view choice,
                              std::size_t columns = pair_columns_read);
