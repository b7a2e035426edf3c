// Sheets of .xlsx and .ods files read as a list's rows: the cells' text as
// the spreadsheet shows it, numbers in the General format, the cells that
// are not text told at their rows, the sheet chosen, and the files refused.
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/utf8.h"
#include "folioscriber-make/zlib_inflate.h"
#include "lists/list_import.h"
#include "sheets/number_format.h"
#include "sheets/sheet_cells.h"
#include "sheets/spreadsheet.h"
#include "zip_maker.h"

namespace {

// The row's first refused cell's problem, or "".
std::string first_problem(const SheetRow& row)
{
    const auto refused = std::find_if(row.problems.begin(), row.problems.end(),
                                      [](const std::string& problem) { return !problem.empty(); });
    return refused == row.problems.end() ? "" : *refused;
}

}  // namespace

void PrintTo(const SheetRow& row, std::ostream* out)
{
    *out << row.line << ":";
    for (const std::string& cell : row.cells) {
        *out << " " << testing::PrintToString(cell);
    }
    *out << (first_problem(row).empty() ? "" : " (" + first_problem(row) + ")");
}

bool operator==(const SheetRow& a, const SheetRow& b)
{
    return a.line == b.line && a.cells == b.cells && first_problem(a) == first_problem(b);
}

namespace {

using Rows = std::vector<SheetRow>;

SheetRow row(int line, std::string word, std::string definition, std::string problem = {})
{
    std::vector<std::string> problems;
    if (!problem.empty()) {
        problems = {std::move(problem), ""};
    }
    return {.line = line, .cells = {std::move(word), std::move(definition)}, .problems = std::move(problems)};
}

MemberMade member(std::string name, std::string bytes)
{
    MemberMade made;
    made.name = std::move(name);
    made.bytes = std::move(bytes);
    made.deflate = true;
    return made;
}

constexpr const char* main_space = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A workbook of two sheets, Words and Verbs, with shared strings and styles:
// 0 General, 1 a built-in date, 2 "0.00", 3 "h:mm", 4 "General" defined anew,
// 5 text shown in angle brackets.
std::string xlsx_made(const std::string& words_sheet_data, const std::string& strings = "",
                      const std::string& sheet_attributes = "")
{
    const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    const std::string worksheet =
        header + "<worksheet xmlns=\"" + main_space + "\"" + sheet_attributes + "><sheetData" + sheet_attributes + ">";
    return zip_made({
        member("xl/workbook.xml",
               header + "<workbook xmlns=\"" + main_space +
                   "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
                   "<sheet name=\"Words\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Verbs\" sheetId=\"2\" "
                   "r:id=\"rId2\"/></sheets></workbook>"),
        member("xl/_rels/workbook.xml.rels",
               header + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                        "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                        "relationships/worksheet\" Target=\"/xl/worksheets/../worksheets/sheet2.xml\"/>"
                        "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                        "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                        "<Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                        "relationships/styles\" Target=\"styles.xml\"/></Relationships>"),
        member("xl/sharedStrings.xml", header + "<sst xmlns=\"" + main_space + "\">" + strings + "</sst>"),
        member("xl/styles.xml",
               header + "<styleSheet xmlns=\"" + main_space +
                   "\"><numFmts><numFmt numFmtId=\"164\" formatCode=\"0.00\"/>"
                   "<numFmt numFmtId=\"165\" formatCode=\"h:mm\"/>"
                   "<numFmt numFmtId=\"166\" formatCode=\"General\"/>"
                   "<numFmt numFmtId=\"167\" formatCode=\"&quot;&lt;&quot;@&quot;&gt;&quot;\"/></numFmts>"
                   "<cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs><cellXfs>"
                   "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
                   "<xf numFmtId=\"165\"/><xf numFmtId=\"166\"/><xf numFmtId=\"167\"/></cellXfs>"
                   "</styleSheet>"),
        member("xl/worksheets/sheet1.xml", worksheet + words_sheet_data + "</sheetData></worksheet>"),
        member("xl/worksheets/sheet2.xml",
               worksheet + "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>ser</t></is></c><c r=\"B1\" "
                           "t=\"inlineStr\"><is><t>to be</t></is></c></row></sheetData></worksheet>"),
    });
}

constexpr const char* ods_spaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\"";

// A spreadsheet of the tables given, each as its name and its rows' XML.
std::string ods_made(const std::vector<std::pair<std::string, std::string>>& tables,
                     const std::string& manifest_entry = "")
{
    std::string content = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content") +
                          ods_spaces + "><office:body><office:spreadsheet>";
    for (const auto& [name, rows] : tables) {
        content += "<table:table table:name=\"" + name + "\">" + rows + "</table:table>";
    }
    content += "</office:spreadsheet></office:body></office:document-content>";
    MemberMade mimetype = member("mimetype", "application/vnd.oasis.opendocument.spreadsheet");
    mimetype.deflate = false;
    return zip_made({mimetype, member("content.xml", content),
                     member("META-INF/manifest.xml",
                            "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
                            "<manifest:file-entry manifest:full-path=\"content.xml\">" +
                                manifest_entry + "</manifest:file-entry></manifest:manifest>")});
}

std::string cell(const std::string& attributes, const std::string& paragraphs)
{
    return "<table:table-cell " + attributes + ">" + paragraphs + "</table:table-cell>";
}

std::string text_cell(const std::string& paragraphs) { return cell("office:value-type=\"string\"", paragraphs); }

std::string table_row(const std::string& cells, const std::string& attributes = "")
{
    return "<table:table-row " + attributes + ">" + cells + "</table:table-row>";
}

struct Reading {
    Rows rows;
    std::string failure;
};

Reading read(const std::string& file, std::string_view choice = "")
{
    SheetReading reading = read_spreadsheet(file, zlib_inflate, choice);
    return {.rows = std::move(reading.value.rows), .failure = reading.value.sheet_missing ? "missing" : reading.reason};
}

// One CSV line's fields, as Calc quotes them.
std::vector<std::string> csv_fields(std::string_view line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        if (c == '"' && quoted && at + 1 < line.size() && line[at + 1] == '"') {
            fields.back() += '"';
            ++at;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(FOLIOSCRIBER_SOURCE_DIR) + "/tests/lists/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// formats.xlsx holds a format code and a value shown through it a row;
// formats.csv is what LibreOffice Calc shows of it, saved as CSV.
TEST(NumberFormatTest, CellsShowWhatLibreOfficeShows)
{
    const std::string csv = fixture("formats.csv");
    const Reading reading = read(fixture("formats.xlsx"));
    ASSERT_EQ(reading.failure, "");
    std::size_t line_start = 0;
    std::size_t index = 0;
    for (std::size_t end = csv.find('\n'); end != std::string::npos; end = csv.find('\n', line_start)) {
        const std::vector<std::string> fields = csv_fields(std::string_view(csv).substr(line_start, end - line_start));
        line_start = end + 1;
        ASSERT_EQ(fields.size(), 2U);
        ASSERT_LT(index, reading.rows.size());
        const SheetRow& row = reading.rows[index++];
        SCOPED_TRACE(fields[0] + " on row " + std::to_string(row.line));
        EXPECT_EQ(row.cells[0], fields[0]);
        EXPECT_EQ(first_problem(row), "");
        // A list trims the blanks before a cell's text, as cell_text keeps it.
        EXPECT_EQ(row.cells[1], cell_text_of(fields[1]));
    }
    EXPECT_EQ(index, reading.rows.size());
    EXPECT_GT(index, 100U);
}

Decimal number_of(std::string_view written) { return written_number(written).value; }

// What LibreOffice does not show as Excel does (the days before 1 March
// 1900, the dates it shows past 9999 or before day 0), the 1904 system, and
// codes no sheet program keeps.
TEST(NumberFormatTest, DatesOfBothSystemsAndWhatCannotBeShown)
{
    const struct {
        std::string code;
        const char* value;
        DateSystem system;
        std::optional<std::string> shown;
    } cases[] = {
        {"m/d/yyyy", "0", DateSystem::from_1900, "1/0/1900"},
        {"m/d/yyyy dddd", "1", DateSystem::from_1900, "1/1/1900 Sunday"},
        {"m/d/yyyy", "59", DateSystem::from_1900, "2/28/1900"},
        {"m/d/yyyy dddd", "60", DateSystem::from_1900, "2/29/1900 Wednesday"},
        {"m/d/yyyy dddd", "61", DateSystem::from_1900, "3/1/1900 Thursday"},
        {"m/d/yyyy dddd", "0", DateSystem::from_1904, "1/1/1904 Friday"},
        {"m/d/yyyy dddd", "44075", DateSystem::from_1904, "9/2/2024 Monday"},
        {"m/d/yyyy", "2957003", DateSystem::from_1904, "12/31/9999"},
        {"m/d/yyyy", "2957004", DateSystem::from_1904, std::nullopt},
        {"m/d/yyyy", "2958466", DateSystem::from_1900, std::nullopt},
        {"m/d/yyyy h:mm", "2958465.99999999", DateSystem::from_1900, std::nullopt},
        {"m/d/yyyy", "-1", DateSystem::from_1900, std::nullopt},
        {"[h]:mm", "-0.5", DateSystem::from_1900, std::nullopt},
        {"h:mm A/P", "0.25", DateSystem::from_1900, "6:00 A"},
        {"h:mm a/p", "0.75", DateSystem::from_1900, "6:00 p"},
        {"m/d/yyyy", "1E+300", DateSystem::from_1900, std::nullopt},
        {"[>0]0", "-1", DateSystem::from_1900, std::nullopt},
        {"0%%", "0.5", DateSystem::from_1900, "5000%%"},
        {"yyy", "45537", DateSystem::from_1900, "2024"},
        {std::string(longest_format_code + 1, '0'), "1", DateSystem::from_1900, std::nullopt},
        {"0.00", "1E+300", DateSystem::from_1900, "1" + std::string(300, '0') + ".00"},
        {"0" + std::string(3000, '%'), "1", DateSystem::from_1900, std::nullopt},
        {";;;;;;;;0", "5", DateSystem::from_1900, ""},
        {"?/" + std::string(20, '?'), "0.1", DateSystem::from_1900, "1/10" + std::string(18, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.substr(0, 40) + " " + c.value);
        EXPECT_EQ(shown_number(c.code, number_of(c.value), c.system), c.shown);
    }
}

TEST(SheetCellsTest, CellReferences)
{
    EXPECT_EQ(cell_name({.column = 0, .row = 1}), "A1");
    EXPECT_EQ(cell_name({.column = 25, .row = 9}), "Z9");
    EXPECT_EQ(cell_name({.column = 26, .row = 10}), "AA10");
    EXPECT_EQ(cell_name({.column = 16383, .row = 1048576}), "XFD1048576");
    const struct {
        const char* reference;
        int column;  // -1: none
        int row;
    } cases[] = {
        {"B7", 1, 7},    {"AA10", 26, 10},    {"XFD1048576", 16383, 1048576},
        {"XFE1", -1, 0}, {"A1048577", -1, 0}, {"A0", -1, 0},
        {"A07", -1, 0},  {"b7", -1, 0},       {"7", -1, 0},
        {"B", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        const std::optional<CellPlace> place = cell_place(c.reference);
        EXPECT_EQ(place.has_value(), c.column >= 0);
        if (place) {
            EXPECT_EQ(place->column, c.column);
            EXPECT_EQ(place->row, c.row);
        }
    }
}

TEST(XlsxSheetTest, CellsAsTheSheetShowsThem)
{
    const std::string strings =
        "<si><t>ni\xC3\xB1o</t></si>"
        "<si><r><rPr><b/></rPr><t xml:space=\"preserve\">el </t></r><r><t>sol</t></r>"
        "<rPh sb=\"0\" eb=\"1\"><t>guide</t></rPh><phoneticPr fontId=\"0\"/></si>"
        "<si><t>a_x000D_b_x005F_x0041_</t></si>";
    const struct {
        const char* label;
        std::string sheet_data;
        Rows rows;
        std::string failure;
    } cases[] = {
        {"shared strings, rich text runs without their phonetic guide, Excel's escapes",
         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
         "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>2</v></c></row>",
         {row(1, "ni\xC3\xB1o", "el sol"), row(3, "a\rb_x0041_", "")},
         ""},
        {"inline strings, a formula's text, and a third column whatever it holds",
         "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><r><t>x</t></r><r><t>y</t></r></is></c>"
         "<c r=\"B2\" t=\"str\"><f>A2&amp;\"\"</f><v>xy</v></c><c r=\"C2\" t=\"e\"><v>#N/A</v></c></row>",
         {row(2, "xy", "xy")},
         ""},
        {"General numbers as written, with or without a style",
         "<row><c t=\"inlineStr\"><is><t>a</t></is></c><c><v>22</v></c></row>"
         "<row><c t=\"inlineStr\"><is><t>b</t></is></c><c s=\"4\" t=\"n\"><v>0.30000000000000004</v></c></row>",
         {row(1, "a", "22"), row(2, "b", "0.3")},
         ""},
        {"values as their formats show them, and the cells that cannot be read, each at its row and cell",
         "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>d</t></is></c><c r=\"B5\" s=\"1\"><v>45537</v></c></row>"
         "<row r=\"6\"><c r=\"A6\" s=\"3\"><v>0.5</v></c></row>"
         "<row r=\"7\"><c r=\"B7\" s=\"2\"><v>3.5</v></c></row>"
         "<row r=\"8\"><c r=\"A8\" t=\"b\"><v>1</v></c><c r=\"B8\" t=\"b\"><f>1&gt;2</f><v>0</v></c></row>"
         "<row r=\"9\"><c r=\"B9\" t=\"e\"><v>#DIV/0!</v></c></row>"
         "<row r=\"10\"><c r=\"A10\"><f>1+1</f></c></row>"
         "<row r=\"11\"><c r=\"A11\"><v>1E+20</v></c><c r=\"B11\"><v>1E+400</v></c></row>"
         "<row r=\"12\"><c r=\"A12\" t=\"d\"><v>2024-09-02</v></c></row>"
         "<row r=\"13\"><c r=\"A13\" s=\"1\"><v>-1</v></c><c r=\"B13\" t=\"s\" s=\"5\"><v>0</v></c></row>"
         "<row r=\"14\"><c r=\"A14\" t=\"e\"><f>NA()</f><v>#N/A</v></c></row>",
         {row(5, "d", "9/2/2024"), row(6, "12:00", ""), row(7, "", "3.50"), row(8, "TRUE", "FALSE"),
          row(9, "", "", "cell B9 holds the error #DIV/0!"),
          row(10, "", "",
              "cell A10 holds a formula whose value the file does not keep; save it again from a spreadsheet program"),
          row(11, "1E+020", "", "cell B11 holds a number too large or too small to show as written; type it as text"),
          row(12, "", "", "cell A12 holds a date; type it as text"),
          row(13, "", "<ni\xC3\xB1o>",
              "cell A13 holds a number that its format cannot show, as the sheet's #### tells; type it as text"),
          row(14, "", "", "cell A14 holds the error #N/A")},
         ""},
        {"text as written or decoded, in one piece or several, a second value in place of the first",
         "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a&amp;b</t></is></c>"
         "<c r=\"B1\" t=\"inlineStr\"><is><r><t>x</t></r><r><t>&lt;y</t></r><r><t>z</t></r></is></c></row>"
         "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>one\r\ntwo</t></is></c>"
         "<c r=\"B2\" t=\"inlineStr\"><is><t><![CDATA[p<q]]></t></is></c></row>"
         "<row r=\"3\"><c r=\"A3\" t=\"str\"><v>s&amp;t</v></c><c r=\"B3\"><v>1</v><v>2</v></c></row>"
         "<row r=\"4\"><c r=\"A4\"><v>1<!-- a comment -->2</v></c>"
         "<c r=\"B4\" t=\"inlineStr\"><is><t>  lead</t></is></c></row>"
         "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>" +
             std::string(300, 'x') + "</t></is></c><c r=\"B5\" t=\"inlineStr\"><is><t>_x0041_</t></is></c></row>",
         {row(1, "a&b", "x<yz"), row(2, "one\ntwo", "p<q"), row(3, "s&t", "2"), row(4, "12", "lead"),
          row(5, std::string(256, 'x') + "\u2026", "A")},
         ""},
        {"attributes written with references, and rows in the sheet's namespace under a prefix",
         "<row r=\"&#49;\"><c r=\"&#65;1\" t=\"&#115;\"><v>0</v></c></row>"
         "<x:row xmlns:x=\"" +
             std::string(main_space) +
             "\"><x:c t=\"inlineStr\"><x:is><x:t>y</x:t></x:is></x:c></x:row>"
             "<row xmlns=\"urn:other\"><c t=\"inlineStr\"><is><t>z</t></is></c></row>",
         {row(1, "ni\xC3\xB1o", ""), row(2, "y", "")},
         ""},
        {"empty rows and empty cells are no rows",
         "<row r=\"1\"/><row r=\"2\"><c r=\"A2\" s=\"1\"/><c r=\"B2\" t=\"s\"/></row>"
         "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t> </t></is></c></row>",
         {},
         ""},
        {"rows out of order",
         "<row r=\"4\"/><row r=\"2\"/>",
         {},
         "damaged: xl/worksheets/sheet1.xml has a row out of order or beyond the last"},
        {"a cell out of its row",
         "<row r=\"4\"><c r=\"A5\"><v>1</v></c></row>",
         {},
         "damaged: xl/worksheets/sheet1.xml has a cell out of order or out of its row in row 4"},
        {"a shared string the workbook lacks",
         "<row><c t=\"s\"><v>3</v></c></row>",
         {},
         "damaged: cell A1 names a shared string the workbook lacks"},
        {"a style the workbook lacks",
         "<row><c s=\"6\"><v>1</v></c></row>",
         {},
         "damaged: cell A1 has a style the workbook lacks"},
        {"a sheet that is not well-formed",
         "<row><c>",
         {},
         "damaged: xl/worksheets/sheet1.xml, line 2: an end tag that closes no element open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Reading reading = read(xlsx_made(c.sheet_data, strings));
        EXPECT_EQ(reading.failure, c.failure);
        EXPECT_EQ(reading.rows, c.rows);
    }
}

TEST(XlsxSheetTest, TheSheetChosenByNameOrNumber)
{
    const std::string file = xlsx_made("<row><c t=\"inlineStr\"><is><t>hablar</t></is></c></row>");
    const Rows words{row(1, "hablar", "")};
    const Rows verbs{row(1, "ser", "to be")};
    EXPECT_EQ(read(file).rows, words);
    EXPECT_EQ(read(file, "1").rows, words);
    EXPECT_EQ(read(file, "Verbs").rows, verbs);
    EXPECT_EQ(read(file, "2").rows, verbs);
    EXPECT_EQ(read(file, "3").failure, "missing");
    EXPECT_EQ(read(file, "verbs").rows, verbs);  // the only sheet of that name in any case
    const SheetReading missing = read_spreadsheet(file, zlib_inflate, "Nouns");
    EXPECT_EQ(missing_sheet_message("Nouns", missing.value.sheets),
              "has no sheet Nouns; its sheets: Words, Verbs (or 1 to 2)");
}

TEST(OdsSheetTest, CellsAsTheSheetShowsThem)
{
    const struct {
        const char* label;
        std::string rows;
        Rows read;
        std::string failure;
    } cases[] = {
        {"spaces, tabs, line breaks and spans as the spreadsheet shows them",
         table_row(text_cell("<text:p>  d\xC3\xA9j\xC3\xA0 <text:s/>vu </text:p>") +
                   text_cell("<text:p>a<text:tab/>b<text:line-break/><text:span text:style-name=\"T1\">c</text:span>"
                             "<text:s text:c=\"3\"/>d</text:p>")),
         {row(1, "d\xC3\xA9j\xC3\xA0  vu", "a\tb\nc   d")},
         ""},
        {"a line ends a run of blanks and paragraphs are lines",
         table_row(text_cell("<text:p>one\n   two</text:p><text:p>three</text:p>")),
         {row(1, "one two\nthree", "")},
         ""},
        {"an annotation and a drawing are not the cell's text",
         table_row(text_cell("<office:annotation><text:p>a note</text:p></office:annotation><text:p>sol</text:p>") +
                   text_cell("<text:p>sun<text:note><text:note-body><text:p>x</text:p></text:note-body></text:note>"
                             "</text:p>")),
         {row(1, "sol", "sun")},
         ""},
        {"repeated rows and cells, a huge run of empty ones costing nothing",
         table_row(text_cell("<text:p>x</text:p>") + "<table:table-cell table:number-columns-repeated=\"16000\"/>") +
             table_row("<table:table-cell table:number-columns-repeated=\"1024\"/>",
                       "table:number-rows-repeated=\"1000000\"") +
             table_row(cell("table:number-columns-repeated=\"2\" office:value-type=\"string\"", "<text:p>y</text:p>"),
                       "table:number-rows-repeated=\"2\""),
         {row(1, "x", ""), row(1000002, "y", "y"), row(1000003, "y", "y")},
         ""},
        {"rows in groups and header rows; a merged cell's covered part is a column",
         "<table:table-header-rows>" + table_row(text_cell("<text:p>Word</text:p>")) +
             "</table:table-header-rows><table:table-row-group>" +
             table_row("<table:covered-table-cell/>" + text_cell("<text:p>b</text:p>")) + "</table:table-row-group>",
         {row(1, "Word", ""), row(2, "", "b")},
         ""},
        {"every value as the text it shows, in any locale; a value without its text as General shows it",
         table_row(cell("office:value-type=\"float\" office:value=\"22\"", "<text:p>22</text:p>") +
                   cell("office:value-type=\"float\" office:value=\"3.5\"", "<text:p>3,5</text:p>")) +
             table_row(cell("office:value-type=\"float\" office:value=\"3.5\"", "<text:p>3.50</text:p>") +
                       cell("office:value-type=\"percentage\" office:value=\"0.5\"", "<text:p>50 %</text:p>")) +
             table_row(
                 cell("office:value-type=\"date\" office:date-value=\"1789-07-14\"", "<text:p>14.07.1789</text:p>") +
                 cell("office:value-type=\"time\" office:time-value=\"PT10H\"", "<text:p>10:00</text:p>")) +
             table_row(cell("office:value-type=\"boolean\" office:boolean-value=\"true\"", "<text:p>WAHR</text:p>")) +
             table_row(cell("table:formula=\"of:=1/0\" office:value-type=\"float\" office:value=\"0\" "
                            "calcext:value-type=\"error\"",
                            "<text:p>#DIV/0!</text:p>")) +
             table_row(cell("office:value-type=\"float\" office:value=\"0.30000000000000004\"", "") +
                       cell("office:value-type=\"currency\" office:value=\"1E+20\"", "")) +
             table_row(cell("office:value-type=\"date\" office:date-value=\"2024-09-02\"", "") +
                       cell("office:value-type=\"float\" office:value=\"1E+400\"", "")),
         {row(1, "22", "3,5"), row(2, "3.50", "50 %"), row(3, "14.07.1789", "10:00"), row(4, "WAHR", ""),
          row(5, "", "", "cell A5 holds the error #DIV/0!"), row(6, "0.3", "1E+020"),
          row(7, "", "", "cell A7 holds a date; type it as text")},
         ""},
        {"text beyond the last row",
         table_row("", "table:number-rows-repeated=\"1048576\"") + table_row(text_cell("<text:p>late</text:p>")),
         {},
         "damaged: a row beyond row 1048576, the last a sheet has"},
        // A cell is spelled out only as far as a list reads it (a few hundred
        // bytes), and the rows' text so spelled out is bounded as a list's.
        {"a row repeated more than any list holds",
         table_row(text_cell("<text:p>" + std::string(1000, 'x') + "</text:p>"),
                   "table:number-rows-repeated=\"70000\""),
         {},
         "the list is larger than 16 MiB, more than any word list"},
        {"spaces beyond any list",
         table_row(text_cell("<text:p><text:s text:c=\"99999999999\"/></text:p>")),
         {},
         "the list is larger than 16 MiB, more than any word list"},
        {"a repeat that is no number",
         table_row("", "table:number-rows-repeated=\"-1\""),
         {},
         "damaged: a row repeated a number of times that is none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Reading reading = read(ods_made({{"Words", c.rows}}));
        EXPECT_EQ(reading.failure, c.failure);
        EXPECT_EQ(reading.rows, c.read);
    }
}

TEST(OdsSheetTest, TheSheetChosenByNameOrNumber)
{
    const std::string file = ods_made({{"Words", table_row(text_cell("<text:p>w</text:p>"))},
                                       {"Verbs", table_row(text_cell("<text:p>v</text:p>"))},
                                       {"1", table_row(text_cell("<text:p>named 1</text:p>"))}});
    EXPECT_EQ(read(file).rows, (Rows{row(1, "w", "")}));
    EXPECT_EQ(read(file, "2").rows, (Rows{row(1, "v", "")}));
    EXPECT_EQ(read(file, "Verbs").rows, (Rows{row(1, "v", "")}));
    EXPECT_EQ(read(file, "1").rows, (Rows{row(1, "named 1", "")}));  // a name before a number
    EXPECT_EQ(read(file, "VERBS").rows, (Rows{row(1, "v", "")}));
    EXPECT_EQ(read(file, "4").failure, "missing");
    EXPECT_EQ(read_spreadsheet(file, zlib_inflate, "4").value.sheets,
              (std::vector<std::string>{"Words", "Verbs", "1"}));
    // A name in other letters' case chooses no sheet where two have it so.
    const std::string two = ods_made({{"Unit 3", table_row(text_cell("<text:p>a</text:p>"))},
                                      {"UNIT 3", table_row(text_cell("<text:p>b</text:p>"))}});
    EXPECT_EQ(read(two, "unit 3").failure, "missing");
    EXPECT_EQ(read(two, "UNIT 3").rows, (Rows{row(1, "b", "")}));
}

TEST(SpreadsheetTest, FilesRefusedInOneLine)
{
    const std::string xlsx = xlsx_made("");
    MemberMade text = member("mimetype", "application/vnd.oasis.opendocument.text");
    text.deflate = false;
    const struct {
        const char* label;
        std::string file;
        std::string failure;
    } cases[] = {
        {"cut short", xlsx.substr(0, xlsx.size() - 30), "damaged: the zip directory is missing"},
        {"an OpenDocument text", zip_made({text, member("content.xml", "<x/>")}),
         std::string(not_a_spreadsheet_message)},
        {"a zip of other files", zip_made({member("a.txt", "CAT,FELINE")}), std::string(not_a_spreadsheet_message)},
        {"a workbook without its relationships", zip_made({member("xl/workbook.xml", "<workbook/>")}),
         "damaged: the workbook has no xl/_rels/workbook.xml.rels"},
        {"a password's encryption in the manifest",
         ods_made({{"Words", ""}}, "<manifest:encryption-data manifest:checksum-type=\"SHA1/1K\"/>"),
         "encrypted: save it again without a password"},
        {"a spreadsheet without sheets", ods_made({}), "damaged: the spreadsheet has no sheet"},
        {"larger than the largest list", std::string(largest_list + 1, 'P'),
         "the list is larger than 16 MiB, more than any word list"},
        {"more members than any workbook", zip_made(std::vector<MemberMade>(most_members + 1, member("a", ""))),
         "the file holds more than 4096 parts, more than any workbook of word lists: save the list as CSV"},
        {"a part named with a line break", zip_made({member("xl/work\nbook.xml", "<x")}),
         std::string(not_a_spreadsheet_message)},
        {"an element that declares too many namespaces", xlsx_made([] {
             std::string row = "<row r=\"1\"";
             for (int prefix = 0; prefix <= 256; ++prefix) {
                 row += " xmlns:p" + std::to_string(prefix) + "=\"urn:" + std::to_string(prefix) + "\"";
             }
             return row + "/>";
         }()),
         "damaged: xl/worksheets/sheet1.xml, line 2: an element that declares more namespaces than any of these "
         "files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(read(c.file).failure, c.failure);
    }
}

// What a list reads of a cell: blanks before its text dropped, as the import
// trims them, and no more kept than any answer could be made of.
TEST(SheetCellsTest, CellTextAsAListReadsIt)
{
    const std::string most(longest_cell_text, 'x');
    const struct {
        std::string text;
        std::string read;
    } cases[] = {
        {"  \t\n gato  ", "gato  "},
        {"", ""},
        {"   ", ""},
        {most, most},
        {most + " ", most},
        {most + "y", most + "\u2026"},
        {"x" + std::string(1000, ' '), "x" + std::string(longest_cell_text - 1, ' ')},
        {"x" + std::string(1000, ' ') + "y", "x" + std::string(longest_cell_text - 1, ' ') + "\u2026"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cell_text_of(c.text), c.read) << c.text.size();
    }
    // Cut at a character's start, never inside it: 127 é of two bytes after the x, not 127 and a half.
    std::string accents;
    for (int i = 0; i < 200; ++i) {
        accents += "\xC3\xA9";  // é
    }
    const std::string cut = cell_text_of("x" + accents);
    EXPECT_EQ(cut, "x" + accents.substr(0, longest_cell_text - 2) + "\u2026");
    CellText blanks;
    add_cell_blanks(blanks, ' ', 1U << 30U);  // before any text: dropped, never spelled out
    add_cell_text(blanks, "a");
    add_cell_blanks(blanks, ' ', 1U << 30U);
    add_cell_text(blanks, "b");
    EXPECT_EQ(cell_text(blanks), "a" + std::string(longest_cell_text - 1, ' ') + "\u2026");
}

// Workbooks of a few kilobytes that once cost minutes: every one is read as
// its rows say, each costing no more than its size (the spreadsheet
// fuzzer's seeds hold the same shapes, under its bound of time an input).
TEST(SpreadsheetTest, HostileWorkbooksReadAsTheirRows)
{
    const std::string blank_repeat = "<text:p><text:s text:c=\"16777000\"/></text:p>";
    std::string blank_rows;
    for (int row = 0; row < 300; ++row) {
        blank_rows += table_row(text_cell(blank_repeat) + text_cell(blank_repeat));
    }
    std::string shared_blank_rows;
    for (int row = 1; row <= 300; ++row) {
        shared_blank_rows +=
            "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\" t=\"s\"><v>0</v></c></row>";
    }
    shared_blank_rows += "<row r=\"301\"><c r=\"A301\" t=\"s\"><v>1</v></c><c r=\"B301\" t=\"s\"><v>2</v></c></row>";
    // Hundreds of prefixes declared around the rows, each element then resolved among them.
    std::string prefixes;
    for (int prefix = 0; prefix < 250; ++prefix) {
        prefixes += " xmlns:p" + std::to_string(prefix) + "=\"urn:" + std::to_string(prefix) + "\"";
    }
    std::string many_rows;
    Rows many;
    for (int line = 1; line <= 2000; ++line) {
        const std::string at = std::to_string(line);
        many_rows += "<row r=\"" + at + "\"><c r=\"A" + at + "\" t=\"inlineStr\"><is><t>w" + at +
                     "</t></is></c><c r=\"B" + at + "\" t=\"inlineStr\"><is><t>d</t></is></c></row>";
        many.push_back(row(line, "w" + at, "d"));
    }
    const std::string too_long = "<text:p>x<text:s text:c=\"16777000\"/>y</text:p>";
    const struct {
        const char* label;
        std::string file;
        Rows rows;
    } cases[] = {
        {"blank cells of 16 MiB of spaces each, row after row",
         ods_made({{"Words",
                    blank_rows + table_row(text_cell("<text:p>gato</text:p>") + text_cell("<text:p>cat</text:p>"))}}),
         {row(301, "gato", "cat")}},
        {"a cell of 16 MiB between its letters",
         ods_made({{"Words", table_row(text_cell(too_long))}}),
         {row(1, "x" + std::string(longest_cell_text - 1, ' ') + "\u2026", "")}},
        {"one blank shared string of 16 MiB in every row",
         xlsx_made(shared_blank_rows, "<si><t xml:space=\"preserve\">" + std::string(largest_list - 1024, ' ') +
                                          "</t></si><si><t>perro</t></si><si><t>dog</t></si>"),
         {row(301, "perro", "dog")}},
        {"rows among 500 namespace prefixes", xlsx_made(many_rows, "", prefixes), many},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Reading reading = read(c.file);
        EXPECT_EQ(reading.failure, "");
        EXPECT_EQ(reading.rows, c.rows);
    }
}

// A sheet's name goes into a message on its one line, its control characters made visible.
TEST(SheetRowsTest, NamesInMessagesStayOnTheirLine)
{
    EXPECT_EQ(missing_sheet_message("No\nuns", {"Wo\nrds", "\x1B[2J",
                                                "Ver\xC2\x9B"
                                                "bs",
                                                "ok\xFF"}),
              "has no sheet No\u240Auns; its sheets: Wo\u240Ards, \u241B[2J, Ver\uFFFDbs, ok\uFFFD (or 1 to 4)");
    EXPECT_EQ(visible_text("tab\tDEL\x7F\xE2\x80\xA8"
                           "end"),
              "tab\u2409DEL\u2421\uFFFDend");
}

}  // namespace
