// The sheets of an Office Open XML workbook (.xlsx), as Excel, LibreOffice
// Calc, Gnumeric and openpyxl write them: the sheets in the workbook's order,
// each cell's text from the shared strings (rich-text runs joined) or from the
// cell itself, numbers by their formats.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sheets/sheet_rows.h"
#include "sheets/spreadsheet.h"
#include "sheets/zip_archive.h"

namespace sheets {

// The workbook of the file whose zip (directory) holds xl/workbook.xml
// opened: its sheets' names, or why it cannot be read, and its workbook.xlsx
// to read its sheets from. zip is where the file's members are read from.
void open_xlsx(Workbook& workbook, ZipReader zip, ZipDirectory directory);
// The sheet wanted among those open_xlsx found: its rows' first cells, as
// many as wanted. The first sheet read
// reads the shared strings and styles into book, for every sheet after it.
SheetReading read_xlsx_sheet(XlsxBook& book, SheetWanted wanted);

}  // namespace sheets
