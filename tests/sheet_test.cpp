// Sheets of .xlsx and .ods files read as a list's rows: the cells' text as
// the spreadsheet shows it, numbers in the General format, the cells that
// are not text told at their rows, the sheet chosen, and the files refused.
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "answers/list_import.h"
#include "bytes/utf8.h"
#include "form/every_sheet.h"
#include "formats/number_format.h"
#include "sheets/sheet_cells.h"
#include "sheets/spreadsheet.h"
#include "tools/zlib_inflate.h"
#include "zip_maker.h"

namespace {

// The row's first refused cell's problem, or "".
std::string first_problem(const sheets::SheetRow& row)
{
    // An entry of problems is empty where its cell was read well, and the vector itself may be
    // empty; either way the search runs to the end and the answer is "".
    const auto refused = std::find_if(row.problems.begin(), row.problems.end(),
                                      [](const std::string& problem) { return !problem.empty(); });
    return refused == row.problems.end() ? "" : *refused;
}

}  // namespace

namespace sheets {
// gtest finds PrintTo by the argument's namespace, so it has to stand in sheets and not in the
// unnamed namespace. It lets a failed comparison show rows as text instead of raw bytes.
void PrintTo(const SheetRow& row, std::ostream* out)
{
    *out << row.line << ":";
    // PrintToString puts the cell in quotes and escapes control characters, so blanks at the edges
    // and line breaks can be seen.
    for (const std::string& cell : row.cells) {
        *out << " " << testing::PrintToString(cell);
    }
    *out << (first_problem(row).empty() ? "" : " (" + first_problem(row) + ")");
}

// Declared in sheets so that comparing two vectors of rows finds it. Of the problems just the
// first is compared: a row without a problems vector equals one whose problems are all empty, and
// a second refused cell in a row goes unnoticed.
bool operator==(const SheetRow& a, const SheetRow& b)
{
    return a.line == b.line && a.cells == b.cells && first_problem(a) == first_problem(b);
}
}  // namespace sheets

namespace {

using Rows = std::vector<sheets::SheetRow>;

// An expected row. The problem is put in the first cell's place whichever cell it is about, which
// does no harm because == looks for the first one that is not empty: row(9, "", "", "cell B9 ...")
// equals a reading that keeps it with the second cell.
sheets::SheetRow row(int line, std::string word, std::string definition, std::string problem = {})
{
    std::vector<std::string> problems;
    // Without a problem the vector stays empty, which == takes as equal to a vector of empty
    // problems.
    if (!problem.empty()) {
        problems = {std::move(problem), ""};
    }
    return {.line = line, .cells = {std::move(word), std::move(definition)}, .problems = std::move(problems)};
}

// A zip member that will be deflated. A caller that needs it stored as it is sets deflate to false
// afterwards, as the spreadsheets' mimetype does.
MemberMade member(std::string name, std::string bytes)
{
    MemberMade made;
    made.name = std::move(name);
    made.bytes = std::move(bytes);
    made.deflate = true;
    return made;
}

// The namespace of the workbook, strings, styles and sheet parts alike. Elements are known by it
// and not by their prefix, as the case with x:row under the same address shows.
constexpr const char* main_space = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A workbook of two sheets, Words and Verbs, with shared strings and styles:
// 0 General, 1 a built-in date, 2 "0.00", 3 "h:mm", 4 "General" defined anew,
// 5 text shown in angle brackets.
std::string xlsx_made(const std::string& words_sheet_data, const std::string& strings = "",
                      const std::string& sheet_attributes = "")
{
    const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    // The attributes are written on both worksheet and sheetData. A caller that declares 250
    // prefixes thus gets 500 in force around the rows, with no more than 250 of them on one
    // element.
    const std::string worksheet =
        header + "<worksheet xmlns=\"" + main_space + "\"" + sheet_attributes + "><sheetData" + sheet_attributes + ">";
    // The two sheets' targets are written in different ways, one relative to the workbook's folder
    // and one from the root with a ".." in it, and both must be resolved. A cell's s counts the xf
    // of cellXfs from 0, and the xf in cellStyleXfs before them must not shift that count: s="2"
    // means format 164, "0.00", so 3.5 shows as 3.50.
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
    // Names and rows are joined in as they are given, so they must already be well-formed XML with
    // its signs escaped.
    std::string content = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content") +
                          ods_spaces + "><office:body><office:spreadsheet>";
    for (const auto& [name, rows] : tables) {
        content += "<table:table table:name=\"" + name + "\">" + rows + "</table:table>";
    }
    content += "</office:spreadsheet></office:body></office:document-content>";
    // OpenDocument wants the mimetype as the first member of the zip and not compressed, so that
    // the file's kind can be told from its first bytes.
    MemberMade mimetype = member("mimetype", "application/vnd.oasis.opendocument.spreadsheet");
    mimetype.deflate = false;
    // manifest_entry lands inside the entry for content.xml, which is where a file saved with a
    // password tells of its encryption.
    return zip_made({mimetype, member("content.xml", content),
                     member("META-INF/manifest.xml",
                            "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
                            "<manifest:file-entry manifest:full-path=\"content.xml\">" +
                                manifest_entry + "</manifest:file-entry></manifest:manifest>")});
}

// The attributes carry the value's type and the value, the paragraphs the text as shown. A test
// can make the two differ, 3.5 against "3,5", and so tell which one was read.
std::string cell(const std::string& attributes, const std::string& paragraphs)
{
    return "<table:table-cell " + attributes + ">" + paragraphs + "</table:table-cell>";
}

std::string text_cell(const std::string& paragraphs) { return cell("office:value-type=\"string\"", paragraphs); }

// Unlike an .xlsx row, this one bears no number: a row's place follows from the rows before it and
// their table:number-rows-repeated.
std::string table_row(const std::string& cells, const std::string& attributes = "")
{
    return "<table:table-row " + attributes + ">" + cells + "</table:table-row>";
}

// What the tests compare of a reading: its rows, and one text for whatever went wrong, empty where
// nothing did.
struct Reading {
    Rows rows;
    std::string failure;
};

// An empty choice reads the first sheet. A choice that no sheet answers to comes back as "missing"
// in place of the reason, so a test can tell it from a file that was refused.
Reading read(const std::string& file, std::string_view choice = "")
{
    sheets::SheetReading reading = sheets::read_spreadsheet(file, tools::zlib_inflate, choice);
    return {.rows = std::move(reading.value.rows), .failure = reading.value.sheet_missing ? "missing" : reading.reason};
}

// One CSV line's fields, as Calc quotes them.
std::vector<std::string> csv_fields(std::string_view line)
{
    // Starts with one empty field, so a line without commas gives one field and a comma at the end
    // gives an empty last one.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        // Inside quotes a doubled quote stands for one: "a ""b""",c gives the fields a "b" and c.
        // The second of the two is stepped over, or it would be taken for the closing quote. This
        // test has to come before the one for a single quote.
        if (c == '"' && quoted && at + 1 < line.size() && line[at + 1] == '"') {
            fields.back() += '"';
            ++at;
        } else if (c == '"') {
            // The quotes around a field are dropped, and between them a comma is text.
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Opened as binary so that the bytes stay as they are on each platform. A file that cannot be
// opened gives an empty string, not an error at this place.
std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(FOLIOSCRIBER_SOURCE_DIR) + "/tests/lists/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// formats.xlsx holds a format code and a value shown through it a row;
// formats.csv is what LibreOffice Calc shows of it, saved as CSV.
// Every cell of the workbook, read, is what LibreOffice's CSV of it shows,
// of more rows than fewest_rows.
void expect_shown_as_libreoffice(const std::string& workbook, const std::string& saved, std::size_t fewest_rows = 100)
{
    const std::string csv = fixture(saved);
    const Reading reading = read(fixture(workbook));
    // A workbook refused as a whole has no rows to compare, so the check ends here with the
    // reason.
    ASSERT_EQ(reading.failure, "");
    std::size_t line_start = 0;
    std::size_t index = 0;
    // The lines are cut at each '\n' before the quotes are looked at, so a field of the saved CSV
    // must not hold a line break. Text after the last '\n' is not compared.
    for (std::size_t end = csv.find('\n'); end != std::string::npos; end = csv.find('\n', line_start)) {
        const std::vector<std::string> fields = csv_fields(std::string_view(csv).substr(line_start, end - line_start));
        line_start = end + 1;
        // The first field is the format's code or label, the second what is shown through it. Any
        // other count means the line was cut wrongly, and fields[1] might not exist.
        ASSERT_EQ(fields.size(), 2U);
        ASSERT_LT(index, reading.rows.size());
        // Lines and rows are paired by their order, not by row number, so a blank row in the
        // workbook, which is not read as a row, must have no line in the CSV.
        const sheets::SheetRow& row = reading.rows[index++];
        SCOPED_TRACE(fields[0] + " on row " + std::to_string(row.line));
        // Makes sure that the line and the row belong together before the shown values are
        // compared.
        EXPECT_EQ(row.cells[0], fields[0]);
        // Where LibreOffice shows #FMT or ### the cell is refused, so that no such text goes into a volume.
        const bool unshown =
            fields[1] == "#FMT" || (!fields[1].empty() && fields[1].find_first_not_of('#') == std::string::npos);
        if (unshown) {
            // Any reason will do here: what matters is that the cell is refused instead of giving
            // its #### as an answer.
            EXPECT_NE(first_problem(row), "");
            continue;
        }
        EXPECT_EQ(first_problem(row), "");
        // A list trims the blanks before a cell's text, as cell_text keeps it.
        EXPECT_EQ(row.cells[1], sheets::cell_text_of(fields[1]));
    }
    // The loop ends with the CSV's lines, so rows left over in the workbook would otherwise pass
    // unseen.
    EXPECT_EQ(index, reading.rows.size());
    // Keeps the check from passing on fixtures that are empty or cut short together.
    EXPECT_GT(index, fewest_rows);
}

TEST(NumberFormatTest, CellsShowWhatLibreOfficeShows) { expect_shown_as_libreoffice("formats.xlsx", "formats.csv"); }

// dates-calc.xlsx and dates-calc.ods: dates before day 0 as LibreOffice
// saves them, its serials in the one and its text dates in the other.
TEST(NumberFormatTest, DatesBeforeDayZeroShowWhatLibreOfficeShows)
{
    // One CSV serves both workbooks, so a date held as a serial number and the same date held as
    // text have to show alike. The fixtures are short, hence the lower bound of 10.
    expect_shown_as_libreoffice("dates-calc.xlsx", "dates.csv", 10);
    expect_shown_as_libreoffice("dates-calc.ods", "dates.csv", 10);
}

// locales.xlsx: codes under the locale tags of the languages a class learns, and truth cells.
TEST(NumberFormatTest, LocaleTagsShowWhatLibreOfficeShows)
{
    expect_shown_as_libreoffice("locales.xlsx", "locales.csv");
}

// A truth cell is 1 or 0 shown through its code; General shows the code's
// locale's word, and US English's under a tag the table lacks (Swedish here).
TEST(NumberFormatTest, TruthCells)
{
    // In "ja";"ja";"nein" the sections are for numbers above zero, below zero and zero, so false,
    // being 0, takes the third. Under 0.00 true is the plain number 1 and shows as 1.00; a word
    // comes from General alone.
    const struct {
        const char* code;
        const char* value;
        const char* shown;
    } cases[] = {
        {"General", "1", "TRUE"},        {"[$-407]General", "0", "FALSCH"},
        {"[$-40C]General", "1", "VRAI"}, {"[$-41D]General", "1", "TRUE"},
        {"0.00", "1", "1.00"},           {"\"ja\";\"ja\";\"nein\"", "0", "nein"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formats::shown_truth(formats::format_sections(c.code), formats::written_number(c.value).value,
                                       formats::DateSystem::from_1900),
                  c.shown)
            << c.code;
    }
}

// Drops the kind, so it is meant for text known to be a number in range. A number too large has
// the same empty digits as 0 and would pass for it without notice.
formats::Decimal number_of(std::string_view written) { return formats::written_number(written).value; }

// A written number is read as the double nearest it (ties to the even
// mantissa) and held as the shortest decimal that reads back as that
// double: every spelling of one double is one Decimal.
TEST(DecimalNumberTest, EverySpellingOfADoubleIsItsShortestDecimal)
{
    // This is 1 + 2^-53 written out in full, halfway between 1 and the next double, 1 + 2^-52. The
    // tie goes to 1, whose mantissa is even. Any digit but 0 after it, even 800 places on, tips it
    // to 1.0000000000000002, so no digit may be dropped before rounding.
    const std::string midpoint_above_one = "1.00000000000000011102230246251565404236316680908203125";
    const struct {
        std::string written;
        // none is text that is no number at all, such as "0.5e" or "INF"; out_of_range is a number
        // whose nearest double would be infinite. A number too near zero for a double is still a
        // number, and is 0.
        formats::WrittenKind kind;
        // False for zero and for what is out of range, even where a minus is written, as in
        // "-1E+400".
        bool negative;
        // The significant digits without zeros at either end. Empty digits stand for zero, and for
        // the kinds that have no value.
        const char* digits;
        // The point stands before the digits: the value is 0.digits times 10 to this power. So
        // 123.45 is "12345" with 3, 0.35 is "35" with 0, and 1e23 is "1" with 24.
        int exponent;
    } cases[] = {
        {"0.35", formats::WrittenKind::number, false, "35", 0},
        {"0.34999999999999998", formats::WrittenKind::number, false, "35", 0},
        {"0.349999999999999977795539507496869", formats::WrittenKind::number, false, "35", 0},
        {"1.0049999999999999", formats::WrittenKind::number, false, "1005", 1},
        {"0.10000000000000001", formats::WrittenKind::number, false, "1", 0},
        {"000123.4500", formats::WrittenKind::number, false, "12345", 3},
        {"45537.599999999999", formats::WrittenKind::number, false, "455376", 5},
        {"-2.6749999999999998", formats::WrittenKind::number, true, "2675", 1},
        {"0.30000000000000004", formats::WrittenKind::number, false, "30000000000000004", 0},
        {"1234567890123456", formats::WrittenKind::number, false, "1234567890123456", 16},
        {"12345678901234567890", formats::WrittenKind::number, false, "12345678901234567", 20},
        {"1e23", formats::WrittenKind::number, false, "1", 24},
        // Ties to the even mantissa: 2^53 + 1 is 2^53, 2^53 + 3 is 2^53 + 4.
        {"9007199254740993", formats::WrittenKind::number, false, "9007199254740992", 16},
        {"9007199254740995", formats::WrittenKind::number, false, "9007199254740996", 16},
        {midpoint_above_one, formats::WrittenKind::number, false, "1", 1},
        {midpoint_above_one + "0000001", formats::WrittenKind::number, false, "10000000000000002", 1},
        {midpoint_above_one + std::string(800, '0') + "1", formats::WrittenKind::number, false, "10000000000000002", 1},
        {"2.2250738585072011E-308", formats::WrittenKind::number, false, "2225073858507201", -307},
        {"1.7976931348623157E+308", formats::WrittenKind::number, false, "17976931348623157", 309},
        {"1.7976931348623158E+308", formats::WrittenKind::number, false, "17976931348623157", 309},
        {"1.7976931348623159E+308", formats::WrittenKind::out_of_range, false, "", 0},
        {"-1E+400", formats::WrittenKind::out_of_range, false, "", 0},
        // The least double, 4.94E-324, and what is nearer zero than to it.
        {"2.4703282292062328E-324", formats::WrittenKind::number, false, "5", -323},
        {"-4.9E-324", formats::WrittenKind::number, true, "5", -323},
        {"2.4703282292062327E-324", formats::WrittenKind::number, false, "", 0},
        {"1E-400", formats::WrittenKind::number, false, "", 0},
        {"1E+99999999999", formats::WrittenKind::out_of_range, false, "", 0},
        {"0.5e", formats::WrittenKind::none, false, "", 0},
        {"INF", formats::WrittenKind::none, false, "", 0},
    };
    for (const auto& c : cases) {
        // One number runs to more than 800 digits, so the trace shows its first 60 characters.
        SCOPED_TRACE(c.written.substr(0, 60));
        const formats::WrittenNumber number = formats::written_number(c.written);
        EXPECT_EQ(number.kind, c.kind);
        EXPECT_EQ(number.value.negative, c.negative);
        EXPECT_EQ(number.value.digits, c.digits);
        EXPECT_EQ(number.value.exponent, c.exponent);
    }
}

// The double is shown as LibreOffice shows it: its shortest decimal rounded
// half away from zero once, to the places shown or to 15 significant digits
// where those are fewer, but for a whole number below 2^53; a condition
// compares the doubles.
TEST(NumberFormatTest, EverySpellingOfADoubleShowsAlike)
{
    // Rounding once matters: 0.14999999999999997 is its own shortest decimal and gives 0.1.
    // Rounded to 15 digits first it would be 0.150000000000000, and then 0.2. 0.34999999999999998
    // is the same double as 0.35 and gives 0.4.
    const struct {
        const char* code;
        // The 15-digit limit spares whole numbers below 2^53: 1234567890123456 keeps its 16
        // digits. 9007199254740993 is read as 2^53 itself, which is not below that bound, and
        // shows as 9007199254740990.
        const char* value;
        // A condition sees the double before any rounding for show: 0.30000000000000004 is not
        // equal to 0.3 and shows n, although General shows both of them as 0.3.
        const char* shown;
    } cases[] = {
        {"0.0", "0.34999999999999998", "0.4"},
        {"0.0", "0.14999999999999997", "0.1"},
        {"0.00", "1.0049999999999999", "1.01"},
        {"0.00", "-2.6749999999999998", "-2.68"},
        {"0.00%", "0.0012344999999999999", "0.12%"},
        {"[=0.1]\"tenth\";0", "0.10000000000000001", "tenth"},
        {"[=0.3]\"y\";\"n\"", "0.30000000000000004", "n"},
        {"[<0.30000000000000004]\"y\";\"n\"", "0.3", "y"},
        {"0.0", "123456789012344.46", "123456789012344.0"},
        {"0.0", "99999999999999.95", "100000000000000.0"},
        {"0.0000000000000000", "0.12345678901234567", "0.1234567890123460"},
        {"0.0", "1234567890123456", "1234567890123456.0"},
        {"0", "9007199254740993", "9007199254740990"},
        {"0", "123456789012345678", "123456789012346000"},
        {"0.000000000000000E+00", "1234567890123456", "1.234567890123460E+15"},
        {"General", "45537.599999999999", "45537.6"},
        {"General", "0.30000000000000004", "0.3"},
        {"General", "1234567890123456", "1234567890123456"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.value);
        EXPECT_EQ(
            formats::shown_number(formats::format_sections(c.code), number_of(c.value), formats::DateSystem::from_1900),
            c.shown);
    }
}

// What LibreOffice does not show as Excel does (the days before 1 March
// 1900, the dates it shows past 9999), the days before day 0 that Excel
// cannot hold, the 1904 system, and codes no sheet program keeps.
TEST(NumberFormatTest, DatesOfBothSystemsAndWhatCannotBeShown)
{
    // The 1900 system counts a 29 February 1900 that never was: 59 is 2/28, 60 is 2/29 and 61 is
    // 3/1. The cases stand on both sides of each such edge: the last day of 9999, day 0, the
    // change from the Julian calendar, the missing year 0, and the first day that can be shown.
    const struct {
        // A std::string, since some codes are built up to or past the longest code read. In "#
        // ?\?/00" the backslash belongs to C++ and not to the code: unescaped, those three signs
        // are a trigraph in older C++.
        std::string code;
        // Below day 0 a value is split into the day at or below it and a time of day that runs
        // forward. So -1.25 is day -2 with 0.75 of a day gone, 12/28/1899 at 18:00, and not 6:00
        // on the 29th.
        const char* value;
        // The two systems lie 1462 days apart at the edges of what can be shown: the last day of
        // 9999 is 2958465 in the one and 2957003 in the other, and the earliest is -12661859
        // against -12663321.
        formats::DateSystem system;
        // Without a value where the number cannot be shown and the cell is to be refused. That is
        // not the same as "", which a code with an empty section shows, as ;;;;;;;;0 does for 5.
        // Elapsed time has such an edge at 2^32 - 1 seconds: 49710.26961805556 days are 4294967295
        // seconds and still show, while 49710.269625 days do not.
        std::optional<std::string> shown;
    } cases[] = {
        {"m/d/yyyy", "0", formats::DateSystem::from_1900, "1/0/1900"},
        {"m/d/yyyy dddd", "1", formats::DateSystem::from_1900, "1/1/1900 Sunday"},
        {"m/d/yyyy", "59", formats::DateSystem::from_1900, "2/28/1900"},
        {"m/d/yyyy dddd", "60", formats::DateSystem::from_1900, "2/29/1900 Wednesday"},
        {"m/d/yyyy dddd", "61", formats::DateSystem::from_1900, "3/1/1900 Thursday"},
        {"m/d/yyyy dddd", "0", formats::DateSystem::from_1904, "1/1/1904 Friday"},
        {"m/d/yyyy dddd", "44075", formats::DateSystem::from_1904, "9/2/2024 Monday"},
        {"m/d/yyyy", "2957003", formats::DateSystem::from_1904, "12/31/9999"},
        {"m/d/yyyy", "2957004", formats::DateSystem::from_1904, std::nullopt},
        {"m/d/yyyy", "2958466", formats::DateSystem::from_1900, std::nullopt},
        {"m/d/yyyy h:mm", "2958465.99999999", formats::DateSystem::from_1900, std::nullopt},
        // Before day 0, as LibreOffice writes and shows them, counted from 30
        // December 1899 (from 1 January 1904): Julian dates before 15 October
        // 1582, no year 0, the time of day after the day below the value.
        {"m/d/yyyy dddd", "-1", formats::DateSystem::from_1900, "12/29/1899 Friday"},
        {"m/d/yyyy", "-40345", formats::DateSystem::from_1900, "7/14/1789"},
        {"yyyy-mm-dd hh:mm:ss", "-40344.7291666667", formats::DateSystem::from_1900, "1789-07-14 06:30:00"},
        {"dddd d mmmm yy", "-109512", formats::DateSystem::from_1900, "Tuesday 29 February 00"},
        {"dddd d mmmm yyyy", "-115858", formats::DateSystem::from_1900, "Friday 15 October 1582"},
        {"dddd d mmmm yyyy", "-115859", formats::DateSystem::from_1900, "Thursday 4 October 1582"},
        {"m/d/yyyy", "-328716", formats::DateSystem::from_1900, "12/27/0999"},
        {"m/d/yy", "-657460", formats::DateSystem::from_1900, "12/8/99"},
        {"m/d/yy", "-657095", formats::DateSystem::from_1900, "12/7/00"},
        {"dddd d mmmm yy", "-693595", formats::DateSystem::from_1900, "Saturday 1 January 1"},
        {"m/d/yyyy dddd", "-693596", formats::DateSystem::from_1900, "12/31/-0001 Friday"},
        {"m/d/yy", "-693596", formats::DateSystem::from_1900, "12/31/-1"},
        {"yy", "-697249", formats::DateSystem::from_1900, "-11"},
        {"yy", "-730120", formats::DateSystem::from_1900, "-00"},
        {"yyyy", "-1060296", formats::DateSystem::from_1900, "-1004"},
        {"m/d/yyyy", "-5000000", formats::DateSystem::from_1900, "9/16/-11791"},
        {"m/d/yyyy", "-12661859", formats::DateSystem::from_1900, "9/6/-32768"},
        {"m/d/yyyy", "-12661860", formats::DateSystem::from_1900, std::nullopt},
        {"m/d/yyyy", "-1E+300", formats::DateSystem::from_1900, std::nullopt},
        {"yyyy-mm-dd hh:mm:ss", "-1.25", formats::DateSystem::from_1900, "1899-12-28 18:00:00"},
        {"h:mm AM/PM", "-1.25", formats::DateSystem::from_1900, "6:00 PM"},
        {"m/d/yyyy", "-1.0000001", formats::DateSystem::from_1900, "12/28/1899"},
        {"m/d/yyyy h:mm:ss", "-1.0000001", formats::DateSystem::from_1900, "12/29/1899 0:00:00"},
        {"m/d/yyyy h:mm:ss", "-1E-07", formats::DateSystem::from_1900, "12/30/1899 0:00:00"},
        {"m/d/yyyy h:mm:ss.000", "-1E-07", formats::DateSystem::from_1900, "12/29/1899 23:59:59.991"},
        {"h:mm:ss", "-1E-07", formats::DateSystem::from_1900, "23:59:59"},
        {"h:mm:ss.00", "-1E-07", formats::DateSystem::from_1900, "23:59:59.99"},
        {"\"t\" m/d/yyyy", "-1", formats::DateSystem::from_1900, "t 12/29/1899"},
        {"[>-5]m/d/yyyy;0", "-1", formats::DateSystem::from_1900, "12/29/1899"},
        {"m/d/yyyy;m/d/yyyy", "-40345", formats::DateSystem::from_1900, "6/16/2010"},
        {"m/d/yyyy dddd", "-1", formats::DateSystem::from_1904, "12/31/1903 Thursday"},
        {"yyyy-mm-dd hh:mm:ss", "-1.25", formats::DateSystem::from_1904, "1903-12-30 18:00:00"},
        {"dddd d mmmm yy", "-1461", formats::DateSystem::from_1904, "Sunday 31 December 99"},
        {"m/d/yyyy", "-1462", formats::DateSystem::from_1904, "12/30/1899"},
        {"m/d/yyyy", "-115859", formats::DateSystem::from_1904, "10/15/1586"},
        {"m/d/yyyy", "-693597", formats::DateSystem::from_1904, "12/31/0004"},
        {"m/d/yyyy", "-730000", formats::DateSystem::from_1904, "5/2/-0096"},
        {"m/d/yyyy", "-12663321", formats::DateSystem::from_1904, "9/6/-32768"},
        {"m/d/yyyy", "-12663322", formats::DateSystem::from_1904, std::nullopt},
        // Elapsed times below 0 after a minus, but for one that rounds to 0;
        // #FMT past 2^32 - 1 seconds either way.
        {"[h]:mm", "-0.5", formats::DateSystem::from_1900, "-12:00"},
        {"\"t\" [h]:mm", "-0.5", formats::DateSystem::from_1900, "-t 12:00"},
        {"[mm]:ss", "-0.5", formats::DateSystem::from_1900, "-720:00"},
        {"[ss]", "-1", formats::DateSystem::from_1900, "-86400"},
        {"[h]:mm", "-40345", formats::DateSystem::from_1900, "-968280:00"},
        {"[h]:mm", "-1E-07", formats::DateSystem::from_1900, "0:00"},
        {"[h]:mm", "-0.0001", formats::DateSystem::from_1900, "-0:00"},
        {"[s]", "-6E-06", formats::DateSystem::from_1900, "-1"},
        {"[h]:mm:ss.0", "-1E-06", formats::DateSystem::from_1900, "-0:00:00.1"},
        {"[h]:mm:ss.000", "-1.0000001", formats::DateSystem::from_1900, "-24:00:00.009"},
        {"[ss]", "49710.26961805556", formats::DateSystem::from_1900, "4294967295"},
        {"[ss]", "49710.269625", formats::DateSystem::from_1900, std::nullopt},
        {"[h]:mm", "-49710.269625", formats::DateSystem::from_1900, std::nullopt},
        {"[h]:mm:ss.0", "49710.26962893519", formats::DateSystem::from_1900, std::nullopt},
        {"h:mm A/P", "0.25", formats::DateSystem::from_1900, "6:00 A"},
        {"h:mm a/p", "0.75", formats::DateSystem::from_1900, "6:00 p"},
        {"m/d/yyyy", "1E+300", formats::DateSystem::from_1900, std::nullopt},
        {"[>0]0", "-1", formats::DateSystem::from_1900, "1"},
        {"0%%", "0.5", formats::DateSystem::from_1900, "5000%%"},
        // A run longer than LibreOffice's longest part is that part, then the rest read again.
        {"yyy", "45537", formats::DateSystem::from_1900, "24y"},
        // A hair below day 0 is the day before, where LibreOffice's doubles round it to day 0.
        {"m/d/yyyy", "-1E-20", formats::DateSystem::from_1900, "12/29/1899"},
        // LibreOffice reads a bound past the largest double as 0.
        {"[=1E+400]\"y\";\"n\"", "5", formats::DateSystem::from_1900, "n"},
        {"[=1E+400]\"y\";\"n\"", "0", formats::DateSystem::from_1900, "y"},
        {"[<1E+400]\"y\";\"n\"", "-5", formats::DateSystem::from_1900, "y"},
        {"yyyyyy", "45537", formats::DateSystem::from_1900, "202424"},
        {"ddddd", "45537", formats::DateSystem::from_1900, "Monday2"},
        {"mmmmmmm", "45537", formats::DateSystem::from_1900, "S09"},
        {"hhh", "45537.6", formats::DateSystem::from_1900, "1414"},
        {"0/000", "0.5", formats::DateSystem::from_1900, "1/002"},
        {"# ?\?/00", "2.75", formats::DateSystem::from_1900, "2  3/04"},
        // Under a locale tag its separators; a tag the table lacks is US English.
        {"[$-407]0.00", "1234.5", formats::DateSystem::from_1900, "1234,50"},
        {"[$-41D]#,##0.0", "1234.5", formats::DateSystem::from_1900, "1,234.5"},
        {std::string(formats::longest_format_code + 1, '0'), "1", formats::DateSystem::from_1900, std::nullopt},
        {"0.00", "1E+300", formats::DateSystem::from_1900, "1" + std::string(300, '0') + ".00"},
        {"0" + std::string(3000, '%'), "1", formats::DateSystem::from_1900, std::nullopt},
        {";;;;;;;;0", "5", formats::DateSystem::from_1900, ""},
        {"?/" + std::string(20, '?'), "0.1", formats::DateSystem::from_1900, "0.1"},
        // Codes LibreOffice does not read show as General: a fraction with an
        // exponent, a denominator of nine placeholders, a condition out of place.
        {"0/E+00", "5", formats::DateSystem::from_1900, "5"},
        {"# 0/E+00", "2.5", formats::DateSystem::from_1900, "2.5"},
        {"0E+0/0", "0.5", formats::DateSystem::from_1900, "0.5"},
        {"E+0", "5", formats::DateSystem::from_1900, "5"},
        {"#.E+0", "5", formats::DateSystem::from_1900, "5E+0"},
        {"?/?????????", "10000000000.3", formats::DateSystem::from_1900, "10000000000.3"},
        {"0.00;[<0]0", "5", formats::DateSystem::from_1900, "5"},
        {"[h:mm]", "5", formats::DateSystem::from_1900, "5"},
        // Fractions as far as LibreOffice shows them, the nearer numerator
        // of two as near the smaller; #FMT past a whole part of 4294967295.
        {"?/????????", "3.14159265358979", formats::DateSystem::from_1900, "144029661/45846065"},
        {"?/???", "4294967295.5", formats::DateSystem::from_1900, "8589934591/2  "},
        {"?/???", "4294967296.5", formats::DateSystem::from_1900, std::nullopt},
        {"?/10000", "5E+14", formats::DateSystem::from_1900, std::nullopt},
        {"?/1000", "4294967.5", formats::DateSystem::from_1900, "4294967500/1000"},
        {"?/2", "0.75", formats::DateSystem::from_1900, "1/2"},
        {"?/2", "1.75", formats::DateSystem::from_1900, "3/2"},
        {"?/8", "0.99", formats::DateSystem::from_1900, "8/8"},
        // The whole part's digits before a point that has no placeholder before it.
        {".00", "12.5", formats::DateSystem::from_1900, "12.50"},
        {".000", "3.14159", formats::DateSystem::from_1900, "3.142"},
        {".00%", "1.5", formats::DateSystem::from_1900, "150.00%"},
        {".00", "-12.5", formats::DateSystem::from_1900, "-12.50"},
        {"$.00", "3", formats::DateSystem::from_1900, "3$.00"},
        {".0", "0.05", formats::DateSystem::from_1900, ".1"},
        // Elapsed times rounded to the seconds shown.
        {"[h]:mm", "0.0416666666", formats::DateSystem::from_1900, "1:00"},
        {"[h]:mm", "0.999999", formats::DateSystem::from_1900, "24:00"},
        {"[h]", "0.0416", formats::DateSystem::from_1900, "0"},
        // Sections chosen by conditions: only the first shows a minus, and not
        // where it is for the numbers below zero; one the code lacks is General.
        {"[<0]0;0", "-7", formats::DateSystem::from_1900, "7"},
        {"[<0]0;0;\"z\"", "-7", formats::DateSystem::from_1900, "-7"},
        {"[<-1]0;0", "-3", formats::DateSystem::from_1900, "-3"},
        {"[>5]0;0", "-3", formats::DateSystem::from_1900, "3"},
        {"[>5]0;[<3]0", "4", formats::DateSystem::from_1900, "4"},
        {"[>5]0;[<3]0", "-4", formats::DateSystem::from_1900, "4"},
        {"[>5]0.0;[<3]0", "4.25", formats::DateSystem::from_1900, "4.25"},
        {"[>5]\"a\"0;\"b\"0;\"c\"0", "2", formats::DateSystem::from_1900, "c2"},
        {"[>0]0.0", "-1.25", formats::DateSystem::from_1900, "1.25"},
    };
    for (const auto& c : cases) {
        // Cut to 40 characters because some codes are thousands of signs long.
        SCOPED_TRACE(c.code.substr(0, 40) + " " + c.value);
        // Both sides are optional, so a number wrongly refused and one wrongly shown both fail
        // here, not just a wrong text.
        EXPECT_EQ(formats::shown_number(formats::format_sections(c.code), number_of(c.value), c.system), c.shown);
    }
}

// A text cell through a code's text section, as LibreOffice shows it.
TEST(NumberFormatTest, TextThroughTheTextSection)
{
    // Text goes through the fourth section, where @ and General stand for the text itself. An
    // empty fourth section hides it, so 0;0;0; gives "". A code without a fourth section, or one
    // that cannot be read, leaves the text as it is.
    const struct {
        const char* code;
        const char* text;
        const char* shown;
    } cases[] = {
        {"0;0;0;\"t:\"@", "abc", "t:abc"},
        {"General;General;General;General", "abc", "abc"},
        {"0;0;0;\"(\"General\")\"", "abc", "(abc)"},
        {"[h:mm]", "abc", "abc"},
        {"0;0;0;", "abc", ""},
        {"0.00", "abc", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(formats::shown_string(formats::format_sections(c.code), c.text), c.shown);
    }
}

TEST(SheetCellsTest, CellReferences)
{
    // Columns count from 0 and rows from 1. The letters have no sign for zero, so after Z, column
    // 25, comes AA, column 26. XFD is 24 * 676 + 6 * 26 + 4 = 16384 counted from 1, hence 16383
    // here, the last column of a sheet.
    EXPECT_EQ(sheets::cell_name({.column = 0, .row = 1}), "A1");
    EXPECT_EQ(sheets::cell_name({.column = 25, .row = 9}), "Z9");
    EXPECT_EQ(sheets::cell_name({.column = 26, .row = 10}), "AA10");
    EXPECT_EQ(sheets::cell_name({.column = 16383, .row = 1048576}), "XFD1048576");
    // Besides places beyond the last column or row, a reference is refused for row 0, a leading
    // zero, a small letter, or a missing letter or number. One place thus has one spelling.
    const struct {
        const char* reference;
        int column;  // -1: none
        // Not compared where the column is -1, so the 0 there only fills the field.
        int row;
    } cases[] = {
        {"B7", 1, 7},    {"AA10", 26, 10},    {"XFD1048576", 16383, 1048576},
        {"XFE1", -1, 0}, {"A1048577", -1, 0}, {"A0", -1, 0},
        {"A07", -1, 0},  {"b7", -1, 0},       {"7", -1, 0},
        {"B", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        const std::optional<sheets::CellPlace> place = sheets::cell_place(c.reference);
        EXPECT_EQ(place.has_value(), c.column >= 0);
        // The count of places was checked without stopping the test, so an empty result must not
        // be looked into here.
        if (place) {
            EXPECT_EQ(place->column, c.column);
            EXPECT_EQ(place->row, c.row);
        }
    }
}

TEST(XlsxSheetTest, CellsAsTheSheetShowsThem)
{
    // String 0 is plain. String 1 is made of two runs, and its phonetic guide must not join them.
    // In string 2, _x000D_ stands for a carriage return and _x005F_ for an underscore, so the
    // rest, x0041_, stays as written and is not decoded into an A.
    const std::string strings =
        "<si><t>ni\xC3\xB1o</t></si>"
        "<si><r><rPr><b/></rPr><t xml:space=\"preserve\">el </t></r><r><t>sol</t></r>"
        "<rPh sb=\"0\" eb=\"1\"><t>guide</t></rPh><phoneticPr fontId=\"0\"/></si>"
        "<si><t>a_x000D_b_x005F_x0041_</t></si>";
    const struct {
        const char* label;
        // Goes between the sheetData tags of the first sheet. Rows and cells may leave out r, and
        // then follow on from the one before.
        std::string sheet_data;
        // Rows without any text or problem are left out, so line numbers can jump: 1, then 3. A
        // refused cell leaves the other cell of its row readable, as in row 13, where A13 is
        // refused and B13 is still read. A third column is not read, not even for the error it
        // holds.
        Rows rows;
        // For a file refused as a whole; the rows are then expected to be empty, with nothing kept
        // of those read before the damage. A cell that cannot be shown is no such failure and is
        // told in its row.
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
        {"General numbers as written, with or without a style, blanks around them read past",
         "<row><c t=\"inlineStr\"><is><t>a</t></is></c><c><v>22</v></c></row>"
         "<row><c t=\"inlineStr\"><is><t>b</t></is></c><c s=\"4\" t=\"n\"><v>0.30000000000000004</v></c></row>"
         "<row><c t=\"inlineStr\"><is><t>c</t></is></c><c><v> 5\n</v></c></row>",
         {row(1, "a", "22"), row(2, "b", "0.3"), row(3, "c", "5")},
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
         "<row r=\"13\"><c r=\"A13\" s=\"1\"><v>2958466</v></c><c r=\"B13\" t=\"s\" s=\"5\"><v>0</v></c></row>"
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
        // Each case gets the same three strings and six styles, so index 3 is the first string the
        // workbook lacks and style 6 the first style.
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
    // One past the last sheet: the number is not brought back into range, nor does the first sheet
    // stand in for it.
    EXPECT_EQ(read(file, "3").failure, "missing");
    EXPECT_EQ(read(file, "verbs").rows, verbs);  // the only sheet of that name in any case
    // Called directly because read() drops the names of the sheets. They are given even where the
    // chosen one is missing, since the message lists them.
    const sheets::SheetReading missing = sheets::read_spreadsheet(file, tools::zlib_inflate, "Nouns");
    EXPECT_EQ(sheets::missing_sheet_message("units.xlsx", "Nouns", missing.value.sheets),
              "units.xlsx has no sheet Nouns; its sheets: Words, Verbs (or 1 to 2)");
    // Without a file name the message speaks of "the workbook".
    EXPECT_EQ(sheets::missing_sheet_message({}, "Nouns", missing.value.sheets),
              "the workbook has no sheet Nouns; its sheets: Words, Verbs (or 1 to 2)");
    // A workbook of one sheet is chosen by 1 alone.
    EXPECT_EQ(sheets::missing_sheet_message("units.xlsx", "2", {"Words"}),
              "units.xlsx has no sheet 2; its sheets: Words (or 1)");
    EXPECT_EQ(sheets::missing_sheet_message({}, "2", {"Words"}),
              "the workbook has no sheet 2; its sheets: Words (or 1)");
}

TEST(OdsSheetTest, CellsAsTheSheetShowsThem)
{
    // A cell's text follows OpenDocument's rules for blanks: a run of written blanks and line ends
    // counts as one, and those at a paragraph's edges are dropped. Just text:s, text:tab and
    // text:line-break add more. So a blank followed by <text:s/> is two blanks, and text:c="3"
    // gives three.
    const struct {
        const char* label;
        // The rows' XML inside the table. Repeats move the line numbers on: one row, then 1000000
        // empty ones, puts the next at 1000002. 1048576 repeated rows fill the sheet, so a single
        // row with text after them is already too many.
        std::string rows;
        // A cell with a paragraph is read as that text, whatever its value. Without one a number
        // is shown as General, so 1E+20 becomes 1E+020, and a date is refused. In row 7 both cells
        // lack their text, and the first problem alone is compared.
        Rows read;
        // The bound on a list holds for the rows spelled out, not for the file: 70000 rows of a
        // cell cut to 256 characters come to over 17900000 bytes, more than the 16777216 of 16
        // MiB, though the row is written once.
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
    // The third sheet is named 1, so the choice "1" could mean it or the first sheet, and the name
    // wins. "2" is no sheet's name and counts as a number.
    const std::string file = ods_made({{"Words", table_row(text_cell("<text:p>w</text:p>"))},
                                       {"Verbs", table_row(text_cell("<text:p>v</text:p>"))},
                                       {"1", table_row(text_cell("<text:p>named 1</text:p>"))}});
    EXPECT_EQ(read(file).rows, (Rows{row(1, "w", "")}));
    EXPECT_EQ(read(file, "2").rows, (Rows{row(1, "v", "")}));
    EXPECT_EQ(read(file, "Verbs").rows, (Rows{row(1, "v", "")}));
    EXPECT_EQ(read(file, "1").rows, (Rows{row(1, "named 1", "")}));  // a name before a number
    EXPECT_EQ(read(file, "VERBS").rows, (Rows{row(1, "v", "")}));
    EXPECT_EQ(read(file, "4").failure, "missing");
    // Read directly, since read() does not pass on the sheets' names, which are listed here even
    // though there is no fourth sheet.
    EXPECT_EQ(sheets::read_spreadsheet(file, tools::zlib_inflate, "4").value.sheets,
              (std::vector<std::string>{"Words", "Verbs", "1"}));
    // A name in other letters' case chooses no sheet where two have it so.
    const std::string two = ods_made({{"Unit 3", table_row(text_cell("<text:p>a</text:p>"))},
                                      {"UNIT 3", table_row(text_cell("<text:p>b</text:p>"))}});
    EXPECT_EQ(read(two, "unit 3").failure, "missing");
    // A name that matches exactly is taken before letters' case is set aside, so UNIT 3 is found
    // although unit 3 fits two sheets.
    EXPECT_EQ(read(two, "UNIT 3").rows, (Rows{row(1, "b", "")}));
}

// The file whose members counting_inflate inflates, and how often it
// inflated each, by name.
std::string_view counted_file;
// Kept outside the function because its two parameters leave no room for anything else. A test has
// to point counted_file at the very string it opens, and clear these counts, before it opens the
// workbook.
std::map<std::string, int> inflations;

// zlib's inflating, each member it inflates counted.
sheets::Inflated counting_inflate(std::string_view deflated, std::span<char> out)
{
    // The deflated bytes are a view into the file, so the distance between the pointers is their
    // place in it. This holds only while counted_file views the same string as the workbook; with
    // a copy the distance would mean nothing.
    const auto at = static_cast<std::uint64_t>(deflated.data() - counted_file.data());
    const bytes::Made<sheets::ZipDirectory> directory = sheets::read_zip_directory(counted_file);
    const sheets::ZipEntry* member = nullptr;
    for (const sheets::ZipEntry& entry : directory.value) {
        // A member's header stands right before its data, so the data belongs to the nearest
        // header before it. With headers at 0, 100 and 250, data at 130 is the member whose header
        // is at 100.
        if (entry.header_at < at && (member == nullptr || entry.header_at > member->header_at)) {
            member = &entry;
        }
    }
    // Data that no header comes before is counted under an empty name, which no expected map
    // holds, so it would fail the comparison.
    ++inflations[member == nullptr ? "" : std::string(member->name)];
    return tools::zlib_inflate(deflated, out);
}

// Each sheet read from a workbook opened once reads only its own part again:
// the shared strings and styles, an .ods's content, are inflated once for
// every sheet, and every sheet reads as it reads alone.
TEST(SpreadsheetTest, SheetsReadFromAWorkbookOpenedOnce)
{
    // The first sheet needs both shared parts, a shared string in A1 and style 2 in B1, which
    // shows 1.5 as 1.50.
    const std::string xlsx = xlsx_made(R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" s="2"><v>1.5</v></c></row>)",
                                       "<si><t>hablar</t></si>");
    const std::string ods = ods_made(
        {{"Words", table_row(text_cell("<text:p>w</text:p>"))}, {"Verbs", table_row(text_cell("<text:p>v</text:p>"))}});
    const struct {
        std::string file;
        Rows words;
        Rows verbs;
        // How often each member is inflated over the opening and both passes. A sheet's part in
        // the .xlsx counts 2, once a pass, and a shared part 1. All tables of the .ods lie in
        // content.xml, so that is 1. Its mimetype is stored, not deflated, and is not counted.
        std::map<std::string, int> inflated;
    } cases[] = {
        {xlsx,
         {row(1, "hablar", "1.50")},
         {row(1, "ser", "to be")},
         {{"xl/workbook.xml", 1},
          {"xl/_rels/workbook.xml.rels", 1},
          {"xl/sharedStrings.xml", 1},
          {"xl/styles.xml", 1},
          {"xl/worksheets/sheet1.xml", 2},
          {"xl/worksheets/sheet2.xml", 2}}},
        {ods, {row(1, "w", "")}, {row(1, "v", "")}, {{"META-INF/manifest.xml", 1}, {"content.xml", 1}}},
    };
    for (const auto& c : cases) {
        // Set before the opening, because opening already inflates members. c.file is also the
        // string handed to open_workbook, so the places counting_inflate works out are right.
        counted_file = c.file;
        inflations.clear();
        sheets::Workbook workbook = sheets::open_workbook(c.file, counting_inflate);
        EXPECT_EQ(workbook.sheets, (std::vector<std::string>{"Words", "Verbs"}));
        // A second pass tells parts kept from the opening apart from parts read again for each
        // sheet. Verbs is read before the first sheet, so the order of reading must not matter
        // either.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(sheets::read_workbook_sheet(workbook, "Verbs").value.rows, c.verbs);
            EXPECT_EQ(sheets::read_workbook_sheet(workbook, "1").value.rows, c.words);
            // Asking for a sheet that is missing must inflate nothing, or the counts below would
            // be higher.
            EXPECT_TRUE(sheets::read_workbook_sheet(workbook, "3").value.sheet_missing);
        }
        // The whole map is compared, so a member inflated without being expected fails as well.
        EXPECT_EQ(inflations, c.inflated);
        // The same sheet from an opening of its own, through the plain inflater, so the counts are
        // not touched.
        EXPECT_EQ(read(c.file, "Verbs").rows, c.verbs);
    }
    // Every sheet made into files, as folioscriber-make --sheet all and the
    // page make them, opens the workbook once.
    counted_file = xlsx;
    // Cleared so that just the inflating done by every_sheet_files is counted.
    inflations.clear();
    const form::EverySheet every =
        form::every_sheet_files(xlsx, "verbs.xlsx", {}, counting_inflate, text::OptionWords::command_line);
    EXPECT_TRUE(every.made()) << every.reason;
    // The two sheets, Words and Verbs, each give a list.
    ASSERT_EQ(every.lists.size(), 2U);
    for (const char* shared :
         {"xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml", "xl/styles.xml"}) {
        // A part that was not inflated at all would be added by [] with 0 and fail too.
        EXPECT_EQ(inflations[shared], 1) << shared;
    }
}

// A table of a content that goes into more elements than are kept at hand
// is found by reading the content from its start, as every other table is
// from where it lies.
TEST(OdsSheetTest, TablesWhereverTheContentHoldsThem)
{
    // The tables are nested unevenly: some use a prefix bound on their own office:spreadsheet,
    // others follow a comment and an empty element, and the last stands outside any spreadsheet.
    // To read a table from where it lies, the reader needs the namespaces in force at that place.
    std::string content = std::string("<office:document-content") + ods_spaces + "><office:body>";
    std::vector<std::string> sheets;
    for (int table = 1; table <= 40; ++table) {
        const std::string name = "T" + std::to_string(table);
        // The expected names, in the order the tables are written; the loops below also use the
        // index to pick a sheet and to know its text.
        sheets.push_back(name);
        // Each table in a spreadsheet of its own, some with a namespace bound on the way.
        content += table % 3 == 0
                       ? "<office:spreadsheet xmlns:t=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\">"
                         "<t:table t:name=\"" +
                             name + "\">" + table_row(text_cell("<text:p>" + name + "</text:p>")) + "</t:table>"
                       : "<office:spreadsheet><!-- a note --><office:spreadsheet/>\n <table:table table:name=\"" +
                             name + "\">" + table_row(text_cell("<text:p>" + name + "</text:p>")) + "</table:table>";
        content += "</office:spreadsheet>";
    }
    content += "<table:table table:name=\"Last\"/></office:body></office:document-content>";
    sheets.emplace_back("Last");
    MemberMade mimetype = member("mimetype", "application/vnd.oasis.opendocument.spreadsheet");
    mimetype.deflate = false;
    // There is no manifest in this file, and it must open all the same.
    const std::string file = zip_made({mimetype, member("content.xml", content)});
    sheets::Workbook workbook = sheets::open_workbook(file, tools::zlib_inflate);
    // ASSERT, because the loop below depends on each table being found under its number.
    ASSERT_EQ(workbook.sheets, sheets);
    for (int pass = 0; pass < 2; ++pass) {
        // Counts from 39 down to 0; the test comes before the step down, so the unsigned index is
        // not used after it wraps. Going backwards means that no table can be found by simply
        // reading on from the one before.
        for (std::size_t table = 40; table-- > 0;) {
            // Chosen by number, counted from 1. The names all begin with a letter, so none of them
            // can be mistaken for the number.
            const sheets::SheetReading reading = sheets::read_workbook_sheet(workbook, std::to_string(table + 1));
            EXPECT_EQ(reading.reason, "");
            EXPECT_EQ(reading.value.rows, (Rows{row(1, sheets[table], "")})) << sheets[table];
        }
        // The last table is empty, so it is found but gives no rows.
        EXPECT_EQ(sheets::read_workbook_sheet(workbook, "Last").value.rows, Rows{});
    }
}

TEST(SpreadsheetTest, FilesRefusedInOneLine)
{
    // Cutting 30 bytes off this file destroys the zip's closing record, which takes 22 bytes at
    // the very end and tells where the directory is.
    const std::string xlsx = xlsx_made("");
    // An OpenDocument file of another kind: the package is in order and has a content.xml, so just
    // the mimetype tells that it is no spreadsheet.
    MemberMade text = member("mimetype", "application/vnd.oasis.opendocument.text");
    text.deflate = false;
    const struct {
        const char* label;
        std::string file;
        // The whole message, which stays on one line. A part whose own name holds a line break is
        // therefore in the table too, and its name does not appear in the message.
        std::string failure;
    } cases[] = {
        {"cut short", xlsx.substr(0, xlsx.size() - 30), "damaged: the zip directory is missing"},
        {"an OpenDocument text", zip_made({text, member("content.xml", "<x/>")}), sheets::not_a_spreadsheet_message()},
        {"a zip of other files", zip_made({member("a.txt", "CAT,FELINE")}), sheets::not_a_spreadsheet_message()},
        {"a workbook without its relationships", zip_made({member("xl/workbook.xml", "<workbook/>")}),
         "damaged: the workbook has no xl/_rels/workbook.xml.rels"},
        {"a password's encryption in the manifest",
         ods_made({{"Words", ""}}, "<manifest:encryption-data manifest:checksum-type=\"SHA1/1K\"/>"),
         "encrypted: save it again without a password"},
        {"a spreadsheet without sheets", ods_made({}), "damaged: the spreadsheet has no sheet"},
        {"larger than the largest list", std::string(bytes::largest_list + 1, 'P'),
         "the list is larger than 16 MiB, more than any word list"},
        {"more members than any workbook", zip_made(std::vector<MemberMade>(sheets::most_members + 1, member("a", ""))),
         "the file holds more than 4096 parts, more than any workbook of word lists: save the list as CSV"},
        {"a part named with a line break", zip_made({member("xl/work\nbook.xml", "<x")}),
         sheets::not_a_spreadsheet_message()},
        {"an element that declares too many namespaces", xlsx_made([] {
             std::string row = "<row r=\"1\"";
             // Counts from 0 to 256, so 257 namespaces are declared on this one element. The 250
             // an element that the workbook test further down uses are still read.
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
    // Exactly as long as a cell's text may be, so one more character is the first that has to be
    // cut.
    const std::string most(sheets::longest_cell_text, 'x');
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
        {"x" + std::string(1000, ' '), "x" + std::string(sheets::longest_cell_text - 1, ' ')},
        {"x" + std::string(1000, ' ') + "y", "x" + std::string(sheets::longest_cell_text - 1, ' ') + "\u2026"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sheets::cell_text_of(c.text), c.read) << c.text.size();
    }
    // Cut at a character's start, never inside it: 127 é of two bytes after the x, not 127 and a half.
    std::string accents;
    // 200 of them are 400 bytes, well past the limit.
    for (int i = 0; i < 200; ++i) {
        accents += "\xC3\xA9";  // é
    }
    // The x takes 1 byte and 127 accents take 254, in all 255. The next accent would need bytes
    // 256 and 257, so it is left out whole and the text ends one byte short of the limit.
    const std::string cut = sheets::cell_text_of("x" + accents);
    EXPECT_EQ(cut, "x" + accents.substr(0, sheets::longest_cell_text - 2) + "\u2026");
    // The same rules reached piece by piece, as a sheet's reader adds a cell's text.
    sheets::CellText blanks;
    sheets::add_cell_blanks(blanks, ' ', 1U << 30U);  // before any text: dropped, never spelled out
    sheets::add_cell_text(blanks, "a");
    // Blanks after text count only once more text follows. These, 2^30 of them, would take a
    // gigabyte if spelled out, so only as many as fit are written: the a, 255 blanks and the
    // ellipsis for the lost b.
    sheets::add_cell_blanks(blanks, ' ', 1U << 30U);
    sheets::add_cell_text(blanks, "b");
    EXPECT_EQ(sheets::cell_text(blanks), "a" + std::string(sheets::longest_cell_text - 1, ' ') + "\u2026");
}

// Workbooks of a few kilobytes that once cost minutes: every one is read as
// its rows say, each costing no more than its size (the spreadsheet
// fuzzer's seeds hold the same shapes, under its bound of time an input).
TEST(SpreadsheetTest, HostileWorkbooksReadAsTheirRows)
{
    // 16777000 blanks are just under the 16777216 of 16 MiB, so no single cell goes over the bound
    // on a list. The 300 rows of two such cells would come to about 10 GB if each were spelled
    // out, yet as blank cells they count as no text at all.
    const std::string blank_repeat = "<text:p><text:s text:c=\"16777000\"/></text:p>";
    std::string blank_rows;
    for (int row = 0; row < 300; ++row) {
        blank_rows += table_row(text_cell(blank_repeat) + text_cell(blank_repeat));
    }
    std::string shared_blank_rows;
    for (int row = 1; row <= 300; ++row) {
        // All 300 rows name string 0, the blank one of nearly 16 MiB. Going through it afresh for
        // each cell would cost the file's size 300 times over.
        shared_blank_rows +=
            "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\" t=\"s\"><v>0</v></c></row>";
    }
    // The one row with text, behind all the blank ones, shows that the reader got through them and
    // kept the right line number.
    shared_blank_rows += "<row r=\"301\"><c r=\"A301\" t=\"s\"><v>1</v></c><c r=\"B301\" t=\"s\"><v>2</v></c></row>";
    // Hundreds of prefixes declared around the rows, each element then resolved among them.
    std::string prefixes;
    // 250 declarations stay under the number at which one element is refused. xlsx_made writes
    // them on two elements, which gives the 500 prefixes that each row and cell is resolved among.
    for (int prefix = 0; prefix < 250; ++prefix) {
        prefixes += " xmlns:p" + std::to_string(prefix) + "=\"urn:" + std::to_string(prefix) + "\"";
    }
    std::string many_rows;
    Rows many;
    for (int line = 1; line <= 2000; ++line) {
        const std::string at = std::to_string(line);
        many_rows += "<row r=\"" + at + "\"><c r=\"A" + at + "\" t=\"inlineStr\"><is><t>w" + at +
                     "</t></is></c><c r=\"B" + at + "\" t=\"inlineStr\"><is><t>d</t></is></c></row>";
        // The expected rows are built along with the XML, so the two agree line by line.
        many.push_back(row(line, "w" + at, "d"));
    }
    // Blanks between two letters do belong to the text, so this cell is cut to the x, the blanks
    // that fit and an ellipsis, without the 16 MiB being written out.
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
         {row(1, "x" + std::string(sheets::longest_cell_text - 1, ' ') + "\u2026", "")}},
        {"one blank shared string of 16 MiB in every row",
         xlsx_made(shared_blank_rows, "<si><t xml:space=\"preserve\">" + std::string(bytes::largest_list - 1024, ' ') +
                                          "</t></si><si><t>perro</t></si><si><t>dog</t></si>"),
         {row(301, "perro", "dog")}},
        {"rows among 500 namespace prefixes", xlsx_made(many_rows, "", prefixes), many},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // No time is measured here: a reader that becomes slow again shows as a test that takes
        // very long, not as a failed comparison.
        const Reading reading = read(c.file);
        EXPECT_EQ(reading.failure, "");
        EXPECT_EQ(reading.rows, c.rows);
    }
}

// A sheet's name goes into a message on its one line, its control characters made visible.
TEST(SheetRowsTest, NamesInMessagesStayOnTheirLine)
{
    // A line break and an escape become their visible pictures. A control character from above
    // ASCII and a byte that is not UTF-8 become U+FFFD. The name with \x9B is written as two
    // literals because the b after it is a hex digit and would be read into the escape.
    EXPECT_EQ(
        sheets::missing_sheet_message("units.xlsx", "No\nuns",
                                      {"Wo\nrds", "\x1B[2J",
                                       "Ver\xC2\x9B"
                                       "bs",
                                       "ok\xFF"}),
        "units.xlsx has no sheet No\u240Auns; its sheets: Wo\u240Ards, \u241B[2J, Ver\uFFFDbs, ok\uFFFD (or 1 to 4)");
    // The last character before "end" is the line separator U+2028, which also breaks a line in
    // some programs and has no picture of its own, so it becomes U+FFFD. The literal is split
    // because the e would otherwise join the escape before it.
    EXPECT_EQ(bytes::visible_text("tab\tDEL\x7F\xE2\x80\xA8"
                                  "end"),
              "tab\u2409DEL\u2421\uFFFDend");
}

}  // namespace
