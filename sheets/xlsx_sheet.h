// The sheets of an Office Open XML workbook (.xlsx), as Excel, LibreOffice
// Calc, Gnumeric and openpyxl write them: the sheets in the workbook's order,
// each cell's text from the shared strings (rich-text runs joined) or from the
// cell itself, numbers by their formats.
#pragma once

#include <string_view>

#include "sheets/sheet_rows.h"
#include "sheets/zip_archive.h"

// The file's zip holds xl/workbook.xml. choice as chosen_sheet takes it.
// Its rows' first columns cells each.
SheetReading read_xlsx(ZipReader& zip, const ZipDirectory& directory, std::string_view choice, std::size_t columns);
