#include "sheets/xlsx_sheet.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bytes/utf8.h"
#include "formats/number_format.h"
#include "messages/messages.h"
#include "sheets/sheet_cells.h"
#include "sheets/xml_reader.h"

namespace sheets {

using messages::Message;
using messages::say;

namespace {

constexpr std::string_view workbook_part = "xl/workbook.xml";
constexpr std::string_view workbook_relations = "xl/_rels/workbook.xml.rels";
constexpr std::string_view workbook_folder = "xl/";
// The transitional namespaces that Excel and most writers use, and the strict ones.
constexpr std::string_view sheet_spaces[] = {"http://schemas.openxmlformats.org/spreadsheetml/2006/main",
                                             "http://purl.oclc.org/ooxml/spreadsheetml/main"};
constexpr std::string_view relation_spaces[] = {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
                                                "http://purl.oclc.org/ooxml/officeDocument/relationships"};
constexpr std::string_view package_relations = "http://schemas.openxmlformats.org/package/2006/relationships";
// More than any workbook defines; it keeps a hostile style sheet small.
constexpr std::size_t most_styles = 65536;

// Inline, so that the local name, a literal, is compared in place.
inline bool is_sheet_element(const XmlName& name, std::string_view local)
{
    return xml_same_name(name.local, local) &&
           (xml_space_is(name.space, sheet_spaces[0]) || xml_space_is(name.space, sheet_spaces[1]));
}

// A sheet's r:id, in the transitional or the strict namespace.
std::string relation_id(const XmlReader& xml)
{
    const auto* space = std::find_if(std::begin(relation_spaces), std::end(relation_spaces),
                                     [&xml](std::string_view s) { return xml_attribute(xml, s, "id") != nullptr; });
    return space == std::end(relation_spaces) ? std::string{} : xml_attribute_value(xml, *space, "id");
}

struct Xlsx {
    ZipReader& zip;
    const ZipDirectory& directory;
    std::string failure;
};

// A part's bytes; a missing part is empty where it is not required.
std::optional<std::string> read_part(Xlsx& xlsx, std::string_view name, bool required)
{
    const ZipEntry* entry = zip_entry(xlsx.directory, name);
    if (entry == nullptr) {
        if (required) {
            xlsx.failure = say(Message::workbook_part_missing, {{"part", bytes::visible_text(name)}});
            return std::nullopt;
        }
        return std::string{};
    }
    ZipMember member = read_zip_member(xlsx.zip, *entry);
    if (!member.reason.empty()) {
        xlsx.failure = std::move(member.reason);
        return std::nullopt;
    }
    return std::move(member.value);
}

// A part's XML read through, each element's start handed to take_start,
// which reads on past the element or into it, and returns false to stop.
// False, with the failure told, where the part cannot be read, take_start
// told one, or the XML fails; true for a part not required that is missing
// or empty.
bool read_part_starts(Xlsx& xlsx, std::string_view name, bool required, std::span<const std::string_view> spaces,
                      const auto& take_start)
{
    const std::optional<std::string> part = read_part(xlsx, name, required);
    if (!part) {
        return false;
    }
    if (!required && part->empty()) {
        return true;
    }
    XmlReader xml = xml_reader(*part, spaces);
    while (next_xml_item(xml)) {
        if (xml.item == XmlItem::start && !take_start(xml)) {
            break;
        }
    }
    return xlsx.failure.empty() && !xml_failed(xml, name, xlsx.failure);
}

// Text as Excel escapes what XML cannot hold: _x000D_ for a carriage
// return, _x005F_ for an underscore that would begin such an escape. Text
// without one, as text mostly is, is its own bytes; otherwise it is
// unescaped into held.
std::string_view unescaped(std::string_view text, std::string& held)
{
    if (text.find("_x") == std::string_view::npos) {
        return text;
    }
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view rest = std::string_view(text).substr(at);
        unsigned unit = 0;
        const bool escape = rest.size() >= 7 && rest.starts_with("_x") && rest[6] == '_' &&
                            std::all_of(rest.begin() + 2, rest.begin() + 6, [&unit](char c) {
                                const int digit = c >= '0' && c <= '9'   ? c - '0'
                                                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                                         : -1;
                                unit = unit * 16 + static_cast<unsigned>(digit);
                                return digit >= 0;
                            });
        if (escape && (unit < 0xD800 || unit > 0xDFFF) && unit != 0) {
            bytes::append_utf8(out, unit);
            at += 7;
        } else {
            out += text[at++];
        }
    }
    held = std::move(out);
    return held;
}

// Pieces of text joined: while there is one piece that needs no decoding,
// as mostly, it is the document's own bytes; otherwise the pieces are
// decoded into held.
struct JoinedText {
    std::string_view text;
    std::string& held;
    bool in_held = false;
};

// The text item joined on: as a view while it is the only piece and as written.
void join_xml_text(JoinedText& joined, const XmlReader& xml)
{
    if (!joined.in_held && joined.text.empty() && xml.as_written) {
        joined.text = xml.text;
        return;
    }
    if (!joined.in_held) {
        joined.held.assign(joined.text);
        joined.in_held = true;
    }
    append_xml_text(joined.held, xml);
    joined.text = joined.held;
}

// After the start of an element of plain text (<t>, <v>): its text, to its
// end, joined into joined.
void element_text(XmlReader& xml, JoinedText& joined)
{
    const std::size_t depth = xml.open.size();
    while (next_xml_item(xml) && xml.open.size() >= depth) {
        if (xml.item == XmlItem::text) {
            join_xml_text(joined, xml);
        } else if (xml.item == XmlItem::start) {
            skip_xml_element(xml);
        }
    }
}

// After the start of a string item (<si>, <is>): its text as a cell holds
// it, the rich-text runs' joined, without the phonetic guides (<rPh>) that
// the cell does not show.
std::string string_item(XmlReader& xml)
{
    std::string held;
    JoinedText text{.text = {}, .held = held};
    const std::size_t depth = xml.open.size();
    while (next_xml_item(xml) && xml.open.size() >= depth) {
        if (xml.item != XmlItem::start) {
            continue;
        }
        if (is_sheet_element(xml.name, "t")) {
            element_text(xml, text);
        } else if (!is_sheet_element(xml.name, "r") || xml.open.size() != depth + 1) {
            skip_xml_element(xml);
        }
    }
    std::string unescaped_held;
    return cell_text_of(unescaped(text.text, unescaped_held));
}

struct WorkbookSheet {
    std::string name;
    std::string relation;
};

bool read_workbook(Xlsx& xlsx, std::vector<WorkbookSheet>& sheets, formats::DateSystem& dates)
{
    return read_part_starts(xlsx, workbook_part, true, sheet_spaces, [&](XmlReader& xml) {
        if (is_sheet_element(xml.name, "sheet")) {
            sheets.push_back(WorkbookSheet{.name = xml_attribute_value(xml, {}, "name"), .relation = relation_id(xml)});
            skip_xml_element(xml);
        } else if (is_sheet_element(xml.name, "workbookPr")) {
            const std::string date1904 = xml_attribute_value(xml, {}, "date1904");
            dates =
                date1904 == "1" || date1904 == "true" ? formats::DateSystem::from_1904 : formats::DateSystem::from_1900;
            skip_xml_element(xml);
        } else if (!is_sheet_element(xml.name, "workbook") && !is_sheet_element(xml.name, "sheets")) {
            skip_xml_element(xml);
        }
        return true;
    });
}

// A relationship's target as a part's name: from the package's root where it
// begins with /, otherwise from the workbook's folder, . and .. taken out.
std::string part_name(std::string_view target)
{
    std::string joined =
        target.starts_with('/') ? std::string(target.substr(1)) : std::string(workbook_folder) + std::string(target);
    std::vector<std::string_view> segments;
    const std::string_view path = joined;
    for (std::size_t at = 0; at <= path.size();) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        const std::string_view segment = path.substr(at, end - at);
        if (segment == "..") {
            if (!segments.empty()) {
                segments.pop_back();
            }
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        at = end + 1;
    }
    std::string name;
    for (const std::string_view segment : segments) {
        if (!name.empty()) {
            name += '/';
        }
        name.append(segment);
    }
    return name;
}

struct Relations {
    std::vector<std::pair<std::string, std::string>> parts;  // by id
    std::string shared_strings;
    std::string styles;
};

bool read_relations(Xlsx& xlsx, Relations& relations)
{
    return read_part_starts(xlsx, workbook_relations, true, {}, [&](XmlReader& xml) {
        if (xml_name_is(xml.name, package_relations, "Relationship")) {
            const std::string type = xml_attribute_value(xml, {}, "Type");
            if (xml_attribute_value(xml, {}, "TargetMode") != "External") {
                std::string target = part_name(xml_attribute_value(xml, {}, "Target"));
                if (type.ends_with("/sharedStrings")) {
                    relations.shared_strings = target;
                } else if (type.ends_with("/styles")) {
                    relations.styles = target;
                }
                relations.parts.emplace_back(xml_attribute_value(xml, {}, "Id"), std::move(target));
            }
            skip_xml_element(xml);
        } else if (!xml_name_is(xml.name, package_relations, "Relationships")) {
            skip_xml_element(xml);
        }
        return true;
    });
}

bool read_shared_strings(Xlsx& xlsx, const std::string& name, std::vector<std::string>& strings)
{
    if (name.empty()) {
        return true;
    }
    return read_part_starts(xlsx, name, true, sheet_spaces, [&](XmlReader& xml) {
        if (is_sheet_element(xml.name, "si")) {
            strings.push_back(string_item(xml));
        } else if (!is_sheet_element(xml.name, "sst")) {
            skip_xml_element(xml);
        }
        return true;
    });
}

// Each cell style's number format code, by the style's index.
struct Styles {
    std::vector<std::vector<formats::FormatSection>> codes;  // the codes the styles use, each once and read once
    std::vector<bool> codes_text_as_is;                      // of each code: it shows a text cell as it is
    std::vector<std::size_t> style_codes;                    // the code of each style
};

bool read_styles(Xlsx& xlsx, const std::string& name, Styles& styles)
{
    if (name.empty()) {
        return true;
    }
    // The codes the style sheet defines, by their ids; the first definition
    // of an id holds. A code past the longest read is kept only so far.
    std::vector<std::pair<std::size_t, std::string>> defined;
    std::vector<std::size_t> style_formats;
    const bool read = read_part_starts(xlsx, name, false, sheet_spaces, [&](XmlReader& xml) {
        const std::optional<std::size_t> id = bounded_number(xml_attribute_value(xml, {}, "numFmtId"), most_styles);
        const std::size_t parent = xml.open.size() - 1;
        const bool in_cell_styles = parent > 0 && xml.open[parent - 1].qualified.ends_with("cellXfs");
        if (is_sheet_element(xml.name, "numFmt") && id && defined.size() < most_styles) {
            std::string code = xml_attribute_value(xml, {}, "formatCode");
            code.resize(std::min(code.size(), formats::longest_format_code + 1));
            defined.emplace_back(*id, std::move(code));
            skip_xml_element(xml);
        } else if (is_sheet_element(xml.name, "xf") && in_cell_styles && style_formats.size() < most_styles) {
            style_formats.push_back(id.value_or(0));
            skip_xml_element(xml);
        } else if (!is_sheet_element(xml.name, "styleSheet") && !is_sheet_element(xml.name, "numFmts") &&
                   !is_sheet_element(xml.name, "cellXfs")) {
            skip_xml_element(xml);
        }
        return true;
    });
    if (!read) {
        return false;
    }
    std::stable_sort(defined.begin(), defined.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The index in codes of each format id used, once it is used.
    std::vector<std::pair<std::size_t, std::size_t>> used;
    for (const std::size_t id : style_formats) {
        auto at =
            std::lower_bound(used.begin(), used.end(), id, [](const auto& u, std::size_t i) { return u.first < i; });
        if (at == used.end() || at->first != id) {
            const auto own = std::lower_bound(defined.begin(), defined.end(), id,
                                              [](const auto& d, std::size_t i) { return d.first < i; });
            styles.codes.push_back(formats::format_sections(
                own != defined.end() && own->first == id ? own->second : formats::builtin_format_code(id)));
            at = used.insert(at, {id, styles.codes.size() - 1});
        }
        styles.style_codes.push_back(at->second);
    }
    for (const std::vector<formats::FormatSection>& code : styles.codes) {
        styles.codes_text_as_is.push_back(formats::shows_text_as_is(code));
    }
    return true;
}

struct SheetPart {
    std::string name;
    const std::vector<std::string>& strings;
    const Styles& styles;
    formats::DateSystem dates = formats::DateSystem::from_1900;
    std::size_t columns = pair_columns_read;  // the first columns of each row read
    SheetRows rows;
};

// A cell style's number format: its code's sections, and whether it shows a text cell as it is.
struct CellFormat {
    // cppcheck-suppress unusedStructMember ; read through cell_format's result
    const std::vector<formats::FormatSection>* code = nullptr;
    bool text_as_is = true;
};

// The number format of a cell's style; nullopt for a style the workbook lacks.
std::optional<CellFormat> cell_format(const SheetPart& sheet, std::string_view style)
{
    // Without a style sheet every cell has the default style, General.
    const std::optional<std::size_t> index = style.empty() ? 0 : bounded_number(style, most_styles);
    const std::vector<std::size_t>& styles = sheet.styles.style_codes;
    if (index && styles.empty() && *index == 0) {
        static const std::vector<formats::FormatSection> general = formats::format_sections("General");
        return CellFormat{.code = &general, .text_as_is = formats::shows_text_as_is(general)};
    }
    if (!index || *index >= styles.size()) {
        return std::nullopt;
    }
    const std::size_t code = styles[*index];
    return CellFormat{.code = &sheet.styles.codes[code], .text_as_is = sheet.styles.codes_text_as_is[code]};
}

// A number cell's text as its style's format shows it, or its problem.
// How a number cell, or a truth cell, is shown through its code.
using ShowNumber = std::optional<std::string> (*)(const std::vector<formats::FormatSection>&, const formats::Decimal&,
                                                  formats::DateSystem);

void take_number(Xlsx& xlsx, const SheetPart& sheet, std::string_view value, CellPlace place, std::string_view style,
                 SheetCell& cell, ShowNumber show = formats::shown_number)
{
    const std::optional<CellFormat> format = cell_format(sheet, style);
    if (!format) {
        xlsx.failure = cell_damage(CellDamage::style_missing, place);
        return;
    }
    // Blanks around the number are read past, as the sheet programs read them.
    const std::size_t first = value.find_first_not_of(" \t\r\n");
    const std::string_view digits = first == std::string_view::npos
                                        ? std::string_view()
                                        : value.substr(first, value.find_last_not_of(" \t\r\n") + 1 - first);
    const formats::WrittenNumber number = formats::written_number(digits);
    if (number.kind == formats::WrittenKind::none) {
        xlsx.failure = cell_damage(CellDamage::number_none, place);
        return;
    }
    if (number.kind == formats::WrittenKind::out_of_range) {
        cell.problem = cell_problem(CellKind::number_out_of_range, place);
        return;
    }
    const std::optional<std::string> shown = show(*format->code, number.value, sheet.dates);
    if (shown) {
        cell.text = cell_text_of(*shown);
    } else {
        cell.problem = cell_problem(CellKind::not_shown, place);
    }
}

// A text cell (a cell's text already) as its style's text section shows
// it; a style the workbook lacks, or one without a text section, shows it
// as it is.
std::string shown_cell_text(const SheetPart& sheet, std::string_view style, std::string text)
{
    const std::optional<CellFormat> format = cell_format(sheet, style);
    if (format && !format->text_as_is) {
        return cell_text_of(formats::shown_string(*format->code, text));
    }
    return text;
}

// After a cell's start: what it holds, to its end.
void read_cell(Xlsx& xlsx, XmlReader& xml, const SheetPart& sheet, CellPlace place, SheetCell& cell)
{
    // Views of the document, which outlast the start's attributes.
    std::string held_type;
    std::string held_style;
    const std::string_view type = xml_attribute_view(xml, {}, "t", held_type);
    const std::string_view style = xml_attribute_view(xml, {}, "s", held_style);
    std::string held_value;
    JoinedText joined_value{.text = {}, .held = held_value};
    std::optional<std::string_view> value;
    std::optional<std::string> inline_text;
    bool formula = false;
    const std::size_t depth = xml.open.size();
    while (next_xml_item(xml) && xml.open.size() >= depth) {
        if (xml.item != XmlItem::start) {
            continue;
        }
        if (is_sheet_element(xml.name, "v")) {
            // A second <v> is read in place of the first.
            joined_value.text = {};
            joined_value.in_held = false;
            element_text(xml, joined_value);
            value = joined_value.text;
        } else if (is_sheet_element(xml.name, "is")) {
            inline_text = string_item(xml);
        } else {
            formula = formula || is_sheet_element(xml.name, "f");
            skip_xml_element(xml);
        }
    }
    const bool has_value = value && !value->empty();
    std::string unescaped_held;
    if (type == "inlineStr") {
        cell.text = shown_cell_text(
            sheet, style,
            inline_text ? std::move(*inline_text) : cell_text_of(unescaped(value.value_or(""), unescaped_held)));
    } else if (!has_value) {
        cell.problem = formula ? cell_problem(CellKind::uncalculated_formula, place) : "";
    } else if (type == "s") {
        const std::optional<std::size_t> index = bounded_number(*value, sheet.strings.size());
        if (!index || *index == sheet.strings.size()) {
            xlsx.failure = cell_damage(CellDamage::shared_string_missing, place);
            return;
        }
        cell.text = shown_cell_text(sheet, style, sheet.strings[*index]);
    } else if (type == "str") {
        cell.text = shown_cell_text(sheet, style, cell_text_of(unescaped(*value, unescaped_held)));
    } else if (type == "b") {
        if (*value != "0" && *value != "1") {
            xlsx.failure = cell_damage(CellDamage::truth_value_none, place);
            return;
        }
        take_number(xlsx, sheet, *value, place, style, cell, formats::shown_truth);
    } else if (type == "e") {
        cell.problem = cell_problem(CellKind::error, place, *value);
    } else if (type == "d") {
        cell.problem = cell_problem(CellKind::date, place);
    } else if (type.empty() || type == "n") {
        take_number(xlsx, sheet, *value, place, style, cell);
    } else {
        xlsx.failure = cell_damage(CellDamage::type_unknown, place);
    }
}

// After a row's start: its first cells, to its end.
bool read_row(Xlsx& xlsx, XmlReader& xml, SheetPart& sheet, int& row)
{
    std::string held_number;
    const std::string_view number = xml_attribute_view(xml, {}, "r", held_number);
    const std::optional<std::size_t> given = number.empty() ? std::nullopt : bounded_number(number, last_sheet_row);
    if ((!number.empty() && (!given || *given == 0)) || (given && static_cast<int>(*given) <= row) ||
        (!given && row == last_sheet_row)) {
        xlsx.failure = say(Message::sheet_row_out_of_order, {{"part", bytes::visible_text(sheet.name)}});
        return false;
    }
    row = given ? static_cast<int>(*given) : row + 1;
    std::vector<SheetCell> cells(sheet.columns);
    int column = -1;
    const std::size_t depth = xml.open.size();
    while (next_xml_item(xml) && xml.open.size() >= depth) {
        if (xml.item != XmlItem::start) {
            continue;
        }
        if (!is_sheet_element(xml.name, "c")) {
            skip_xml_element(xml);
            continue;
        }
        std::string held_reference;
        const std::string_view reference = xml_attribute_view(xml, {}, "r", held_reference);
        // A cell without a reference is the one after the cell before it.
        std::optional<CellPlace> place = cell_place(reference);
        if (reference.empty()) {
            place = CellPlace{.column = column + 1, .row = row};
        }
        if (!place || place->row != row || place->column <= column || place->column >= last_sheet_column) {
            xlsx.failure = say(Message::sheet_cell_out_of_order,
                               {{"part", bytes::visible_text(sheet.name)}, {"row", static_cast<std::size_t>(row)}});
            return false;
        }
        column = place->column;
        if (static_cast<std::size_t>(column) >= sheet.columns) {
            skip_xml_element(xml);
            continue;
        }
        read_cell(xlsx, xml, sheet, *place, cells[static_cast<std::size_t>(column)]);
        if (!xlsx.failure.empty()) {
            return false;
        }
    }
    if (xml.item == XmlItem::failed) {
        return false;
    }
    if (!take_sheet_row(sheet.rows, row, 1, std::move(cells))) {
        xlsx.failure = sheet.rows.failure;
        return false;
    }
    return true;
}

bool read_sheet(Xlsx& xlsx, SheetPart& sheet)
{
    int row = 0;
    return read_part_starts(xlsx, sheet.name, true, sheet_spaces, [&](XmlReader& xml) {
        if (is_sheet_element(xml.name, "row")) {
            return read_row(xlsx, xml, sheet, row);
        }
        if (!is_sheet_element(xml.name, "worksheet") && !is_sheet_element(xml.name, "sheetData")) {
            skip_xml_element(xml);
        }
        return true;
    });
}

}  // namespace

// Outside the unnamed namespace, as spreadsheet.h declares it; its members' types are this file's own.
struct XlsxBook {
    std::string_view file;
    InflateFunction inflate = nullptr;
    ZipDirectory directory;
    std::size_t unpacked_left = largest_unpacked;  // after the parts read so far
    std::vector<WorkbookSheet> sheets;
    formats::DateSystem dates = formats::DateSystem::from_1900;
    Relations relations;
    // The parts every sheet's cells take, read with the first sheet read,
    // or why they cannot be (told for every sheet).
    bool shared_read = false;
    std::string shared_failure;
    std::vector<std::string> strings;
    Styles styles;
};

void open_xlsx(Workbook& workbook, ZipReader zip, ZipDirectory directory)
{
    auto book = std::make_shared<XlsxBook>();
    book->file = zip.file;
    book->inflate = zip.inflate;
    book->directory = std::move(directory);
    Xlsx xlsx{.zip = zip, .directory = book->directory, .failure = {}};
    if (!read_workbook(xlsx, book->sheets, book->dates) || !read_relations(xlsx, book->relations)) {
        workbook.reason = std::move(xlsx.failure);
        return;
    }
    for (const WorkbookSheet& sheet : book->sheets) {
        workbook.sheets.push_back(sheet.name);
    }
    if (book->sheets.empty()) {
        workbook.reason = say(Message::workbook_without_sheets);
        return;
    }
    book->unpacked_left = zip.unpacked_left;
    workbook.xlsx = std::move(book);
}

SheetReading read_xlsx_sheet(XlsxBook& book, SheetWanted wanted)
{
    SheetReading reading;
    const std::string& relation = book.sheets[wanted.index].relation;
    const auto part = std::find_if(book.relations.parts.begin(), book.relations.parts.end(),
                                   [&relation](const auto& p) { return p.first == relation; });
    if (part == book.relations.parts.end()) {
        reading.reason =
            say(Message::workbook_sheet_without_part, {{"sheet", bytes::visible_text(book.sheets[wanted.index].name)}});
        return reading;
    }
    ZipReader zip{.file = book.file, .inflate = book.inflate, .unpacked_left = book.unpacked_left};
    Xlsx xlsx{.zip = zip, .directory = book.directory, .failure = {}};
    if (!book.shared_read) {
        book.shared_read = true;
        if (!read_shared_strings(xlsx, book.relations.shared_strings, book.strings) ||
            !read_styles(xlsx, book.relations.styles, book.styles)) {
            book.shared_failure = std::move(xlsx.failure);
            xlsx.failure.clear();
        }
        // Each sheet may unpack what is left after the parts they share, as if read alone.
        book.unpacked_left = zip.unpacked_left;
    }
    if (!book.shared_failure.empty()) {
        reading.reason = book.shared_failure;
        return reading;
    }
    SheetPart sheet{.name = part->second,
                    .strings = book.strings,
                    .styles = book.styles,
                    .dates = book.dates,
                    .columns = wanted.columns,
                    .rows = {}};
    if (!read_sheet(xlsx, sheet)) {
        reading.reason = std::move(xlsx.failure);
        return reading;
    }
    reading.value.rows = std::move(sheet.rows.rows);
    return reading;
}

}  // namespace sheets
