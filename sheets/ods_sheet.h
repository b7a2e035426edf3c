// The sheets of an OpenDocument spreadsheet (.ods), as LibreOffice Calc and
// Gnumeric write them: the tables of content.xml in order, each cell's text
// from its paragraphs as the spreadsheet shows them, repeated rows and cells
// taken as often as they repeat, and numbers by what they show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sheets/sheet_rows.h"
#include "sheets/spreadsheet.h"
#include "sheets/zip_archive.h"

namespace sheets {

// The spreadsheet of the file whose zip (directory) holds content.xml
// opened: its content read once, its tables' names (or why it cannot be
// read), and where each table begins in workbook.ods. zip is where the
// file's members are read from.
void open_ods(Workbook& workbook, ZipReader zip, const ZipDirectory& directory);
// The sheet wanted among the tables open_ods found, read from where it
// begins: its rows' first cells, as many as wanted.
SheetReading read_ods_sheet(const OdsBook& book, SheetWanted wanted);

}  // namespace sheets
