// The sheets of an OpenDocument spreadsheet (.ods), as LibreOffice Calc and
// Gnumeric write them: the tables of content.xml in order, each cell's text
// from its paragraphs as the spreadsheet shows them, repeated rows and cells
// taken as often as they repeat, and numbers by what they show.
#pragma once

#include <string_view>

#include "sheets/sheet_rows.h"
#include "sheets/zip_archive.h"

// The file's zip holds content.xml. choice as chosen_sheet takes it.
// Its rows' first columns cells each.
SheetReading read_ods(ZipReader& zip, const ZipDirectory& directory, std::string_view choice, std::size_t columns);
