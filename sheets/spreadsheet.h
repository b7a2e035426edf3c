// A workbook file read as rows: an .xlsx or .ods workbook, the sheet chosen
// from it, its rows as import_sheet_rows takes them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/sheet_rows.h"
#include "sheets/zip_archive.h"

namespace sheets {

enum class SpreadsheetKind { none, xlsx, ods };

// What a zip that is neither kind of spreadsheet is told.
std::string not_a_spreadsheet_message();

// Which kind of spreadsheet the zip's members make it: xl/workbook.xml an
// .xlsx; an OpenDocument spreadsheet's mimetype, or content.xml without a
// mimetype, an .ods.
SpreadsheetKind spreadsheet_kind(const ZipDirectory& directory, std::string_view file);

// What every sheet of a kind of workbook shares, kept by xlsx_sheet.cpp and ods_sheet.cpp.
struct XlsxBook;
struct OdsBook;

// A workbook opened once, so that its sheets are read from it one after
// another without reading again what they share: an .xlsx's workbook and
// relations (and, from the first sheet read on, its shared strings and
// styles), an .ods's content and where each of its tables begins. It views
// the file, which must outlast it; its copies share what is kept.
// The sheet a workbook's reader reads, by its place among the workbook's
// sheets, and how many of each row's first cells it reads.
struct SheetWanted {
    std::size_t index = 0;
    std::size_t columns = 0;
};

struct Workbook {
    SpreadsheetKind kind = SpreadsheetKind::none;
    // Why it cannot be read, in one line, as read_spreadsheet tells it; empty once opened.
    std::string reason;
    std::vector<std::string> sheets;  // every sheet's name, in the workbook's order
    std::shared_ptr<XlsxBook> xlsx;
    std::shared_ptr<OdsBook> ods;
};

// A whole file opened as a workbook, its deflated members inflated by
// inflate, which must outlast it.
Workbook open_workbook(std::string_view file, InflateFunction inflate);
// The sheet that choice names (as chosen_sheet takes it) of a workbook
// opened, read as read_spreadsheet reads it, within the same bounds.
SheetReading read_workbook_sheet(Workbook& workbook, std::string_view choice, std::size_t columns = pair_columns_read);

// The sheet that choice names (as chosen_sheet takes it) of a whole file,
// its deflated members inflated by inflate. Refused, in one line: a file
// larger than the largest list, a damaged or encrypted file, and a zip that
// is neither kind.
SheetReading read_spreadsheet(std::string_view file, InflateFunction inflate, std::string_view choice,
                              std::size_t columns = pair_columns_read);

}  // namespace sheets
