#include "sheets/spreadsheet.h"

#include <algorithm>

#include "common/largest_list.h"
#include "sheets/ods_sheet.h"
#include "sheets/xlsx_sheet.h"
#include "sheets/zip_layout.h"

namespace {

constexpr std::string_view spreadsheet_types[] = {"application/vnd.oasis.opendocument.spreadsheet",
                                                  "application/vnd.oasis.opendocument.spreadsheet-template"};

SheetReading refuse(std::string_view failure)
{
    SheetReading reading;
    reading.reason = failure;
    return reading;
}

}  // namespace

SpreadsheetKind spreadsheet_kind(const ZipDirectory& directory, std::string_view file)
{
    if (zip_entry(directory, "xl/workbook.xml") != nullptr) {
        return SpreadsheetKind::xlsx;
    }
    const ZipEntry* mimetype = zip_entry(directory, "mimetype");
    if (mimetype != nullptr && mimetype->method == zip_layout::stored) {
        // OpenDocument stores its mimetype unpacked, so that it can be read without inflating.
        ZipReader reader{.file = file, .inflate = nullptr, .unpacked_left = largest_unpacked};
        const ZipMember type = read_zip_member(reader, *mimetype);
        const bool spreadsheet =
            type.reason.empty() && std::find(std::begin(spreadsheet_types), std::end(spreadsheet_types), type.value) !=
                                       std::end(spreadsheet_types);
        return spreadsheet ? SpreadsheetKind::ods : SpreadsheetKind::none;
    }
    return zip_entry(directory, "content.xml") != nullptr ? SpreadsheetKind::ods : SpreadsheetKind::none;
}

SheetReading read_spreadsheet(std::string_view file, InflateFunction inflate, std::string_view choice,
                              std::size_t columns)
{
    if (file.size() > largest_list) {
        return refuse(list_too_large_message());
    }
    const Made<ZipDirectory> read = read_zip_directory(file);
    if (!read.made()) {
        return refuse(read.reason);
    }
    const ZipDirectory& directory = read.value;
    const SpreadsheetKind kind = spreadsheet_kind(directory, file);
    if (kind == SpreadsheetKind::none) {
        return refuse(not_a_spreadsheet_message);
    }
    ZipReader zip{.file = file, .inflate = inflate, .unpacked_left = largest_unpacked};
    return kind == SpreadsheetKind::xlsx ? read_xlsx(zip, directory, choice, columns)
                                         : read_ods(zip, directory, choice, columns);
}
