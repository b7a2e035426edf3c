/*
 * Tells the kind of a spreadsheet from its zip's members, opens it once with the reader for that
 * kind, and reads chosen sheets from it. A failure travels as a reason in the Workbook, which
 * read_workbook_sheet passes on, so read_spreadsheet can chain the two without a check between
 * them.
 */
#include "sheets/spreadsheet.h"

#include <algorithm>
#include <utility>

#include "bytes/largest_list.h"
#include "bytes/zip_layout.h"
#include "messages/messages.h"
#include "sheets/ods_sheet.h"
#include "sheets/xlsx_sheet.h"

namespace sheets {

namespace {

constexpr std::string_view spreadsheet_types[] = {"application/vnd.oasis.opendocument.spreadsheet",
                                                  "application/vnd.oasis.opendocument.spreadsheet-template"};

}  // namespace

std::string not_a_spreadsheet_message() { return messages::say(messages::Message::not_a_spreadsheet); }

SpreadsheetKind spreadsheet_kind(const ZipDirectory& directory, std::string_view file)
{
    if (zip_entry(directory, "xl/workbook.xml") != nullptr) {
        return SpreadsheetKind::xlsx;
    }
    const ZipEntry* mimetype = zip_entry(directory, "mimetype");
    // A stored mimetype decides alone: with another type in it, the zip is none even if it has
    // content.xml. A packed one is not read, and content.xml decides.
    if (mimetype != nullptr && mimetype->method == bytes::zip_layout::stored) {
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

Workbook open_workbook(std::string_view file, InflateFunction inflate)
{
    Workbook workbook;
    if (file.size() > bytes::largest_list) {
        workbook.reason = list_too_large_message();
        return workbook;
    }
    bytes::Made<ZipDirectory> read = read_zip_directory(file);
    if (!read.made()) {
        workbook.reason = std::move(read.reason);
        return workbook;
    }
    workbook.kind = spreadsheet_kind(read.value, file);
    const ZipReader zip{.file = file, .inflate = inflate, .unpacked_left = largest_unpacked};
    switch (workbook.kind) {
        case SpreadsheetKind::none:
            workbook.reason = not_a_spreadsheet_message();
            break;
        case SpreadsheetKind::xlsx:
            // The directory is moved into the workbook here, so the kind has to be found before.
            open_xlsx(workbook, zip, std::move(read.value));
            break;
        case SpreadsheetKind::ods:
            open_ods(workbook, zip, read.value);
            break;
    }
    return workbook;
}

SheetReading read_workbook_sheet(Workbook& workbook, std::string_view choice, std::size_t columns)
{
    SheetReading reading;
    const std::optional<std::size_t> chosen = chosen_sheet(workbook.sheets, choice);
    // The reason is checked first because a workbook that failed to open may have a kind but no
    // book, and the pointers below would be null.
    if (!workbook.reason.empty()) {
        reading.reason = workbook.reason;
    } else if (!chosen) {
        reading.value.sheet_missing = true;
    } else if (workbook.kind == SpreadsheetKind::xlsx) {
        reading = read_xlsx_sheet(*workbook.xlsx, {.index = *chosen, .columns = columns});
    } else {
        reading = read_ods_sheet(*workbook.ods, {.index = *chosen, .columns = columns});
    }
    // Set after the branches, as a reader's result replaces the whole reading. The names are given
    // even where the sheet is missing or unreadable, so that a caller can list them.
    reading.value.sheets = workbook.sheets;
    return reading;
}

SheetReading read_spreadsheet(std::string_view file, InflateFunction inflate, std::string_view choice,
                              std::size_t columns)
{
    // The workbook may end with this call, since the reading holds its own strings and no views of
    // the file.
    Workbook workbook = open_workbook(file, inflate);
    return read_workbook_sheet(workbook, choice, columns);
}

}  // namespace sheets
