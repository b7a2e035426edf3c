/*
 * Builds a complete one-sheet .xlsx package in memory from rows of two text cells. text_workbook
 * makes one pass over the rows, growing the sheet's XML and the shared strings together, since a
 * cell holds only the index of its text. The small helpers then wrap each body in its declaration
 * and root element, and stored_zip packs the parts. Part names, relationship ids and style indexes
 * are repeated across the parts and have to agree, so a change to one usually means a change to
 * another.
 */
#include "sheets/xlsx_writer.h"

#include <cstddef>
#include <map>

#include "bytes/number_text.h"
#include "bytes/utf8.h"
#include "sheets/zip_writer.h"

namespace sheets {

namespace {

constexpr std::string_view declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                         "\n";
constexpr std::string_view main_space = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Serves both as the prefix of each relationship's type and as the namespace bound to r: in the
// workbook part.
constexpr std::string_view relation_types = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Each Override names a part by its absolute path in the package, so it must match a member name
// given to stored_zip. The .rels members are covered by their extension alone.
constexpr std::string_view content_types =
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(<Override PartName="/xl/sharedStrings.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)"
    R"(</Types>)";

// Style 1 is the text format, 49 among the built-in formats.
constexpr std::string_view styles_body =
    R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill>)"
    R"(<fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
    R"(<xf numFmtId="49" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs>)"
    R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)";

// The apostrophe is left as it is, so an attribute value escaped here must stand in double quotes.
void put_escaped(std::string& xml, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
            case '&':
                xml += "&amp;";
                break;
            case '<':
                xml += "&lt;";
                break;
            case '>':
                xml += "&gt;";
                break;
            case '"':
                xml += "&quot;";
                break;
            default:
                xml += c;
        }
    }
}

std::string part(std::string_view body) { return std::string(declaration).append(body); }

std::string relationships(std::string_view relations)
{
    return part(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
                std::string(relations) + "</Relationships>");
}

// The type is only the last segment, joined to the common prefix by a slash. The target is
// relative to the folder of the part that owns the relations: xl/workbook.xml from the package
// root, but styles.xml from within xl.
std::string relationship(std::string_view id, std::string_view type, std::string_view target)
{
    return R"(<Relationship Id=")" + std::string(id) + R"(" Type=")" + std::string(relation_types) + "/" +
           std::string(type) + R"(" Target=")" + std::string(target) + R"("/>)";
}

// The attributes follow the namespace's closing quote directly, so a non-empty list must begin
// with a space. The body is inserted as it is and must already be escaped XML.
std::string in_main_space(std::string_view element, std::string_view attributes, std::string_view body)
{
    return part("<" + std::string(element) + R"( xmlns=")" + std::string(main_space) + "\"" + std::string(attributes) +
                ">" + std::string(body) + "</" + std::string(element) + ">");
}

bool is_forbidden_in_sheet_name(char32_t point)
{
    return point == ':' || point == '\\' || point == '/' || point == '?' || point == '*' || point == '[' ||
           point == ']';
}

}  // namespace

std::string workbook_sheet_name(std::string_view name)
{
    constexpr std::size_t longest = 31;
    std::string sheet;
    std::size_t characters = 0;
    // The limit counts code points while the position moves by bytes, so a two-byte letter uses
    // one of the 31 and is never cut in half.
    for (std::size_t at = 0; at < name.size() && characters < longest; ++characters) {
        const bytes::Utf8Point point = bytes::decode_utf8(name, at);
        if (point.length == 0) {
            ++at;  // not UTF-8: left out
            continue;
        }
        if (is_forbidden_in_sheet_name(point.point)) {
            sheet += '_';
        } else {
            sheet.append(name.substr(at, point.length));
        }
        at += point.length;
    }
    // An apostrophe is refused only at either end of a sheet name, so 'a' with its quotes becomes
    // _a_ while one inside stays. Checking after the loop also catches an apostrophe that the
    // length limit has made the last character.
    if (!sheet.empty() && sheet.front() == '\'') {
        sheet.front() = '_';
    }
    if (!sheet.empty() && sheet.back() == '\'') {
        sheet.back() = '_';
    }
    return sheet.empty() ? "Sheet1" : sheet;
}

std::string text_workbook(std::string_view sheet_name, std::span<const std::array<std::string, 2>> rows)
{
    // Each text once in the shared strings, in the order the cells first hold it.
    std::map<std::string_view, std::size_t> string_index;
    std::string strings;
    std::string sheet_data;
    std::size_t cells = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Row numbers in cell references start at 1, so the first row holds A1 and B1.
        const std::string number = bytes::decimal(row + 1);
        sheet_data += R"(<row r=")" + number + R"(">)";
        for (std::size_t column = 0; column < 2; ++column) {
            const std::string& text = rows[row][column];
            // The size is taken before the insertion, so a new text gets the next free index and a
            // repeated one keeps its first. Rows (a, b) and (a, c) give indexes 0, 1, 0, 2. The
            // keys are views into the caller's rows, not copies.
            const auto [place, added] = string_index.try_emplace(text, string_index.size());
            if (added) {
                // Without xml:space, spaces at the start or end of a text could be dropped by the
                // reader.
                strings += R"(<si><t xml:space="preserve">)";
                put_escaped(strings, text);
                strings += "</t></si>";
            }
            // Here t="s" makes the value an index into the shared strings, and s="1" selects the
            // text format, so a text such as 007 keeps its zeros even when edited.
            sheet_data += std::string(R"(<c r=")") + (column == 0 ? 'A' : 'B') + number + R"(" s="1" t="s"><v>)" +
                          bytes::decimal(place->second) + "</v></c>";
            ++cells;
        }
        sheet_data += "</row>";
    }
    // The name is cleaned before it is escaped, so the length limit counts characters and not the
    // letters of entities.
    std::string name_attribute;
    put_escaped(name_attribute, workbook_sheet_name(sheet_name));

    const std::string workbook =
        in_main_space("workbook", R"( xmlns:r=")" + std::string(relation_types) + "\"",
                      R"(<sheets><sheet name=")" + name_attribute + R"(" sheetId="1" r:id="rId1"/></sheets>)");
    // The column style gives cells below the last row the text format too. The schema wants cols
    // before sheetData.
    const std::string sheet =
        in_main_space("worksheet", "",
                      R"(<cols><col min="1" max="2" width="24" style="1" customWidth="1"/></cols><sheetData>)" +
                          sheet_data + "</sheetData>");
    // count is the number of cells that refer to a string, uniqueCount the number of distinct
    // texts: 4 and 3 for the rows (a, b) and (a, c).
    const std::string shared = in_main_space(
        "sst",
        R"( count=")" + bytes::decimal(cells) + R"(" uniqueCount=")" + bytes::decimal(string_index.size()) + "\"",
        strings);
    const std::string package_relations = relationships(relationship("rId1", "officeDocument", "xl/workbook.xml"));
    // rId1 is the id the sheet element in the workbook part refers to. Ids need to be unique only
    // within one relations part, so the package's own rId1 does not clash.
    const std::string workbook_relations = relationships(relationship("rId1", "worksheet", "worksheets/sheet1.xml") +
                                                         relationship("rId2", "styles", "styles.xml") +
                                                         relationship("rId3", "sharedStrings", "sharedStrings.xml"));
    const std::string types = part(content_types);
    const std::string styles = in_main_space("styleSheet", "", styles_body);
    const StoredMember members[] = {
        {"[Content_Types].xml", types},     {"_rels/.rels", package_relations},
        {"xl/workbook.xml", workbook},      {"xl/_rels/workbook.xml.rels", workbook_relations},
        {"xl/styles.xml", styles},          {"xl/sharedStrings.xml", shared},
        {"xl/worksheets/sheet1.xml", sheet}};
    return stored_zip(members);
}

}  // namespace sheets
