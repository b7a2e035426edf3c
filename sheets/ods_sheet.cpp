#include "sheets/ods_sheet.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/number_format.h"
#include "messages/messages.h"
#include "sheets/sheet_cells.h"
#include "sheets/xml_reader.h"

namespace sheets {

using messages::Message;
using messages::say;

namespace {

constexpr std::string_view content_part = "content.xml";
constexpr std::string_view manifest_part = "META-INF/manifest.xml";
constexpr std::string_view office_space = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view table_space = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view text_space = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view calc_space = "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";
constexpr std::string_view manifest_space = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";
// The namespaces the content's names are compared with.
constexpr std::string_view content_spaces[] = {office_space, table_space, text_space, calc_space};

struct Ods {
    ZipReader& zip;
    const ZipDirectory& directory;
    std::string failure;
};

// A repeat count: 1 where none is given; past the sheet's last row or
// column stands for any count beyond it.
std::optional<std::size_t> repeat_count(const XmlReader& xml, std::string_view attribute, int last)
{
    const std::string written = xml_attribute_value(xml, table_space, attribute);
    if (written.empty()) {
        return 1;
    }
    if (written.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const std::optional<std::size_t> count = bounded_number(written, static_cast<std::size_t>(last));
    if (count && *count == 0) {
        return std::nullopt;
    }
    return count.value_or(static_cast<std::size_t>(last) + 1);
}

// The text a paragraph shows, after its start, to its end. As in every
// OpenDocument paragraph, a run of blanks and line ends is one space, and
// none at the paragraph's start or end; <text:s text:c="n"/> is n spaces.
// The cell keeps what a list reads of it (CellText).
bool read_paragraph(Ods& ods, XmlReader& xml, CellText& cell)
{
    const std::size_t start = cell.text.size();
    bool after_blank = true;  // a blank here is dropped
    const std::size_t depth = xml.open.size();
    std::string piece;
    std::string shown;
    while (next_xml_item(xml) && xml.open.size() >= depth) {
        if (xml.item == XmlItem::text) {
            piece.clear();
            shown.clear();
            append_xml_text(piece, xml);
            for (const char c : piece) {
                const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
                if (!blank || !after_blank) {
                    shown += blank ? ' ' : c;
                }
                after_blank = blank;
            }
            add_cell_text(cell, shown);
        } else if (xml.item == XmlItem::start && xml_space_is(xml.name.space, text_space)) {
            const std::string_view local = xml.name.local;
            if (local == "s") {
                const std::string count = xml_attribute_value(xml, text_space, "c");
                const std::optional<std::size_t> spaces =
                    count.empty() ? 1 : bounded_number(count, bytes::largest_list);
                if (!spaces) {
                    ods.failure = list_too_large_message();
                    return false;
                }
                add_cell_blanks(cell, ' ', *spaces);
                after_blank = false;
            } else if (local == "tab" || local == "line-break") {
                add_cell_text(cell, local == "tab" ? "\t" : "\n");
                after_blank = false;
            } else if (local == "note" || local == "ruby-text") {
                skip_xml_element(xml);  // not shown in the line
            }
            // Any other text element (a span, a link) shows its text in place.
        } else if (xml.item == XmlItem::start) {
            skip_xml_element(xml);  // a drawing, an annotation
        }
    }
    if (after_blank && !cell.more && cell.text.size() > start && cell.text.back() == ' ') {
        cell.text.pop_back();
    }
    return true;
}

// A cell as read: its text, or the kind of value that it holds instead.
struct CellRead {
    std::string shown;  // its paragraphs, one a line
    std::optional<CellKind> kind;
};

// After the start of the cell at place (and at the places after it that it
// repeats to): what it holds, to its end.
bool read_cell(Ods& ods, XmlReader& xml, CellPlace place, CellRead& cell)
{
    const std::string type = xml_attribute_value(xml, office_space, "value-type");
    const std::string value = xml_attribute_value(xml, office_space, "value");
    const bool error = xml_attribute_value(xml, calc_space, "value-type") == "error";
    bool paragraphs = false;
    const std::size_t depth = xml.open.size();
    CellText text;
    while (next_xml_item(xml) && xml.open.size() >= depth) {
        if (xml.item != XmlItem::start) {
            continue;
        }
        if (xml_name_is(xml.name, text_space, "p")) {
            if (paragraphs) {
                add_cell_text(text, "\n");
            }
            paragraphs = true;
            if (!read_paragraph(ods, xml, text)) {
                return false;
            }
        } else {
            skip_xml_element(xml);
        }
    }
    if (xml.item == XmlItem::failed) {
        return false;
    }
    cell.shown = cell_text(std::move(text));
    // A cell holds the text it shows, whatever its value and the locale it
    // is shown in; a number without its text is shown as General shows it.
    if (error) {
        cell.kind = CellKind::error;
    } else if (paragraphs || type.empty() || type == "string") {
    } else if (type == "float" || type == "percentage" || type == "currency") {
        const formats::WrittenNumber number = formats::written_number(value);
        if (number.kind == formats::WrittenKind::none) {
            ods.failure = cell_damage(CellDamage::number_none, place);
            return false;
        }
        if (number.kind == formats::WrittenKind::out_of_range) {
            cell.kind = CellKind::number_out_of_range;
        } else {
            cell.shown = formats::general_text(number.value);
        }
    } else if (type == "date" || type == "time") {
        cell.kind = type == "date" ? CellKind::date : CellKind::time;
    } else if (type == "boolean") {
        cell.kind = CellKind::truth_value;
    } else {
        cell.kind = CellKind::other_value;
    }
    return true;
}

SheetCell sheet_cell(const CellRead& cell, int column, int row)
{
    if (cell.kind) {
        return {.text = {}, .problem = cell_problem(*cell.kind, {.column = column, .row = row}, cell.shown)};
    }
    return {.text = cell.shown, .problem = {}};
}

struct Table {
    std::size_t columns = pair_columns_read;  // the first columns of each row read
    SheetRows rows;
    int row = 0;  // the rows before, at most one past the last
};

// After a row's start: its first cells, to its end, and as often as it repeats.
bool read_row(Ods& ods, XmlReader& xml, Table& table)
{
    const std::optional<std::size_t> repeats = repeat_count(xml, "number-rows-repeated", last_sheet_row);
    if (!repeats) {
        ods.failure = say(Message::row_repeat_count_none);
        return false;
    }
    const int line = table.row + 1;
    std::vector<SheetCell> cells(table.columns);
    std::size_t column = 0;
    const std::size_t depth = xml.open.size();
    while (next_xml_item(xml) && xml.open.size() >= depth) {
        if (xml.item != XmlItem::start) {
            continue;
        }
        if (!xml_name_is(xml.name, table_space, "table-cell") &&
            !xml_name_is(xml.name, table_space, "covered-table-cell")) {
            skip_xml_element(xml);
            continue;
        }
        const std::optional<std::size_t> columns = repeat_count(xml, "number-columns-repeated", last_sheet_column);
        if (!columns) {
            ods.failure = say(Message::cell_repeat_count_none);
            return false;
        }
        if (column >= cells.size()) {
            skip_xml_element(xml);
        } else {
            CellRead cell;
            const int row = std::min(line, last_sheet_row);
            if (!read_cell(ods, xml, {.column = static_cast<int>(column), .row = row}, cell)) {
                return false;
            }
            for (std::size_t at = column; at < cells.size() && at < column + *columns; ++at) {
                cells[at] = sheet_cell(cell, static_cast<int>(at), row);
            }
        }
        column = std::min(column + *columns, static_cast<std::size_t>(last_sheet_column) + 1);
    }
    if (xml.item == XmlItem::failed) {
        return false;
    }
    if (!take_sheet_row(table.rows, line, *repeats, std::move(cells))) {
        ods.failure = table.rows.failure;
        return false;
    }
    table.row =
        static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(table.row) + *repeats, last_sheet_row + 1));
    return true;
}

// After a table's start: its rows, within row groups and header rows too, to its end.
bool read_table(Ods& ods, XmlReader& xml, Table& table)
{
    const std::size_t depth = xml.open.size();
    while (next_xml_item(xml) && xml.open.size() >= depth) {
        if (xml.item != XmlItem::start) {
            continue;
        }
        if (xml_name_is(xml.name, table_space, "table-row")) {
            if (!read_row(ods, xml, table)) {
                return false;
            }
        } else if (!xml_name_is(xml.name, table_space, "table-header-rows") &&
                   !xml_name_is(xml.name, table_space, "table-row-group") &&
                   !xml_name_is(xml.name, table_space, "table-rows")) {
            skip_xml_element(xml);
        }
    }
    return xml.item != XmlItem::failed;
}

// A password-protected document lists how each of its parts is encrypted in its manifest.
bool encrypted(Ods& ods)
{
    const ZipEntry* entry = zip_entry(ods.directory, manifest_part);
    if (entry == nullptr) {
        return false;
    }
    ZipMember manifest = read_zip_member(ods.zip, *entry);
    if (!manifest.reason.empty()) {
        ods.failure = std::move(manifest.reason);
        return true;
    }
    XmlReader xml = xml_reader(manifest.value);
    while (next_xml_item(xml)) {
        if (xml.item == XmlItem::start && xml_name_is(xml.name, manifest_space, "encryption-data")) {
            ods.failure = encrypted_message();
            return true;
        }
    }
    return xml_failed(xml, manifest_part, ods.failure);
}

// A table's place in the content: a reader kept at the start of the element
// it lies in, and where the table's start tag begins after it.
struct TablePlace {
    std::optional<std::size_t> resume;  // in OdsBook::resumes; none where none was kept
    std::size_t at = 0;
};

// The tables of the content, in order, as read_ods_sheet finds them: the
// content's elements gone into (document-content, body, spreadsheet) and the
// tables within them; every other element is skipped whole.
struct TableWalk {
    std::vector<XmlReader>* resumes = nullptr;  // where a reader is kept at each element gone into, if anywhere
    // The place in resumes of each element gone into that is still open.
    std::vector<std::optional<std::size_t>> open;
    std::size_t before = 0;  // where the item read last began
};

// More than any content holds (it goes into one spreadsheet in one body),
// and few enough that a hostile content's many keeps little: a table beyond
// them is found by reading the content from its start.
constexpr std::size_t most_resumes = 16;

// Reads on to the next table's start; false at the content's end, or where it failed.
bool next_table(XmlReader& xml, TableWalk& walk)
{
    for (walk.before = xml.at; next_xml_item(xml); walk.before = xml.at) {
        if (xml.item == XmlItem::end && !walk.open.empty()) {
            walk.open.pop_back();
        }
        if (xml.item != XmlItem::start) {
            continue;
        }
        if (xml_name_is(xml.name, table_space, "table")) {
            return true;
        }
        if (xml_name_is(xml.name, office_space, "document-content") || xml_name_is(xml.name, office_space, "body") ||
            xml_name_is(xml.name, office_space, "spreadsheet")) {
            // An element's children begin where its start ends, with the
            // names its start binds in force, as each of them leaves them.
            const bool kept = walk.resumes != nullptr && !xml.closing_empty && walk.resumes->size() < most_resumes;
            if (kept) {
                walk.resumes->push_back(xml);
            }
            walk.open.push_back(kept ? std::optional(walk.resumes->size() - 1) : std::nullopt);
        } else {
            skip_xml_element(xml);
        }
    }
    return false;
}

}  // namespace

// Outside the unnamed namespace, as spreadsheet.h declares it.
struct OdsBook {
    std::string content;
    std::vector<XmlReader> resumes;  // readers kept at the elements the tables lie in, viewing content
    std::vector<TablePlace> tables;  // each table's, in order
};

void open_ods(Workbook& workbook, ZipReader zip, const ZipDirectory& directory)
{
    Ods ods{.zip = zip, .directory = directory, .failure = {}};
    const ZipEntry* entry = zip_entry(directory, content_part);
    if (encrypted(ods) || entry == nullptr) {
        workbook.reason = entry == nullptr && ods.failure.empty() ? say(Message::spreadsheet_without_content)
                                                                  : std::move(ods.failure);
        return;
    }
    ZipMember content = read_zip_member(zip, *entry);
    if (!content.reason.empty()) {
        workbook.reason = std::move(content.reason);
        return;
    }
    // Kept where it stays, so that the readers kept view it.
    auto book = std::make_shared<OdsBook>();
    book->content = std::move(content.value);
    TableWalk walk{.resumes = &book->resumes, .open = {}, .before = 0};
    XmlReader xml = xml_reader(book->content, content_spaces);
    while (next_table(xml, walk)) {
        workbook.sheets.push_back(xml_attribute_value(xml, table_space, "name"));
        book->tables.push_back({.resume = walk.open.empty() ? std::nullopt : walk.open.back(), .at = walk.before});
        skip_xml_element(xml);
    }
    if (xml_failed(xml, content_part, ods.failure)) {
        workbook.reason = std::move(ods.failure);
        return;
    }
    if (workbook.sheets.empty()) {
        workbook.reason = say(Message::spreadsheet_without_sheets);
        return;
    }
    workbook.ods = std::move(book);
}

SheetReading read_ods_sheet(const OdsBook& book, SheetWanted wanted)
{
    SheetReading reading;
    // At the table's start: from the reader kept where it lies, or else by
    // reading the content from its start to the table.
    const TablePlace& place = book.tables[wanted.index];
    XmlReader xml = place.resume ? book.resumes[*place.resume] : xml_reader(book.content, content_spaces);
    if (place.resume) {
        xml.at = place.at;
        next_xml_item(xml);
    } else {
        TableWalk walk;
        for (std::size_t table = 0; next_table(xml, walk) && table < wanted.index; ++table) {
            skip_xml_element(xml);
        }
    }
    // The content is read already: the table's reading takes no member.
    ZipReader no_members;
    const ZipDirectory none;
    Ods ods{.zip = no_members, .directory = none, .failure = {}};
    Table table{.columns = wanted.columns, .rows = {}, .row = 0};
    if (!read_table(ods, xml, table) && ods.failure.empty()) {
        xml_failed(xml, content_part, ods.failure);
    }
    if (!ods.failure.empty()) {
        reading.reason = std::move(ods.failure);
        return reading;
    }
    reading.value.rows = std::move(table.rows.rows);
    return reading;
}

}  // namespace sheets
