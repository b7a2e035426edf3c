// The one way into every file: what a file is by its name and its bytes, and
// what the opening gives of each kind; the problem lines of a list.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "example_volume.h"
#include "form/every_sheet.h"
#include "form/file_opening.h"
#include "form/form_files.h"
#include "sheets/spreadsheet.h"
#include "tools/zlib_inflate.h"
#include "volume/group_file.h"
#include "volume/list_volumes.h"
#include "volume/program_file.h"
#include "volume/volume_reader.h"
#include "zip_maker.h"

namespace answers {
// GoogleTest looks for PrintTo in the namespace of the type it prints, so these stand in answers
// and ahead of the comparisons that need them to show a row or problem readably.
void PrintTo(const ListRow& row, std::ostream* out);
void PrintTo(const ListProblem& problem, std::ostream* out);
}  // namespace answers

namespace {

using namespace std::string_literals;

std::string as_text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Takes the name first and the bytes second, the other way round from open_file. Both are string
// views, so a swap would still compile. The inflate function is passed in as an argument, which
// the opening needs for compressed parts of a workbook.
form::FileOpening opened(std::string_view file_name, std::string_view bytes, const form::OpeningOptions& options = {})
{
    return form::open_file(bytes, file_name, options, tools::zlib_inflate);
}

TEST(FileOpeningTest, KindByNameAndFirstBytes)
{
    const std::string package = "a flash-card package, not text: export its notes as plain text";
    const std::string older_excel =
        "an older Excel workbook (.xls) or one with a password: save it as .xlsx without a password, or as CSV";
    const std::string neither = sheets::not_a_spreadsheet_message();
    // Two small zip files that differ in their one member. For a zip that can be read, the member
    // decides between workbook and not_a_list: with notes.txt inside, even the name words.ods does
    // not make it a workbook.
    MemberMade workbook;
    workbook.name = "xl/workbook.xml";
    workbook.bytes = "<workbook/>";
    MemberMade notes;
    notes.name = "notes.txt";
    notes.bytes = "CAT,FELINE";
    // The signature shared by old .xls files and by .xlsx files with a password, so it outweighs
    // an .xlsx in the name.
    const std::string compound_document = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    const std::string volume = as_text(example_file());
    // The rows also fix which sign wins. The .apkg extension beats the contents, even those of a
    // workbook; the zip signature beats .csv, but the letters PK alone are plain text. A volume's
    // extension or signature settles the kind even where the file cannot be read, so an empty
    // ANIMALS.83P is a volume with a reason and not an empty text list.
    const struct {
        std::string file_name;
        std::string bytes;
        form::FileKind kind;
        std::string reason;  // "-": any reason but none
    } cases[] = {
        // Workbooks, and files too damaged to tell, are the workbook reader's to read or refuse.
        {"words.xlsx", "PK\x03\x04\x14", form::FileKind::workbook, "-"},
        {"words.ODS", "", form::FileKind::workbook, "-"},
        {"words.csv", "PK\x03\x04", form::FileKind::workbook, "-"},
        {"words.csv", zip_made({workbook}), form::FileKind::workbook, "-"},
        {"", zip_made({workbook}), form::FileKind::workbook, "-"},
        {"deck.apkg", "x", form::FileKind::not_a_list, package},
        {"deck.apkg", zip_made({workbook}), form::FileKind::not_a_list, package},
        {"words.zip", zip_made({notes}), form::FileKind::not_a_list, neither},
        {"words.ods", zip_made({notes}), form::FileKind::not_a_list, neither},
        {"words.xls", compound_document + std::string(8, '\0'), form::FileKind::not_a_list, older_excel},
        {"words.xlsx", compound_document, form::FileKind::not_a_list, older_excel},
        // Volumes by their name or their first bytes, read as volumes, or told why they are not.
        {"ANIMALS.83P", "", form::FileKind::volume, "-"},
        {"GROUP.83g", "", form::FileKind::volume, "-"},
        {"animals.txt", "**TI83**\x1A\x0A", form::FileKind::volume, "-"},
        {"animals.txt", volume, form::FileKind::volume, ""},
        {"", volume, form::FileKind::volume, ""},
        // Any other file is text.
        {"words.csv", "PK,zip\n", form::FileKind::text_list, ""},
        {"words.txt", "CAT\tFELINE\n", form::FileKind::text_list, ""},
        {"words.dat", "CAT\tFELINE\n", form::FileKind::text_list, ""},
        {"", "CAT\tFELINE\n", form::FileKind::text_list, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file_name + " " + testing::PrintToString(c.bytes.substr(0, 12)));
        const form::FileOpening opening = opened(c.file_name, c.bytes);
        EXPECT_EQ(opening.kind, c.kind);
        // The wording for a damaged file is left to its reader; the row asks just that some reason
        // is given.
        if (c.reason == "-") {
            EXPECT_NE(opening.reason, "");
        } else {
            EXPECT_EQ(opening.reason, c.reason);
        }
    }
}

TEST(FileOpeningTest, VolumesAndGroups)
{
    const std::vector<std::uint8_t> file = example_file();
    const form::FileOpening one = opened("ANIMALS.83P", as_text(file));
    ASSERT_EQ(one.kind, form::FileKind::volume);
    ASSERT_EQ(one.volumes.size(), 1U);
    EXPECT_EQ(one.volumes[0], volume::read_volume_file(file).value);

    // A group of a list's parts opens as that list; of other volumes, as
    // those volumes, but not where only a whole list opens.
    std::string rows;
    // A volume holds 62 pairs, so 70 rows make a list of two parts, which go into one group.
    for (int row = 1; row <= 70; ++row) {
        rows += "w" + std::to_string(row) + "\td\n";
    }
    const std::vector<volume::GroupFile> groups = volume::volume_groups(volume::list_volumes(
        rows, answers::ListFormat::tab, volume::list_names("ANIMALS.txt", std::nullopt, std::nullopt)));
    ASSERT_EQ(groups.size(), 1U);
    const form::FileOpening two = opened("ANIMALS.83G", as_text(groups[0].file));
    EXPECT_EQ(two.kind, form::FileKind::group);
    EXPECT_EQ(two.reason, "");
    EXPECT_EQ(two.volumes.size(), 2U);
    EXPECT_EQ(two.names.progname, "ANIMALS");
    // The same volume twice makes a group that is no list, as the volume name Pets has no part
    // number. By default it opens as two equal volumes. With whole_lists_only it is refused and no
    // volume is kept, though its kind is still group.
    const std::string twice = as_text(volume::group_files({file, file}).front().file);
    const form::FileOpening listed = opened("TWICE.83G", twice);
    EXPECT_EQ(listed.kind, form::FileKind::group);
    EXPECT_EQ(listed.reason, "");
    EXPECT_EQ(listed.volumes, (std::vector<volume::Volume>{one.volumes[0], one.volumes[0]}));
    form::OpeningOptions whole_only;
    whole_only.whole_lists_only = true;
    const form::FileOpening same = opened("TWICE.83G", twice, whole_only);
    EXPECT_EQ(same.kind, form::FileKind::group);
    EXPECT_TRUE(same.volumes.empty());
    EXPECT_EQ(same.reason,
              "volume 1 of the group (ANIMALS): its volume name \"Pets\" has no part number, such as "
              "(1/3), as a long list's parts have");

    // A damaged volume says why as a volume file, not as a volume of a group.
    std::vector<std::uint8_t> damaged = file;
    // One wrong byte in the type field. The extension still makes the kind volume, and the reason
    // has to be word for word that of read_volume_file, with no mention of a group.
    damaged[bytes::file_layout::type_field.at] = 0;
    const form::FileOpening refused = opened("ANIMALS.83P", as_text(damaged));
    EXPECT_EQ(refused.kind, form::FileKind::volume);
    EXPECT_EQ(refused.reason, volume::read_volume_file(damaged).reason);
    EXPECT_TRUE(refused.volumes.empty());
}

TEST(FileOpeningTest, AnswerListsOnlyWhereTaken)
{
    // The second set takes answer lists too but also names a separator. That says the text is a
    // table, so the same three lines open as a text list.
    form::OpeningOptions answers;
    answers.answer_lists = true;
    form::OpeningOptions separated = answers;
    separated.reading.separator = " = ";
    // Where answer lists are taken, a .txt file is one if its lines do not look like rows. The
    // single comma in "Pets, mine" or a single colon is not enough to make rows. A tab, a
    // separator on each line with text, a #separator line or a UTF-16 byte order mark does make it
    // a text list. The extension counts in either case of letters, and .csv is never an answer
    // list here.
    const struct {
        std::string file_name;
        std::string bytes;
        // The row with {} binds this to a temporary, which lives as long as the table because the
        // table is initialized with braces.
        const form::OpeningOptions& options;
        form::FileKind kind;
    } cases[] = {
        {"animals.txt", "ANIMALS\nPets\nCAT\nFELINE\nEND\nEND\n", answers, form::FileKind::answer_list},
        {"animals.TXT", "ANIMALS\nPets, mine\nCAT\n", answers, form::FileKind::answer_list},
        {"animals.txt", "ANIMALS\nPets\nCAT\n", {}, form::FileKind::text_list},
        {"animals.txt", "ANIMALS\nPets\nCAT\n", separated, form::FileKind::text_list},
        {"animals.txt", "CAT\tFELINE\n", answers, form::FileKind::text_list},
        {"animals.txt", "CAT,FELINE\n\nDOG,CANINE\n", answers, form::FileKind::text_list},
        {"animals.txt", "#separator:comma\nCAT,FELINE\n", answers, form::FileKind::text_list},
        {"animals.txt", "CAT = FELINE\nDOG = CANINE\n", answers, form::FileKind::text_list},
        {"animals.txt", "ANIMALS\nPets: mine\nCAT\n", answers, form::FileKind::answer_list},
        {"animals.txt",
         "\xFF\xFE"
         "C\0A\0T\0"s,
         answers, form::FileKind::text_list},
        {"animals.csv", "ANIMALS\nPets\n", answers, form::FileKind::text_list},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(opened(c.file_name, c.bytes, c.options).kind, c.kind);
    }
}

// A text list is read as its name says, named after its file, and its rows
// are kept where it has no problems, or where every row is to be shown.
TEST(FileOpeningTest, TextListsAndTheirRows)
{
    // Folder and extension are dropped from the name. The volume name keeps its blank and small
    // letters, while the program name is put in capitals without the blank and cut at eight
    // characters, from SPANISHWORDS to SPANISHW.
    const form::FileOpening good = opened("dir/Spanish words.csv", "gato,cat\n\"perro\",dog\n");
    EXPECT_EQ(good.kind, form::FileKind::text_list);
    EXPECT_EQ(good.list.rows, (std::vector<answers::ListRow>{{1, "gato", "cat"}, {2, "perro", "dog"}}));
    EXPECT_EQ(good.names.progname, "SPANISHW");
    EXPECT_EQ(good.names.volname, "Spanish words");

    const std::string bad = "gato\tcat\n\xE2\x82\xB9\tx\nperro\tdog\n";
    const form::FileOpening checked = opened("words.txt", bad);
    // By default one problem leaves no rows at all, the two good ones included. With every_row
    // those two come back beside the refused one, and the problems must be the same both ways.
    EXPECT_TRUE(checked.list.rows.empty());
    EXPECT_EQ(checked.list.problems.size(), 1U);
    form::OpeningOptions every_row;
    every_row.rows_of_a_list_with_problems = true;
    const form::FileOpening shown = opened("words.txt", bad, every_row);
    EXPECT_EQ(shown.list.rows.size(), 2U);
    EXPECT_EQ(shown.list.refused.size(), 1U);
    EXPECT_EQ(shown.list.problems, checked.list.problems);

    form::OpeningOptions named;
    named.progname = "OTHER";
    named.volname = "Other words";
    const form::FileOpening given = opened("words.txt", "a\tb\n", named);
    EXPECT_EQ(given.names.progname, "OTHER");
    EXPECT_EQ(given.names.volname, "Other words");
}

// A one-sheet .ods workbook whose rows are these pairs.
std::string workbook_of(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    // The text goes into the XML as it is, so a caller has to write an ampersand as an entity.
    // Pair n becomes row n of the sheet, which is the number that problem lines give.
    std::string rows;
    for (const auto& [word, definition] : pairs) {
        rows += "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>" + word +
                "</text:p></table:table-cell><table:table-cell office:value-type=\"string\"><text:p>" + definition +
                "</text:p></table:table-cell></table:table-row>";
    }
    return ods_of_tables("<table:table table:name=\"Words\">" + rows + "</table:table>");
}

// A front end that opens a list's rows into a form takes no list of more
// problems than a person fixes there: it is refused with the first of them
// and their count, a text list (checked without its rows) and a workbook
// alike. A front end that writes files is told a list's problems as before.
TEST(FileOpeningTest, NoMoreProblemsThanAFormTakesToFix)
{
    form::OpeningOptions into_form;
    into_form.rows_of_a_list_with_problems = true;
    // Taken from the code under test, while the reason below spells out 500 and 501, so a new
    // limit has to be written there as well.
    const std::size_t most = answers::most_problems_to_fix;
    const auto pairs = [](std::size_t bad) {
        std::vector<std::pair<std::string, std::string>> made{{"gato", "cat"}};
        made.insert(made.end(), bad, {"5\u20B9", "euro"});
        return made;
    };
    const auto text_list = [](const std::vector<std::pair<std::string, std::string>>& rows) {
        std::string text;
        for (const auto& [word, definition] : rows) {
            text += word + "\t" + definition + "\n";
        }
        return text;
    };
    const std::string reason =
        "the list has 501 problems, too many to fix in the form (at most 500); the first is at line 2: the word "
        "\"5\u20B9\" cannot be typed: \u201C\u20B9\u201D (U+20B9) has no calculator character";
    // Rows, refused rows and problems are limited separately. Of 501 refused rows 500 are kept as
    // text, while the list of problems stops much earlier and the rest are counted. The last case
    // has no reason although it has 501 problems, because its caller gets the problems themselves.
    const struct {
        const char* label;
        std::string file_name;
        std::string bytes;
        form::OpeningOptions options;
        std::string reason;
        std::optional<std::size_t> rows;  // kept to open into the form (a sheet's are read whole)
        std::size_t refused;              // kept as text to be fixed there
    } cases[] = {
        {"a text list as many as a form takes", "words.txt", text_list(pairs(most)), into_form, "", 1, most},
        {"a text list of one more", "words.txt", text_list(pairs(most + 1)), into_form, reason, 0, most},
        {"a workbook as many as a form takes", "words.ods", workbook_of(pairs(most)), into_form, "", 1, most},
        {"a workbook of one more", "words.ods", workbook_of(pairs(most + 1)), into_form, reason, std::nullopt, most},
        {"a text list read to write files", "words.txt", text_list(pairs(most + 1)), {}, "", 0, most},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const form::FileOpening opening = opened(c.file_name, c.bytes, c.options);
        EXPECT_EQ(opening.reason, c.reason);
        if (c.rows) {
            EXPECT_EQ(opening.list.rows.size(), *c.rows);
        }
        EXPECT_EQ(opening.list.refused.size(), c.refused);
        EXPECT_EQ(opening.list.problems.size(), answers::most_problems_told);
        EXPECT_EQ(opening.names.progname, "WORDS");
    }
    // Files written from such a list tell its problems as ever: the first hundred and how many more.
    const form::FileOpening written = opened("words.txt", text_list(pairs(most + 1)));
    const std::string lines = form::problem_lines("words.txt", answers::most_problems_told, written.list.problems,
                                                  written.list.untold_problems);
    EXPECT_TRUE(lines.starts_with("words.txt:2: the word \"5\u20B9\" cannot be typed: ")) << lines;
    EXPECT_TRUE(
        lines.ends_with("words.txt:101: the word \"5\u20B9\" cannot be typed: \u201C\u20B9\u201D (U+20B9) has no "
                        "calculator character\nwords.txt: and 401 more problems\n"))
        << lines;
}

TEST(FileOpeningTest, PastedRowsFormat)
{
    // A tab marks rows even in a single line. With commas or semicolons there must be at least two
    // lines, and each line that is not blank needs a separator, so "gato,cat" followed by "perro"
    // is no table. Lines that differ in their separator still count as CSV.
    const struct {
        std::string text;
        std::optional<answers::ListFormat> format;
    } cases[] = {
        {"gato\tcat", answers::ListFormat::tab},
        {"gato,cat\nperro;dog\n", answers::ListFormat::csv},
        {"gato,cat\r\n\r\nperro,dog", answers::ListFormat::csv},
        {"gato,cat\n", std::nullopt},  // one line is a cell's own text
        {"gato,cat\nperro\n", std::nullopt},
        {"gato\ncat\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(form::pasted_format(c.text), c.format) << testing::PrintToString(c.text);
    }
}

// Lines of no format pasted: each two a word and its definition, at their lines.
TEST(FileOpeningTest, PastedLinesAsPairs)
{
    const struct {
        std::string text;
        std::vector<answers::ListRow> rows;
    } cases[] = {
        {"gato\ncat\n", {{1, "gato", "cat"}}},
        {"gato\r\ncat\rperro", {{1, "gato", "cat"}, {3, "perro", ""}}},
        {"gato\n\nperro\ndog\n\n", {{1, "gato", ""}, {3, "perro", "dog"}, {5, "", ""}}},
        {"gato\r\n\r\n", {{1, "gato", ""}}},
        {"gato\n", {}},  // one line is its field's own text
        {"gato", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(form::pasted_line_rows(c.text), c.rows) << testing::PrintToString(c.text);
    }
}

// A list opens into the form in its rows' order, the refused ones as their
// text with their own problems, under its names, closed by END and END.
TEST(FileOpeningTest, ListsIntoTheForm)
{
    form::OpeningOptions every_row;
    every_row.rows_of_a_list_with_problems = true;
    // Row 2 has no definition and row 3 has a character that the calculator lacks. The opening is
    // not const, since its list is moved out below; the names are a separate member and can still
    // be read.
    form::FileOpening opening = opened("x.csv", "gato,cat\nperro\n5\xE2\x82\xB9,euro\nave,bird\n", every_row);
    // Set by hand, to see it arrive in the second of the name problems, the place of the volume
    // name.
    opening.names.volname_problem = "no volume name";
    const form::ListForm form = form::form_of_list(std::move(opening.list), opening.names);
    EXPECT_EQ(form.form.answers, (std::vector<std::string>{"X", "x", "gato", "cat", "perro", "", "5\xE2\x82\xB9",
                                                           "euro", "ave", "bird", "END", "END"}));
    // Pairs are counted from 0 without the names, so perro is pair 1 and the row with the rupee
    // sign is pair 2.
    EXPECT_EQ(form.refused_pairs, (std::vector<int>{1, 2}));
    // A problem of the whole row is kept by pair, one of a single cell by answer, so pair 2 has no
    // text here. Its word is answer 2 + 2 * 2 = 6, counting the two names, and its problem is
    // looked up at that index below.
    EXPECT_EQ(form.form.row_problems, (std::vector<std::string>{"", "the row \"perro\" has no definition", ""}));
    EXPECT_EQ(form.form.name_problems, (std::vector<std::string>{"", "no volume name"}));
    EXPECT_NE(form.form.typing_problems[6], "");
    EXPECT_EQ(form::form_of_volume(volume::read_volume_file(example_file()).value).answers,
              (std::vector<std::string>{"ANIMALS", "Pets", "CAT", "FELINE", "DOG", "CANINE", "END", "END"}));
}

TEST(FileOpeningTest, ListFormatByItsExtension)
{
    // The ending .csv gives CSV, in small letters or capitals. A dot in a folder's name does not
    // count, nor does a name of csv without a dot, and the other names here are read as
    // tab-separated.
    EXPECT_EQ(form::list_format("words.csv"), answers::ListFormat::csv);
    EXPECT_EQ(form::list_format("dir.txt/WORDS.CSV"), answers::ListFormat::csv);
    EXPECT_EQ(form::list_format("words.txt"), answers::ListFormat::tab);
    EXPECT_EQ(form::list_format("words.tsv"), answers::ListFormat::tab);
    EXPECT_EQ(form::list_format("csv"), answers::ListFormat::tab);
    EXPECT_EQ(form::list_format(""), answers::ListFormat::tab);
}

TEST(FileOpeningTest, ProblemLines)
{
    const std::vector<answers::ListProblem> problems = {{0, "the list is empty"}, {3, "the row has no definition"}};
    // The closing line adds the problems left out here to those that were never listed. Of two
    // problems with one told and 50 untold it says 1 + 50 = 51; with none told and 2 untold it
    // says 4. Without a file name the line is named in words, as pasted rows have no file to point
    // to.
    const struct {
        std::string file;
        std::size_t untold;
        std::size_t most_told;
        std::string lines;
    } cases[] = {
        {"words.csv", 0, answers::most_problems_told,
         "words.csv: the list is empty\nwords.csv:3: the row has no definition\n"},
        {"words.csv", 1, answers::most_problems_told,
         "words.csv: the list is empty\nwords.csv:3: the row has no definition\nwords.csv: and 1 more problem\n"},
        {"words.csv", 50, 1, "words.csv: the list is empty\nwords.csv: and 51 more problems\n"},
        {"", 0, answers::most_problems_told, "the list is empty\nline 3: the row has no definition\n"},
        {"", 2, 0, "and 4 more problems\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(form::problem_lines(c.file, c.most_told, problems, c.untold), c.lines);
    }
    EXPECT_EQ(form::problem_lines("words.csv", answers::most_problems_told, {}, 0), "");
    EXPECT_EQ(form::note_lines("words.csv", {"read as Windows-1252", "x"}),
              "words.csv: read as Windows-1252\nwords.csv: x\n");
}

// Each row's problem line quotes the cell it is about as the checks read it
// (an HTML field as it shows, typography in its plain form), on its one line
// whatever the cell holds, cut after 24 code points, and counts a cell's
// length in the calculator's characters.
// What every sheet makes, the sheets skipped and why nothing is made, each
// sheet by its name and each count in its form.
TEST(FileOpeningTest, EverySheetToldSheetBySheet)
{
    // Fills in just the file name and the pair count, which are what the summary quotes of a
    // volume.
    const auto made_of = [](std::vector<std::pair<std::string, std::size_t>> files) {
        volume::ListVolumes made;
        for (auto& [name, pairs] : files) {
            made.volumes.push_back({.file_name = name, .progname = {}, .volname = {}, .pairs = pairs, .file = {}});
        }
        return made;
    };
    form::EverySheet every;
    every.sheets = {"Unit 1", "Notes", "Verbs", "Spare", "Blank"};
    // Each list finds its name through its index into every.sheets. An empty sheet stands between
    // the two with pairs, so the note has to gather names that are not side by side.
    every.lists = {
        {.sheet = 0, .empty = false, .problems = {}, .made = made_of({{"UNIT1.83P", 1}}), .names = {}},
        {.sheet = 1, .empty = true, .problems = {}, .made = {}, .names = {}},
        {.sheet = 2,
         .empty = false,
         .problems = {},
         .made = made_of({{"VERBS1.83P", 62}, {"VERBS2.83P", 3}}),
         .names = {}},
        {.sheet = 3, .empty = true, .problems = {}, .made = {}, .names = {}},
        {.sheet = 4, .empty = true, .problems = {}, .made = {}, .names = {}},
    };
    // The pairs of a sheet's files are added up, 62 + 3 = 65, and several files are given as the
    // first to the last.
    EXPECT_EQ(form::every_sheet_summary(every),
              "2 sheets: Unit 1, 1 pair, UNIT1.83P; Verbs, 65 pairs, VERBS1.83P to "
              "VERBS2.83P");
    EXPECT_EQ(form::skipped_sheets_note(every), "the empty sheets Notes, Spare and Blank are skipped");
    form::judge_sheets(every, true, text::OptionWords::command_line);
    EXPECT_EQ(every.fault, form::SheetsFault::none);
    EXPECT_EQ(every.reason, "");

    // A sheet with problems makes no volumes, so both fields change together. It drops out of the
    // summary but still counts in the reason, where "1 of 2" leaves out the three empty sheets.
    every.lists[2].problems = "units.xlsx:4: the row has no definition\n";
    every.lists[2].made = {};
    EXPECT_EQ(form::every_sheet_summary(every), "1 sheet: Unit 1, 1 pair, UNIT1.83P");
    form::judge_sheets(every, true, text::OptionWords::command_line);
    EXPECT_EQ(every.fault, form::SheetsFault::problems);
    EXPECT_EQ(every.reason, "1 of 2 sheets has problems; --sheet 'Unit 1' makes the others");
    // With problems in both sheets none is left to choose, so the --sheet advice goes from the
    // reason. Unit 1 still has its volume in made; the count goes by the problems.
    every.lists[0].problems = "units.xlsx:2: the row has no word\n";
    form::judge_sheets(every, true, text::OptionWords::command_line);
    EXPECT_EQ(every.reason, "2 of 2 sheets have problems");
    form::judge_sheets(every, true, text::OptionWords::page);
    EXPECT_EQ(every.reason, "2 of 2 sheets have problems; open a sheet alone under Sheet to fix it in the form");

    // Keeps the lists of Unit 1 and Notes while every.sheets has all five names, so the note must
    // go by the lists.
    every.lists.resize(2);
    EXPECT_EQ(form::skipped_sheets_note(every), "the empty sheet Notes is skipped");
    // Unit 1 still carries its problem text, but being empty outweighs it: the fault is all_empty
    // and not problems.
    every.lists[0].empty = true;
    form::judge_sheets(every, false, text::OptionWords::page);
    EXPECT_EQ(every.fault, form::SheetsFault::all_empty);
    EXPECT_EQ(every.reason, "every sheet chosen is empty: the list holds no pairs");
    EXPECT_EQ(form::skipped_sheets_note(every), "the empty sheets Unit 1 and Notes are skipped");
}

TEST(FileOpeningTest, ProblemLinesQuoteTheCell)
{
    // 31 code points in 61 bytes. The leading a puts each two-byte letter at an odd offset, so a
    // cut after 24 bytes would split one. The quote must instead hold the a and 23 whole letters,
    // which is the 23 * 2 bytes taken in the case below.
    const std::string thirty_e_acute = [] {
        std::string text = "a";
        for (int i = 0; i < 30; ++i) {
            text += "\u00E9";
        }
        return text;
    }();
    form::OpeningOptions utf8;
    utf8.reading.encoding = text::ListEncoding::utf8;
    const struct {
        const char* label;
        std::string file_name;
        std::string bytes;
        form::OpeningOptions options;
        std::string lines;
    } cases[] = {
        {"a flash-card field whose break shows as a blank",
         "French deck.txt",
         "#separator:tab\n#html:true\nl'oeil\tthe eye<br>(pl. les yeux)\n",
         {},
         "French deck.txt:3: the definition \"the eye (pl. les yeux)\" has 22 characters; 16 fit\n"},
        {"entities decoded, the length in calculator characters",
         "deck.txt",
         "#html:true\ncaf&eacute; cr&egrave;me glac&eacute;e\tice cream\n",
         {},
         "deck.txt:2: the word \"caf\u00E9 cr\u00E8me glac\u00E9e\" has 17 characters; 16 fit\n"},
        {"a letter and its combining accent, one calculator character",
         "words.csv",
         "cafe\u0301 cre\u0300me glace\u0301e,ice cream\n",
         {},
         "words.csv:1: the word \"cafe\u0301 cre\u0300me glace\u0301e\" has 17 characters; 16 fit\n"},
        {"typography in its plain form, cut after 24 code points",
         "words.csv",
         "l\u2019\u0153il du b\u0153uf et des \u0153ufs,eye\n",
         {},
         "words.csv:1: the word \"l'oeil du boeuf et des o\u2026\" has 28 characters; 16 fit\n"},
        {"a long cell cut at a character, never inside one",
         "words.csv",
         "x," + thirty_e_acute + "\n",
         {},
         "words.csv:1: the definition \"a" + thirty_e_acute.substr(1, 23 * 2) + "\u2026\" has 31 characters; 16 fit\n"},
        {"a character with no calculator character",
         "words.csv",
         "5 \u20B9,five euros\n",
         {},
         "words.csv:1: the word \"5 \u20B9\" cannot be typed: \u201C\u20B9\u201D (U+20B9) has no calculator "
         "character\n"},
        {"a line break inside a cell",
         "words.csv",
         "\"one\ntwo\",x\n",
         {},
         "words.csv:1: the word \"one\u240Atwo\" cannot be typed: a line break ends an answer\n"},
        {"an escape sequence shown, not sent to the console",
         "words.csv",
         "\x1B[2Jgone,x\n",
         {},
         "words.csv:1: the word \"\u241B[2Jgone\" cannot be typed: the control character U+001B has no "
         "calculator character\n"},
        {"a character that turns the line around, shown",
         "words.csv",
         "ab\u202Ecd,x\n",
         {},
         "words.csv:1: the word \"ab\uFFFDcd\" cannot be typed: the invisible character U+202E has no calculator "
         "character\n"},
        {"a pair that would end the list",
         "words.csv",
         "END,ENDING\ngato,cat\n",
         {},
         "words.csv:1: the pair \"END\", \"ENDING\" would end the list here: both begin with END\n"},
        {"an empty cell, named by the other",
         "words.csv",
         "chat,\n,dog\n",
         {},
         "words.csv:1: the row \"chat\" has no definition\nwords.csv:2: the row \"dog\" has no word\n"},
        {"a cloze note",
         "deck.txt",
         "#separator:tab\ncat\t{{c1::gato}}\n",
         {},
         "deck.txt:2: the cloze note \"{{c1::gato}}\" has no word and definition\n"},
        {"a quote that nothing closes, told where it opens",
         "words.csv",
         "cat,feline\ndog,\"canine\nbird,avian\n",
         {},
         "words.csv:2: a quote opens the cell \"canine\u240Abird,avian\u240A\" that nothing closes\n"},
        {"text after a closing quote in a tab-separated list",
         "words.txt",
         "\"Hamlet\" 1603\tplay\n",
         {},
         "words.txt:1: the quoted cell \"Hamlet\" has text after its closing quote\n"},
        {"text that is not UTF-8", "words.csv", "cat,feline\ncaf\xE9,coffee\n", utf8,
         "words.csv:2: the text is not UTF-8 in the cell \"caf\uFFFD\"\n"},
        {"a workbook's cell",
         "words.ods",
         workbook_of({{"gato", "cat"}, {"ojo", "the eye &amp; the ear, both of them"}}),
         {},
         "words.ods:2: the definition \"the eye & the ear, both \u2026\" has 31 characters; 16 fit\n"},
        {"pasted rows, their lines named in words",
         "",
         "gato,cat\nperro,\n",
         {},
         "line 2: the row \"perro\" has no definition\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        form::OpeningOptions options = c.options;
        // Pasted rows have no file name to tell their format, so it is given here; for a named
        // file it is left open and the extension decides.
        options.format = c.file_name.empty() ? std::optional(answers::ListFormat::csv) : std::nullopt;
        const form::FileOpening opening = opened(c.file_name, c.bytes, options);
        // Problems in the rows do not make the opening itself fail; they are found in its list.
        ASSERT_TRUE(opening.made()) << opening.reason;
        EXPECT_EQ(form::problem_lines(c.file_name, answers::most_problems_told, opening.list.problems,
                                      opening.list.untold_problems),
                  c.lines);
    }
}

// An .ods workbook of sheets named so, each of one pair but the one named
// Empty, which is blank.
std::string workbook_of_sheets(const std::vector<std::string>& names)
{
    std::string tables;
    for (const std::string& name : names) {
        // The blank sheet is a table element with a name and no rows. Names go into the XML as
        // written, so they must not hold a quote, an ampersand or an opening angle bracket.
        tables += "<table:table table:name=\"" + name + "\">" +
                  (name == "Empty" ? ""
                                   : "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>ser"
                                     "</text:p></table:table-cell><table:table-cell office:value-type=\"string\">"
                                     "<text:p>to be</text:p></table:table-cell></table:table-row>") +
                  "</table:table>";
    }
    return ods_of_tables(tables);
}

// A sheet chosen of a workbook of several names the list, as a file's name
// would; the first read without a choice, and a workbook's only sheet, are
// named after the file. A blank sheet is told as empty.
TEST(FileOpeningTest, ASheetChosenNamesItsList)
{
    // The accent of the third name is lost in the program name, CAFES, and kept in the volume name
    // as a single byte.
    const std::string units = workbook_of_sheets({"Unit 1", "Empty", "Caf\xC3\xA9s"});
    // A sheet is chosen by name or by number from 1, while read is an index from 0, so the choice
    // 3 reads index 2. The name Unit 1 gives UNIT1 when chosen among three sheets, but BOOK where
    // it is the only one.
    const struct {
        std::string bytes;
        std::string sheet;
        std::size_t read;
        bool empty;
        std::string progname;
        std::string volname;
    } cases[] = {
        {units, "", 0, false, "BOOK", "book"},
        {units, "Unit 1", 0, false, "UNIT1", "Unit 1"},
        {units, "3", 2, false, "CAFES", "Caf\x96s"},
        {units, "Empty", 1, true, "EMPTY", "Empty"},
        {workbook_of_sheets({"Unit 1"}), "1", 0, false, "BOOK", "book"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        form::OpeningOptions options;
        options.sheet = c.sheet;
        const form::FileOpening opening = opened("book.ods", c.bytes, options);
        ASSERT_TRUE(opening.made()) << opening.reason;
        EXPECT_EQ(opening.sheet, c.read);
        EXPECT_EQ(opening.sheet_empty, c.empty);
        EXPECT_EQ(opening.names.progname, c.progname);
        EXPECT_EQ(opening.names.volname, c.volname);
    }
}

// Each sheet is chosen by its name, or by its number where its name chooses
// another; by neither where its number is an earlier sheet's name too.
TEST(FileOpeningTest, EachSheetsChoice)
{
    // A choice is taken as a name first and then as a number from 1. So a first sheet called 2 is
    // chosen by 2, and the second of two sheets called a by its number. Once a third sheet is
    // called 2, that number finds the third, and the second can no longer be chosen. A sheet with
    // an empty name gets its number.
    const struct {
        std::vector<std::string> sheets;
        std::size_t index;
        std::optional<std::string> choice;
    } cases[] = {
        {{"Words", "Verbs"}, 1, "Verbs"},   {{"2", "x"}, 0, "2"}, {{"", "a"}, 0, "1"}, {{"a", "a"}, 1, "2"},
        {{"a", "a", "2"}, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sheets::sheet_choice(c.sheets, c.index), c.choice) << c.index;
    }
}

}  // namespace
