// The page's core, built natively and driven as the page drives it: each
// export's result for a table of inputs, and every export called with bad
// arguments, out of order and with damaged structures, as a torture test does.
#include "web/core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "example_volume.h"
#include "form/file_opening.h"
#include "form/saved_list.h"
#include "messages/messages.h"
#include "sheets/zip_archive.h"
#include "tools/zlib_inflate.h"
#include "volume/group_file.h"
#include "volume/list_names.h"
#include "volume/list_volumes.h"

namespace {

using namespace std::string_literals;

enum Tag : char {
    codes = 0,
    text = 1,
    problem = 2,
    name = 3,
    bytes = 4,
    paste = 5,
    separator = 6,
    row_separator = 7,
    inflated = 8,
    damaged = 9,
    sheet = 10,
    columns = 11,
    every_sheet = 12,
    language = 13,
    message = 14,
    argument = 15,
};

// The tags by the names web/core.cpp gives them, without "_tag".
const std::pair<std::string_view, Tag> tag_names[] = {
    {"codes", codes},
    {"text", text},
    {"problem", problem},
    {"name", name},
    {"bytes", bytes},
    {"paste", paste},
    {"separator", separator},
    {"row_separator", row_separator},
    {"inflated", inflated},
    {"damaged", damaged},
    {"sheet", sheet},
    {"columns", columns},
    {"every_sheet", every_sheet},
    {"language", language},
    {"message", message},
    {"argument", argument},
};

// One record of an input structure: its tag, its length in four bytes, its bytes.
std::string record(char tag, std::string_view value)
{
    std::string out(1, tag);
    for (int byte = 0; byte < 4; ++byte) {
        out += static_cast<char>(value.size() >> (8U * static_cast<unsigned>(byte)) & 0xFFU);
    }
    return out.append(value);
}

void give(std::string_view input)
{
    std::uint8_t* at = fs_input(input.size());
    if (!input.empty()) {
        std::memcpy(at, input.data(), input.size());
    }
}

std::string result(const void* at) { return {static_cast<const char*>(at), fs_result_size()}; }

std::string check(std::string_view form)
{
    give(form);
    return result(fs_check());
}

std::string open(std::string_view file_name, std::string_view file, std::string_view extra = {})
{
    give(record(name, file_name) + record(bytes, file) + std::string(extra));
    return result(fs_open());
}

// The example volume's form: ANIMALS, Pets, two pairs and END/END, as text.
std::string example_form()
{
    std::string form;
    for (const char* answer : {"ANIMALS", "Pets", "CAT", "FELINE", "DOG", "CANINE", "END", "END"}) {
        form += record(text, answer);
    }
    return form;
}

std::string as_text(const std::vector<std::uint8_t>& file) { return {file.begin(), file.end()}; }

std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(FOLIOSCRIBER_SOURCE_DIR) + "/tests/lists/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool holds(const std::string& json, std::string_view part) { return json.find(part) != std::string::npos; }

std::string source(const std::string& path)
{
    std::ifstream in(std::string(FOLIOSCRIBER_SOURCE_DIR) + "/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tags between start and the first end after it, each a name, then
// between, then its number: web/core.cpp's enum, web/page/bridge.js's object.
std::vector<std::pair<std::string, int>> tags_in(const std::string& text, std::string_view start, char end,
                                                 const std::string& pattern)
{
    std::vector<std::pair<std::string, int>> found;
    const std::size_t from = text.find(start);
    if (from == std::string::npos) {
        return found;
    }
    const std::size_t begin = from + start.size();
    const std::string block = text.substr(begin, text.find(end, begin) - begin);
    for (std::size_t at = block.find(pattern); at != std::string::npos; at = block.find(pattern, at + 1)) {
        std::size_t name_start = at;
        while (name_start > 0 &&
               (std::isalnum(static_cast<unsigned char>(block[name_start - 1])) != 0 || block[name_start - 1] == '_')) {
            --name_start;
        }
        found.emplace_back(block.substr(name_start, at - name_start), std::atoi(block.c_str() + at + pattern.size()));
    }
    return found;
}

// "row_separator" as a script names it: "rowSeparator".
std::string camel_case(std::string_view name)
{
    std::string camel;
    for (std::size_t at = 0; at < name.size(); ++at) {
        camel += name[at] == '_' && at + 1 < name.size() ? static_cast<char>(std::toupper(name[++at])) : name[at];
    }
    return camel;
}

// The binding, the page's script and these tests write the same tags.
TEST(PageCoreTest, TheTagsAgree)
{
    const auto binding = tags_in(source("web/core.cpp"), "enum Tag : std::uint8_t {", '}', "_tag = ");
    const auto script = tags_in(source("web/page/bridge.js"), "var tags = {", '}', ": ");
    std::vector<std::pair<std::string, int>> tested;
    std::vector<std::pair<std::string, int>> tested_in_script;
    for (const auto& [tag, value] : tag_names) {
        tested.emplace_back(tag, value);
        tested_in_script.emplace_back(camel_case(tag), value);
    }
    EXPECT_EQ(binding, tested);
    EXPECT_EQ(script, tested_in_script);
}

TEST(PageCoreTest, Limits)
{
    EXPECT_EQ(
        result(fs_limits()),
        R"({"pairs":62,"entry":16,"progname":8,"closingWord":"END","largestFile":16777216,"counted":[8,0,16,16]})");
}

TEST(PageCoreTest, ChecksAndBuildsTheForm)
{
    const struct {
        std::string form;
        std::vector<std::string> parts;  // of the report
    } cases[] = {
        {example_form(),
         {R"("count":0)", R"("filled":2)", R"("names":[["",7],["",4]])",
          R"("pairs":[["",3,"",6,""],["",3,"",6,""],["",3,"",3,""]])", R"("written":[])", R"("first":null)",
          R"("parts":[{"file":"ANIMALS.83P","progname":"ANIMALS","volname":"Pets","first":0,"pairs":2}])"}},
        // A name given as codes, a word that cannot be typed, and the list's own problem with a pair.
        {record(codes, "A") + record(text, "Pets") + record(text, "5\xE2\x82\xB9") + record(text, "x") +
             record(problem, "the row has a cloze") + record(text, "END") + record(text, "END"),
         {R"("count":2)", R"("names":[["",1],["",4]])",
          "\"pairs\":[[\"\u201C\u20B9\u201D (U+20B9) has no calculator character\",2,\"\",1,\"the row has a cloze\"]",
          R"("first":{"field":{"kind":"word","pair":0},"atPair":false})"}},
        // Typography in its plain form, counted as written and said at its field, the end pair's too.
        {record(text, "ANIMALS") + record(text, "Pets") + record(text, "die Stra\u00DFe") + record(text, "x") +
             record(text, "END") + record(text, "END\u2014"),
         {R"("count":0)", R"("pairs":[["",11,"",1,""],["",3,"",4,""]])",
          R"("written":[{"field":{"kind":"word","pair":0},"note":"written as die Strasse"},)"
          R"({"field":{"kind":"definition","pair":1},"note":"written as END-"}])"}},
        // A name problem from the list, kept until the name is typed.
        {record(codes, "") + record(problem, "no program name can be made") + record(text, "Pets") +
             record(text, "END") + record(text, "END"),
         {R"("names":[["no program name can be made",0],["",4]])",
          R"("first":{"field":{"kind":"progname","pair":-1},"atPair":false})"}},
    };
    for (const auto& c : cases) {
        const std::string report = check(c.form);
        for (const std::string& part : c.parts) {
            EXPECT_TRUE(holds(report, part)) << report << "\nlacks " << part;
        }
    }
}

TEST(PageCoreTest, TheFormsFilesAreTheConsoles)
{
    check(example_form());
    EXPECT_EQ(result(fs_build()), R"({"files":[{"name":"ANIMALS.83P","size":114}]})");
    EXPECT_EQ(result(fs_output(0)), as_text(example_file()));
    EXPECT_TRUE(holds(result(fs_build_groups()), R"({"groups":[{"file":"ANIMALS.83G","firstPart":0,"parts":1,)"));
    EXPECT_EQ(result(fs_group_output(0)), as_text(volume::group_files({example_file()}).front().file));

    // A field's typography is saved in its plain form.
    const auto built = [](std::string_view word) {
        check(record(text, "WORDS") + record(text, "words") + record(text, word) + record(text, "the street") +
              record(text, "END") + record(text, "END"));
        fs_build();
        return result(fs_output(0));
    };
    EXPECT_EQ(built("die Stra\u00DFe"), built("die Strasse"));
    EXPECT_NE(built("die Strasse"), "");

    check(record(text, "animals") + record(text, "Pets") + record(text, "END") + record(text, "END"));
    EXPECT_EQ(result(fs_build()), R"({"reason":"some answers have problems"})");
    EXPECT_EQ(result(fs_output(0)), "");
}

// The group file of a list of 63 pairs, LONGLIS1 and LONGLIS2.
std::string long_list_group()
{
    std::string rows;
    for (int row = 1; row <= 63; ++row) {
        rows += "w" + std::to_string(row) + "\td\n";
    }
    const volume::ListVolumes made = volume::list_volumes(rows, answers::ListFormat::tab,
                                                          volume::list_names("Long list", std::nullopt, std::nullopt));
    return as_text(volume::volume_groups(made).front().file);
}

// The console's answers, one a line, of 70 pairs: 8 more than a volume takes.
std::string long_answer_list()
{
    std::string answers = "LONG\nMany\n";
    for (int pair = 1; pair <= 70; ++pair) {
        answers += "w" + std::to_string(pair) + "\nd\n";
    }
    return answers;
}

TEST(PageCoreTest, OpensEachKindOfFile)
{
    const std::vector<std::uint8_t> volume = example_file();
    const struct {
        std::string name;
        std::string file;
        std::string extra;
        std::vector<std::string> parts;
    } cases[] = {
        {"ANIMALS.83P",
         as_text(volume),
         "",
         {R"({"kind":"volume","reason":"","format":"","answers":[["ANIMALS","ANIMALS"],["Pets","Pets"],)"}},
        {"DAMAGED.83P", "**TI83**", "", {R"("kind":"volume","reason":"not a TI-83 variable file)"}},
        {"TWO.83G",
         as_text(volume::group_files({volume, volume}).front().file),
         "",
         {R"("kind":"group","reason":"volume 1 of the group (ANIMALS): its volume name \"Pets\" has no part number)"}},
        {"LONGLIS.83G",
         long_list_group(),
         "",
         {R"({"kind":"group","reason":"","format":"","answers":[["LONGLIS","LONGLIS"],["Long list","Long list"],)"}},
        {"deck.apkg", "x", "", {R"("kind":"not_a_list","reason":"a flash-card package)"}},
        {"animals.txt",
         "ANIMALS\nPets\nCAT\nFELINE\nEND\nEND\n",
         "",
         {R"("kind":"answer_list")", R"("format":"tab")", R"("outcome":"ended_by_pair","leftOut":false)",
          R"(["FELINE","FELINE"],["END","END"],["END","END"]])"}},
        {"animals.txt", "ANIMALS\nPets\n", "", {R"("outcome":"input_ended")"}},
        // Answers past a full volume are left out, and that is said.
        {"long.txt",
         long_answer_list(),
         "",
         {R"("outcome":"filled","leftOut":true,"leftOutNote":"holds more pairs than a volume: after 62 pairs the )"
          R"(dialogue closes the list with END and END itself, as in the console, and the rest is left out")"}},
        // A name that cannot be made from the file name is said, to be typed.
        {"123.csv",
         "gato,cat\n",
         "",
         {R"("nameNotes":["No program name can be made from the file name 123.csv; type one in the form."])"}},
        {"Spanish words.csv",
         "gato,cat\nperro\n",
         "",
         {R"("kind":"text_list","reason":"","format":"csv")",
          R"("problems":"Spanish words.csv:2: the row \"perro\" has no definition\n")", R"("hasRows":true)",
          R"("answers":[["SPANISHW","SPANISHW"],["Spanish words","Spanish words"],["gato","gato"])",
          R"("nameProblems":["",""],"refused":[[1,"the row \"perro\" has no definition"]])"}},
        {"words.txt", "a = b\n", record(separator, " = "), {R"("format":"tab")", R"(["a","a"],["b","b"])"}},
        {"words.csv", "", "", {R"("hasRows":false)"}},
        // A column that numbers the rows is passed over and said; columns chosen are read as named.
        {"rows.csv",
         "1,gato,cat\n2,perro,dog\n",
         "",
         {R"("notes":["Its first column numbers the rows; the words are read from the second and third; )"
          R"(choose others under Columns."])",
          R"(["gato","gato"],["cat","cat"],["perro","perro"])"}},
        {"rows.csv",
         "1,gato,cat\n2,perro,dog\n",
         record(columns, "A,C"),
         {R"("notes":[])", R"(["1","1"],["cat","cat"])"}},
        {"rows.csv",
         "No.,Word,Meaning\n1,gato,cat\n",
         record(columns, "meaning,word"),
         {R"(["cat","cat"],["gato","gato"])"}},
        {"rows.csv",
         "1,gato,cat\n",
         record(columns, "2"),
         {R"({"kind":"columns","reason":"two columns, word then definition, are given with a comma between: )"
          R"(2,3, B,C or their headings"})"}},
        {"rows.csv",
         "No.,Word,Meaning\n1,gato,cat\n",
         record(columns, "Word,Notes"),
         {R"("problems":"rows.csv: no column is headed \"Notes\")", R"("hasRows":false)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string opened = open(c.name, c.file, c.extra);
        for (const std::string& part : c.parts) {
            EXPECT_TRUE(holds(opened, part)) << opened << "\nlacks " << part;
        }
    }
}

// A pair is added where the form takes one, and refused, with why, where it holds as many as a list.
TEST(PageCoreTest, AddsAPairWhereTheFormTakesOne)
{
    const std::string refused = R"({"reason":"A form holds at most )" + std::to_string(volume::most_list_rows) +
                                R"( pairs, as many as a list, so no pair can be added."})";
    const struct {
        int pairs;
        std::string answer;
    } cases[] = {
        {-1, R"({"reason":""})"},
        {0, R"({"reason":""})"},
        {answers::pairs_before_end, R"({"reason":""})"},
        {static_cast<int>(volume::most_list_rows) - 1, R"({"reason":""})"},
        {static_cast<int>(volume::most_list_rows), refused},
        {std::numeric_limits<int>::max(), refused},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(result(fs_add_pair(c.pairs)), c.answer) << c.pairs;
    }
}

TEST(PageCoreTest, PastedRows)
{
    give(record(paste, "gato\tcat\nperro\tdog\n"));
    EXPECT_TRUE(holds(result(fs_open()), R"(["gato","gato"],["cat","cat"],["perro","perro"])"));
    give(record(paste, "gato;cat\r\nperro;\n"));
    EXPECT_TRUE(holds(result(fs_open()), R"("problems":"line 2: the row \"perro\" has no definition\n")"));
    // Lines of no format are pairs of lines, as text; one line is no pairs.
    give(record(paste, "gato\ncat\r\nperro\n"));
    EXPECT_EQ(result(fs_open()), R"({"kind":"lines","pairs":[["gato","cat"],["perro",""]]})");
    give(record(paste, "gato\n"));
    EXPECT_EQ(result(fs_open()), R"({"kind":"lines","pairs":[]})");
    // A paste is text, whatever its first bytes.
    give(record(paste, "PK\x03\x04\tx\n"));
    EXPECT_TRUE(holds(result(fs_open()), R"("kind":"text_list")"));
}

// Gives the core every part of the workbook that the opening wants, inflated as a browser does.
void inflate_wanted(const std::string& workbook, const std::string& opened)
{
    const std::string wanted = opened.substr(opened.find("\"wanted\":") + 9);
    int index = 0;
    for (std::size_t at = 1; wanted[at] == '['; ++index) {
        std::size_t offset = 0;
        std::size_t packed = 0;
        std::size_t size = 0;
        ASSERT_EQ(std::sscanf(wanted.c_str() + at, "[%zu,%zu,%zu]", &offset, &packed, &size), 3);
        std::string out(size + 1, '\0');
        const sheets::Inflated inflated = tools::zlib_inflate(std::string_view(workbook).substr(offset, packed), out);
        out.resize(inflated.size);
        give(record(inflated.end == sheets::InflateEnd::finished ? Tag::inflated : Tag::damaged, out));
        fs_give_inflated(index);
        at = wanted.find(']', at) + 2;
    }
}

// Inflates the parts the opening asks for, round after round, until it asks for none.
std::string finished_opening(const std::string& workbook, std::string opened)
{
    for (int rounds = 0; opened.find("\"wanted\":") != std::string::npos && rounds < 20; ++rounds) {
        inflate_wanted(workbook, opened);
        opened = result(fs_open_again());
    }
    return opened;
}

// The page inflates the parts the core asks for, as a browser does, until it
// asks for none: one part a round, only those the reading takes.
TEST(PageCoreTest, WorkbooksAskForTheirPartsUntilRead)
{
    const std::string workbook = fixture("words-calc.xlsx");
    ASSERT_FALSE(workbook.empty());
    std::string opened = open("words-calc.xlsx", workbook);
    std::vector<std::size_t> asked;
    for (int rounds = 0; holds(opened, R"("wanted":)") && rounds < 20; ++rounds) {
        std::size_t offset = 0;
        std::size_t packed = 0;
        std::size_t size = 0;
        const std::size_t at = opened.find("\"wanted\":[[") + 11;
        ASSERT_EQ(std::sscanf(opened.c_str() + at, "%zu,%zu,%zu]]", &offset, &packed, &size), 3) << opened;
        EXPECT_EQ(opened.substr(opened.find("]]")), "]]}") << "one part a round";
        std::string out(size + 1, '\0');
        const sheets::Inflated inflated = tools::zlib_inflate(std::string_view(workbook).substr(offset, packed), out);
        out.resize(inflated.size);
        give(record(inflated.end == sheets::InflateEnd::finished ? Tag::inflated : Tag::damaged, out));
        fs_give_inflated(0);
        asked.push_back(offset);
        opened = result(fs_open_again());
    }
    EXPECT_TRUE(holds(opened, R"("kind":"workbook","reason":"")")) << opened;
    EXPECT_TRUE(holds(opened, R"("answers":[["WORDSCAL","WORDSCAL"],["words-calc","words-calc"],)")) << opened;
    // The workbook, its relationships, its shared strings, its styles and its sheet, each once.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(std::adjacent_find(asked.begin(), asked.end()), asked.end());
    EXPECT_EQ(asked.size(), 5U);
    EXPECT_LT(asked.size(), sheets::read_zip_directory(workbook).value.size());
}

// Rows pasted while the browser inflates a workbook's parts are read on
// their own, and the workbook then opens under its own names and rows.
TEST(PageCoreTest, PastedRowsLeaveTheWorkbookBeingOpened)
{
    const std::string workbook = fixture("words-calc.xlsx");
    ASSERT_FALSE(workbook.empty());
    const std::string expected = finished_opening(workbook, open("words-calc.xlsx", workbook));
    ASSERT_TRUE(holds(expected, R"("answers":[["WORDSCAL","WORDSCAL"],["words-calc","words-calc"],)")) << expected;

    const std::string opened = open("words-calc.xlsx", workbook);
    ASSERT_TRUE(holds(opened, R"("wanted":)"));
    for (const std::string& pasted : {"gato\tcat\nperro\tdog\n"s, "gato\ncat\n"s}) {
        give(record(paste, pasted));
        EXPECT_FALSE(holds(result(fs_open()), "WORDSCAL"));
    }
    inflate_wanted(workbook, opened);
    const std::string next = result(fs_open_again());
    for (const std::string& pasted : {"gato\tcat\n"s}) {
        give(record(paste, pasted));
        EXPECT_FALSE(holds(result(fs_open()), "WORDSCAL"));
    }
    EXPECT_EQ(finished_opening(workbook, next), expected);
}

// A sheet chosen opens under its own names, and the one read is told.
TEST(PageCoreTest, ASheetChosenOfAWorkbook)
{
    const std::string workbook = fixture("words-calc.xlsx");
    ASSERT_FALSE(workbook.empty());
    const std::string first = finished_opening(workbook, open("words-calc.xlsx", workbook));
    EXPECT_TRUE(holds(first, R"("sheets":["Words","Verbs",)")) << first;
    EXPECT_TRUE(holds(first, R"("sheet":0,)")) << first;
    const std::string verbs =
        finished_opening(workbook, open("words-calc.xlsx", workbook, record(Tag::sheet, "Verbs")));
    EXPECT_TRUE(holds(verbs, R"("sheet":1,)")) << verbs;
    EXPECT_TRUE(holds(verbs, R"("answers":[["VERBS","VERBS"],["Verbs","Verbs"],["ser","ser"],)")) << verbs;
    const std::string missing =
        finished_opening(workbook, open("words-calc.xlsx", workbook, record(Tag::sheet, "Nouns")));
    EXPECT_TRUE(holds(missing, R"("reason":"the workbook has no sheet Nouns; its sheets: Words, Verbs,)")) << missing;
    EXPECT_FALSE(holds(missing, "\"answers\"")) << missing;
}

// Every sheet made into files, each its own list named after it, the empty
// ones skipped; a sheet with problems makes nothing of any.
TEST(PageCoreTest, EverySheetOfAWorkbook)
{
    const struct {
        std::string workbook;
        std::string extra;
        std::vector<std::string> parts;
        std::vector<std::string> files;
    } cases[] = {
        {"units-openpyxl.xlsx",
         "",
         {R"({"kind":"every_sheet","reason":"","problems":"",)",
          R"("summary":"3 sheets: Unit 1, 3 pairs, UNIT1.83P; Unit 2, 2 pairs, UNIT2.83P; Colours, 2 pairs, COLOURS.83P.")",
          R"("skipped":"The empty sheet Notes is skipped.")"},
         {"UNIT1.83P", "UNIT2.83P", "COLOURS.83P"}},
        {"units-openpyxl.xlsx",
         record(columns, "Word,Gloss"),
         {R"("reason":"3 of 3 sheets have problems; open a sheet alone under Sheet to fix it in the form")",
          R"("problems":"units.xlsx: sheet Unit 1\nunits.xlsx: no column is headed)", R"("files":[])"},
         {}},
    };
    for (const auto& c : cases) {
        const std::string workbook = fixture(c.workbook);
        ASSERT_FALSE(workbook.empty());
        const std::string every =
            finished_opening(workbook, open("units.xlsx", workbook, record(every_sheet, "") + c.extra));
        for (const std::string& part : c.parts) {
            EXPECT_TRUE(holds(every, part)) << every << "\nlacks " << part;
        }
        for (std::size_t at = 0; at < c.files.size(); ++at) {
            EXPECT_TRUE(holds(every, R"({"name":")" + c.files[at] + "\"")) << every;
            EXPECT_EQ(result(fs_sheet_output(static_cast<int>(at))).substr(0, 8), "**TI83**");
        }
        EXPECT_EQ(result(fs_sheet_output(static_cast<int>(c.files.size()))), "");
    }
    // Each file is the one its sheet makes when chosen alone, as folioscriber-make --sheet reads it.
    const std::string workbook = fixture("units-openpyxl.xlsx");
    finished_opening(workbook, open("units.xlsx", workbook, record(every_sheet, "")));
    for (const auto& [at, chosen] : {std::pair{0, "Unit 1"}, std::pair{1, "Unit 2"}, std::pair{2, "Colours"}}) {
        form::OpeningOptions options;
        options.sheet = chosen;
        form::FileOpening alone = form::open_file(workbook, "units.xlsx", options, tools::zlib_inflate);
        const volume::ListVolumes made = volume::imported_volumes(std::move(alone.list), alone.names);
        ASSERT_EQ(made.volumes.size(), 1U) << chosen;
        EXPECT_EQ(result(fs_sheet_output(at)), as_text(made.volumes.front().file)) << chosen;
    }
}

// A list of more problems than the form takes to fix opens nothing into it:
// it is refused with the first and their count, a file or a paste alike.
TEST(PageCoreTest, ListsOfMoreProblemsThanTheFormTakes)
{
    std::string list;
    for (int row = 0; row < 600; ++row) {
        list += "5\u20B9\tx\n";
    }
    const std::string reason =
        R"("reason":"the list has 600 problems, too many to fix in the form (at most 500); the first is at line 1: )"
        "the word \\\"5\u20B9\\\" cannot be typed: \u201C\u20B9\u201D (U+20B9) has no calculator character\"";
    const std::string refused = R"({"kind":"text_list",)" + reason + R"(,"format":"tab"})";
    EXPECT_EQ(open("words.txt", list), refused);
    give(record(paste, list));
    EXPECT_EQ(result(fs_open()), refused);
}

// The balanced JSON array that follows key in json, or "" where there is none.
std::string json_array(const std::string& json, std::string_view key)
{
    const std::size_t start = json.find("\"" + std::string(key) + "\":[");
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t begin = start + key.size() + 3;
    int depth = 0;
    bool quoted = false;
    for (std::size_t at = begin; at < json.size(); ++at) {
        const char c = json[at];
        if (quoted) {
            at += c == '\\' ? 1 : 0;
            quoted = c != '"';
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']' && --depth == 0) {
            return json.substr(begin, at + 1 - begin);
        }
    }
    return {};
}

// A form of this many pairs of many lengths, accented and with commas and
// quotes among them, then the records of more_pairs, closed by END and END;
// its volume name is its program name, as a list's file name makes them.
std::string list_form(int pairs, std::string_view progname, std::string_view more_pairs = {})
{
    std::string form = record(text, progname) + record(text, progname);
    for (int pair = 1; pair <= pairs; ++pair) {
        form += record(text, pair % 3 == 0 ? "s\u00ED, claro " + std::to_string(pair) : "w" + std::to_string(pair));
        form += record(
            text, pair % 4 == 0 ? "\"the\" \u00E9t\u00E9 " + std::to_string(pair) : std::string(1 + pair % 16, 'd'));
    }
    return form + std::string(more_pairs) + record(text, "END") + record(text, "END");
}

// The strings of a JSON text in order, each decoded.
std::vector<std::string> json_strings(const std::string& json)
{
    std::vector<std::string> strings;
    for (std::size_t at = json.find('"'); at != std::string::npos; at = json.find('"', at + 1)) {
        std::string decoded;
        for (++at; at < json.size() && json[at] != '"'; ++at) {
            if (json[at] != '\\' || at + 1 == json.size()) {
                decoded += json[at];
            } else if (json[++at] == 'u') {
                decoded += static_cast<char>(std::stoi(json.substr(at + 1, 4), nullptr, 16));
                at += 4;
            } else {
                decoded += json[at] == 'n' ? '\n' : json[at];
            }
        }
        strings.push_back(std::move(decoded));
    }
    return strings;
}

// The form the page sends of a file it opened: each answer as its codes.
std::string form_of_opened(const std::string& opened)
{
    const std::vector<std::string> answers = json_strings(json_array(opened, "answers"));
    std::string form;
    for (std::size_t at = 1; at < answers.size(); at += 2) {
        form += record(codes, answers[at]);
    }
    return form;
}

struct Downloaded {
    std::size_t volumes = 0;
    std::string file_name;
    std::string file;
};

// What Download saves of the form fs_check took: its one volume, or its
// group files' first (these forms make one), with its name.
Downloaded downloaded()
{
    const std::string built = result(fs_build());
    Downloaded saved;
    for (std::size_t at = built.find(R"("name":)"); at != std::string::npos; at = built.find(R"("name":)", at + 1)) {
        ++saved.volumes;
    }
    const bool grouped = saved.volumes > 1;
    const std::string names = grouped ? result(fs_build_groups()) : built;
    const std::size_t name = names.find(grouped ? R"("file":")" : R"("name":")") + 8;
    saved.file_name = names.substr(name, names.find('"', name) - name);
    saved.file = result(grouped ? fs_group_output(0) : fs_output(0));
    return saved;
}

// The list folioscriber-list --csv or --xlsx writes of a volume or group
// file, or the reason it gives.
bytes::Made<form::SavedList> tool_list(const std::string& file_name, const std::string& file)
{
    form::FileOpening opening = form::open_file(file, file_name, {}, tools::zlib_inflate);
    if (!opening.made()) {
        return {.value = {}, .reason = opening.reason};
    }
    return form::saved_list(opening.volumes);
}

// The form's list is the one folioscriber-list writes of what Download saves,
// CSV or workbook, named after the program name; opened again, it is a form
// that saves the same files.
TEST(PageCoreTest, TheFormsListIsTheOneItsFilesMake)
{
    const struct {
        int pairs;
        std::string progname;
        std::size_t volumes;
    } cases[] = {
        {5, "PETS", 1},
        {70, "LONGLIST", 2},
        {200, "VERB150", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progname);
        const std::string form = list_form(c.pairs, c.progname);
        check(form);
        const Downloaded saved = downloaded();
        EXPECT_EQ(saved.volumes, c.volumes);
        const bytes::Made<form::SavedList> expected = tool_list(saved.file_name, saved.file);
        ASSERT_TRUE(expected.made()) << expected.reason;
        // The heading row, then every pair: the end pair of each part is the list's own closing.
        EXPECT_EQ(expected.value.rows.size(), 1 + static_cast<std::size_t>(c.pairs));

        const std::string csv = form::saved_list_csv(expected.value);
        check(form);
        fs_build();
        EXPECT_EQ(result(fs_build_csv()),
                  R"({"name":")" + c.progname + R"(.csv","size":)" + std::to_string(csv.size()) + "}");
        EXPECT_EQ(result(fs_list_output()), csv);
        const std::string workbook = form::saved_list_workbook(expected.value);
        EXPECT_EQ(result(fs_build_workbook()),
                  R"({"name":")" + c.progname + R"(.xlsx","size":)" + std::to_string(workbook.size()) + "}");
        EXPECT_EQ(result(fs_list_output()), workbook);

        // Opened again, either list is the form that saves the same files.
        for (const std::string& opened :
             {open(c.progname + ".csv", csv), finished_opening(workbook, open(c.progname + ".xlsx", workbook))}) {
            const std::string reopened = form_of_opened(opened);
            check(reopened);
            const Downloaded again = downloaded();
            EXPECT_EQ(again.file_name, saved.file_name);
            EXPECT_EQ(again.file, saved.file);
        }
    }
    // A program name that no file is named as it is: the list's name is its volume's.
    check(list_form(2, "CON"));
    const Downloaded saved = downloaded();
    const std::string stem = saved.file_name.substr(0, saved.file_name.size() - 4);
    EXPECT_NE(stem, "CON");
    EXPECT_TRUE(holds(result(fs_build_csv()), R"({"name":")" + stem + R"(.csv",)"));
    EXPECT_TRUE(holds(result(fs_build_workbook()), R"({"name":")" + stem + R"(.xlsx",)"));
}

// Volumes that make no list give folioscriber-list's reason, and no list.
TEST(PageCoreTest, AFormThatMakesNoListSaysWhy)
{
    const std::string cases[] = {
        // A blank that a list's cell would not keep, in the second part.
        list_form(64, "LONGLIST", record(text, " w65") + record(text, "d")),
        // A code that no calculator character stands for, as an opened volume keeps it.
        record(text, "ODD") + record(text, "Odd") + record(codes, "A\xF2") + record(text, "b") + record(text, "END") +
            record(text, "END"),
    };
    for (const std::string& form : cases) {
        check(list_form(3, "GOOD"));
        fs_build();
        ASSERT_TRUE(holds(result(fs_build_csv()), R"("name":"GOOD.csv")"));
        check(form);
        const Downloaded saved = downloaded();
        ASSERT_GE(saved.volumes, 1U);
        const bytes::Made<form::SavedList> expected = tool_list(saved.file_name, saved.file);
        ASSERT_FALSE(expected.made());
        for (const auto build : {fs_build_csv, fs_build_workbook}) {
            EXPECT_EQ(result(build()), R"({"reason":")" + expected.reason + "\"}");
            EXPECT_EQ(result(fs_list_output()), "");
        }
    }
}

// Every export, out of order, out of range and on damaged structures,
// answers without failing, as for an empty form or file.
// The group files a check names, from its answers' lengths alone.
std::string checked_groups(const std::string& report)
{
    const std::size_t at = report.find(R"("groups":)");
    return at == std::string::npos ? std::string() : "{" + report.substr(at);
}

// A long form whose answers are of many lengths, each pair's its own, so
// that a pair counted in another part or a length off by one moves a group's size.
std::string long_form(std::size_t pairs, std::string_view progname)
{
    std::string form = record(text, progname) + record(text, "Long list");
    for (std::size_t pair = 0; pair < pairs; ++pair) {
        form += record(text, std::string(1 + pair % 16, 'w'));
        form +=
            record(text, pair % 5 == 0 ? "caf\u00E9 \u00E0 " + std::to_string(pair) : std::string(16 - pair % 13, 'd'));
    }
    return form + record(text, "END") + record(text, "END");
}

TEST(PageCoreTest, TheGroupsACheckNamesAreTheOnesDownloadSaves)
{
    const struct {
        std::string form;
        std::size_t groups;
    } cases[] = {
        {long_form(63, "LONG"), 1},
        {long_form(3100, "VOCAB"), 2},
        {long_form(9000, "ABCDEFGH"), 3},
    };
    for (const auto& c : cases) {
        const std::string planned = checked_groups(check(c.form));
        EXPECT_TRUE(holds(result(fs_build()), R"({"files":[)"));
        EXPECT_EQ(planned, result(fs_build_groups()));
        EXPECT_EQ(static_cast<std::size_t>(std::count(planned.begin(), planned.end(), '{')), 1 + c.groups) << planned;
    }
    // A key in a definition of the last form, longer, then in one of its first part, shorter: each check names
    // the groups Download saves then.
    for (const auto& [pair, definition] : {std::pair{8321, "sixteen letters!"}, std::pair{3, "d"}}) {
        give(record(text, definition));
        const std::string planned = checked_groups(result(fs_check_field(3, pair)));
        fs_build();
        EXPECT_EQ(planned, result(fs_build_groups()));
    }
}

TEST(PageCoreTest, BadArgumentsAndOrder)
{
    // A form that builds nothing leaves no file of an earlier build to give.
    check(example_form());
    fs_build();
    ASSERT_TRUE(holds(result(fs_build_csv()), R"("name":)"));
    check("");
    const std::string refused = result(fs_build());
    EXPECT_TRUE(holds(refused, R"("reason":)"));
    EXPECT_EQ(result(fs_output(0)), "");
    EXPECT_EQ(result(fs_group_output(0)), "");
    // Nor a list of an earlier build: the list of no volumes is refused as the build was.
    EXPECT_EQ(result(fs_list_output()), "");
    for (const auto build : {fs_build_csv, fs_build_workbook}) {
        EXPECT_EQ(result(build()), refused);
        EXPECT_EQ(result(fs_list_output()), "");
    }
    EXPECT_TRUE(holds(result(fs_check()), R"("count":)"));
    EXPECT_TRUE(holds(result(fs_build()), R"("reason":)"));
    const std::string whole = example_form() + record(problem, "x") + record(9, "unknown tag");
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        const std::string part = whole.substr(0, cut);
        EXPECT_TRUE(holds(check(part), R"("count":)"));
        give(part);
        EXPECT_TRUE(holds(result(fs_open()), R"("kind":)"));
        give(part);
        fs_give_inflated(0);
    }
    // A length past the input's end takes what is there.
    give(
        "\x01\xFF\xFF\xFF\xFF"
        "ABC"s);
    EXPECT_TRUE(holds(result(fs_check()), R"("names":[["",3],)"));
}

// fs_input(n) is room for the next call's input, n bytes of it: room for
// none, or none where n is more than the core takes, leaves no input.
TEST(PageCoreTest, InputIsRoomForTheNextCall)
{
    const std::string empty_form = check("");
    const std::size_t sizes[] = {0, std::numeric_limits<std::size_t>::max(),
                                 static_cast<std::size_t>(std::numeric_limits<int>::min()),
                                 static_cast<std::size_t>(std::numeric_limits<int>::max()), std::size_t{1} << 30U};
    for (const std::size_t size : sizes) {
        SCOPED_TRACE(size);
        give(example_form());
        const std::uint8_t* room = fs_input(size);
        EXPECT_EQ(room == nullptr, size != 0);
        EXPECT_EQ(result(fs_check()), empty_form);
    }
    // Room for a form, written to its last byte, is that form.
    const std::string form = example_form();
    std::memcpy(fs_input(form.size()), form.data(), form.size());
    EXPECT_EQ(result(fs_check()), check(form));
}

// With nothing being opened, reading again reads nothing, as opening an empty input does.
TEST(PageCoreTest, NothingBeingOpenedIsOpenedAgainAsNothing)
{
    give("");
    const std::string nothing = result(fs_open());
    EXPECT_TRUE(holds(nothing, R"("reason":)")) << nothing;
    EXPECT_EQ(result(fs_open_again()), nothing);
    EXPECT_EQ(result(fs_open_again()), nothing);
}

const std::string& units_workbook()
{
    static const std::string workbook = fixture("units-openpyxl.xlsx");
    return workbook;
}

// The core as a call finds it at the start: no form, no files, nothing being
// opened and no sheet's files (a workbook's every sheet read to no files).
void start_afresh()
{
    check("");
    fs_build();
    fs_build_groups();
    finished_opening(units_workbook(),
                     open("units.xlsx", units_workbook(), record(every_sheet, "") + record(columns, "Word,Gloss")));
}

// One round of the workbook being opened: what it wants given, then read again.
std::string inflate_round()
{
    const std::string opened = result(fs_open_again());
    if (holds(opened, R"("wanted":)")) {
        inflate_wanted(units_workbook(), opened);
    }
    return opened + result(fs_open_again());
}

// The calls the page makes, each answering all it read back.
const struct {
    std::string_view name;
    std::string (*call)();
} page_calls[] = {
    {"check", [] { return check(example_form()); }},
    {"check_field",
     [] {
         give(record(text, "CATS"));
         return result(fs_check_field(3, 0));
     }},
    {"build", [] { return result(fs_build()) + result(fs_output(0)); }},
    {"build_groups", [] { return result(fs_build_groups()) + result(fs_group_output(0)); }},
    {"build_list",
     [] {
         return result(fs_build_csv()) + result(fs_list_output()) + result(fs_build_workbook()) +
                result(fs_list_output());
     }},
    {"open", [] { return open("units.xlsx", units_workbook(), record(every_sheet, "")); }},
    {"inflate_round", inflate_round},
    {"open_again", [] { return finished_opening(units_workbook(), result(fs_open_again())); }},
    {"sheet_output", [] { return result(fs_sheet_output(0)) + result(fs_sheet_output(2)); }},
    {"paste",
     [] {
         give(record(paste, "gato\tcat\n"));
         return result(fs_open());
     }},
    {"limits", [] { return result(fs_limits()); }},
    {"add_pair", [] { return result(fs_add_pair(3)); }},
    {"choose_language",
     [] {
         give(record(language, "pt-BR") + record(language, "en-GB"));
         return result(fs_choose_language());
     }},
    {"say",
     [] {
         give(record(message, "pasted_pairs") + record(argument, "count=3"));
         return result(fs_say());
     }},
};

constexpr int bad_numbers[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 1 << 30};

// Every export that takes a number, called with each bad one, each answer
// checked against what the export must answer.
void call_badly()
{
    for (const int index : bad_numbers) {
        SCOPED_TRACE(index);
        // A file's bytes, or none past the end.
        for (const auto output : {fs_output, fs_group_output, fs_sheet_output}) {
            const std::string bytes = result(output(index));
            if (index != 0) {
                EXPECT_EQ(bytes, "");
            } else {
                EXPECT_TRUE(bytes.empty() || bytes.starts_with("**TI83**")) << bytes;
            }
        }
        // Whether a form of so many pairs takes one more; fewer than none are none.
        const std::string added = result(fs_add_pair(index));
        EXPECT_TRUE(added.starts_with(R"({"reason":)")) << added;
        if (index < 0) {
            EXPECT_EQ(added, result(fs_add_pair(0)));
        }
    }
    // A field no form holds is not edited: the report is the form's as it is.
    give(record(text, "EDITED"));
    const std::string unedited = result(fs_check_field(-1, -1));
    EXPECT_TRUE(unedited.starts_with(R"({"count":)")) << unedited;
    std::vector<int> kinds(std::begin(bad_numbers), std::end(bad_numbers));
    kinds.insert(kinds.end(), {2, 3, 4});  // a word, a definition, no kind
    for (const int kind : kinds) {
        for (const int pair : bad_numbers) {
            // Pair 0's word or definition is a field; a name is one whatever the pair.
            const bool field = (kind == 0 || kind == 1) || ((kind == 2 || kind == 3) && pair == 0);
            if (!field) {
                EXPECT_EQ(result(fs_check_field(kind, pair)), unedited) << kind << ", " << pair;
            }
        }
    }
    // A part no reading wants is let go.
    give(record(inflated, "ignored"));
    for (const int index : bad_numbers) {
        if (index != 0) {
            fs_give_inflated(index);
        }
    }
    for (const std::size_t size : {std::numeric_limits<std::size_t>::max(), std::size_t{1} << 30U}) {
        EXPECT_EQ(fs_input(size), nullptr);
    }
    // Tags of no language speak English; a message that is none of the page's says nothing.
    give(record(language, "\xFF") + record(language, "") + record(text, "fr") + record(language, "x-fr"));
    EXPECT_TRUE(result(fs_choose_language()).starts_with(R"({"language":"en","words":{)"));
    give(record(message, "no_such_message") + record(argument, "count=1"));
    EXPECT_EQ(result(fs_say()), R"({"text":""})");
    give(record(message, "unknown_option") + record(argument, "option=-x"));
    EXPECT_EQ(result(fs_say()), R"({"text":""})");
    // An argument without its = is none, and one before the message is not its;
    // after it, every argument counts, however many come first.
    std::string arguments = record(argument, "pair") + record(argument, "pair=1") + record(message, "pair_removed");
    for (int at = 0; at < 8; ++at) {
        arguments += record(argument, "x" + std::to_string(at) + "=y");
    }
    give(arguments + record(argument, "="));
    EXPECT_EQ(result(fs_say()), R"({"text":"Pair {pair} removed."})");
    give(arguments + record(argument, "pair=99999999999999999999"));
    EXPECT_EQ(result(fs_say()), R"({"text":"Pair 99999999999999999999 removed."})");
    give(record(message, "pair_removed") + record(argument, "pair=99999999999999999999"));
    EXPECT_EQ(result(fs_say()), R"({"text":"Pair 99999999999999999999 removed."})");
    // The list last made, whatever came between, or none.
    const std::string list = result(fs_list_output());
    EXPECT_TRUE(list.empty() || list.starts_with("Word,Definition\r\n") || list.starts_with("PK\x03\x04")) << list;
}

// The page's calls in many orders, each order once alone and once with every
// export called badly before and after each call: the calls answer the same.
TEST(PageCoreTest, BadCallsChangeNothing)
{
    ASSERT_FALSE(units_workbook().empty());
    const std::size_t calls = std::size(page_calls);
    for (std::size_t order = 0; order < 2 * calls; ++order) {
        std::vector<std::size_t> sequence(calls);
        for (std::size_t at = 0; at < calls; ++at) {
            const std::size_t rotated = (at + order) % calls;
            sequence[at] = order < calls ? rotated : calls - 1 - rotated;
        }
        std::vector<std::string> alone;
        alone.reserve(calls);
        start_afresh();
        for (const std::size_t call : sequence) {
            alone.push_back(page_calls[call].call());
        }
        start_afresh();
        call_badly();
        for (std::size_t at = 0; at < calls; ++at) {
            SCOPED_TRACE(std::string(page_calls[sequence[at]].name) + " in order " + std::to_string(order));
            EXPECT_EQ(page_calls[sequence[at]].call(), alone[at]);
            call_badly();
        }
    }
}

// Chooses the language of these tags, and English again once the test ends.
class Speaking {
public:
    Speaking(const Speaking&) = delete;
    Speaking& operator=(const Speaking&) = delete;
    explicit Speaking(const std::vector<std::string>& tags)
    {
        std::string input;
        for (const std::string& tag : tags) {
            input += record(language, tag);
        }
        give(input);
        chosen_ = result(fs_choose_language());
    }
    ~Speaking()
    {
        give("");
        fs_choose_language();
    }
    const std::string& chosen() const { return chosen_; }

private:
    std::string chosen_;
};

std::string said(std::string_view identifier, const std::vector<std::string>& arguments)
{
    std::string input = record(message, identifier);
    for (const std::string& named : arguments) {
        input += record(argument, named);
    }
    give(input);
    return result(fs_say());
}

// A form that the core's report says something of in words: a word written in its plain form.
std::string written_form()
{
    std::string form;
    for (const char* answer : {"ANIMALS", "Pets", "Stra\u00DFe", "x", "END", "END"}) {
        form += record(text, answer);
    }
    return form;
}

// The page speaks the first language wanted that has a catalogue: its words,
// what it says with a count in that language's plural, and what the core
// says of the form, all as the catalogue says them in that language.
TEST(PageCoreTest, ThePageSpeaksTheLanguageChosen)
{
    const std::string english_words = Speaking(std::vector<std::string>{}).chosen();
    const std::string english_check = check(written_form());
    for (const std::string_view language : messages::languages()) {
        SCOPED_TRACE(language);
        const Speaking speaking({"pt-BR", std::string(language) + "-CA", "en"});
        EXPECT_TRUE(speaking.chosen().starts_with(R"({"language":")" + std::string(language) + R"(","words":{)"))
            << speaking.chosen();
        messages::choose_language(std::vector<std::string>{std::string(language)});
        for (const std::size_t count : {0, 1, 2, 5}) {
            const std::string expected = messages::say(messages::Message::pasted_pairs, {{"count", count}});
            EXPECT_EQ(said("pasted_pairs", {"count=" + std::to_string(count)}), R"({"text":")" + expected + R"("})");
        }
        EXPECT_TRUE(
            holds(speaking.chosen(), R"("download_button":")" + messages::say(messages::Message::download_button)))
            << speaking.chosen();
        const std::string checked = check(written_form());
        if (language == "en") {
            EXPECT_EQ(speaking.chosen(), english_words);
            EXPECT_EQ(checked, english_check);
        } else {
            EXPECT_NE(speaking.chosen().substr(speaking.chosen().find("\"words\":")),
                      english_words.substr(english_words.find("\"words\":")));
            EXPECT_NE(checked, english_check);
        }
    }
    EXPECT_EQ(check(written_form()), english_check);
}

std::set<std::string> page_identifiers()
{
    std::set<std::string> page;
    const std::string catalogue = source("messages/catalogue/page.inc");
    for (const std::string_view kind : {"\nMESSAGE(", "\nPLURAL("}) {
        for (std::size_t at = catalogue.find(kind); at != std::string::npos; at = catalogue.find(kind, at + 1)) {
            const std::size_t begin = at + kind.size();
            page.insert(catalogue.substr(begin, catalogue.find(',', begin) - begin));
        }
    }
    return page;
}

std::string english_of(const std::string& identifier)
{
    for (const messages::English& entry : messages::english_entries()) {
        if (entry.context == identifier) {
            return std::string(entry.one);
        }
    }
    return "(none)";
}

// Every word index.html shows before the core is ready is its entry's
// English; every entry the script says is one of the page's, and every entry
// of the page is shown somewhere.
TEST(PageCoreTest, ThePagesWordsAreTheCatalogues)
{
    const std::set<std::string> page = page_identifiers();
    ASSERT_GT(page.size(), 100U);
    const std::string html = source("web/index.html");
    std::set<std::string> used;
    for (const std::string_view attribute : {"data-words=\"", "data-words-placeholder=\""}) {
        for (std::size_t at = html.find(attribute); at != std::string::npos; at = html.find(attribute, at + 1)) {
            const std::size_t begin = at + attribute.size();
            const std::string identifier = html.substr(begin, html.find('"', begin) - begin);
            used.insert(identifier);
            const std::size_t tag = html.rfind('<', at);
            std::string shown;
            if (attribute == "data-words=\"") {
                const std::size_t text = html.find('>', at) + 1;
                shown = html.substr(text, html.find('<', text) - text);
            } else {
                const std::size_t placeholder = html.find("placeholder=\"", tag) + std::strlen("placeholder=\"");
                shown = html.substr(placeholder, html.find('"', placeholder) - placeholder);
            }
            EXPECT_EQ(shown, english_of(identifier)) << identifier;
        }
    }
    std::string script;
    for (const char* file : {"bridge", "words", "form", "keeping", "editing", "files", "start"}) {
        script += source("web/page/" + std::string(file) + ".js");
    }
    // Each call's first argument: an identifier quoted, or a choice of them (after ? and :).
    for (std::size_t at = script.find("sentence("); at != std::string::npos; at = script.find("sentence(", at + 1)) {
        const std::size_t begin = at + std::strlen("sentence(");
        std::size_t end = begin;
        for (int depth = 0; end < script.size() && (depth > 0 || (script[end] != ',' && script[end] != ')')); ++end) {
            depth += script[end] == '(' ? 1 : script[end] == ')' ? -1 : 0;
        }
        const std::string first = script.substr(begin, end - begin);
        for (std::size_t quote = first.find('"'); quote != std::string::npos;) {
            const std::size_t close = first.find('"', quote + 1);
            const std::size_t before = quote == 0 ? std::string::npos : first.find_last_not_of(' ', quote - 1);
            if (before == std::string::npos || first[before] == '?' || first[before] == ':') {
                const std::string identifier = first.substr(quote + 1, close - quote - 1);
                EXPECT_TRUE(page.contains(identifier)) << identifier;
                used.insert(identifier);
            }
            quote = first.find('"', close + 1);
        }
    }
    for (const std::string& identifier : page) {
        EXPECT_TRUE(used.contains(identifier)) << identifier << " is never shown";
    }
}

}  // namespace
