// Volumes saved as a list, CSV and workbook, make the same files again as
// folioscriber-make makes them: through the one opening of every file and
// the one way from a list to files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "answers/calculator_characters.h"
#include "answers/list_import.h"
#include "bytes/number_text.h"
#include "form/file_opening.h"
#include "form/saved_list.h"
#include "session.h"
#include "sheets/spreadsheet.h"
#include "tools/zlib_inflate.h"
#include "volume/group_file.h"
#include "volume/list_names.h"
#include "volume/list_volumes.h"
#include "volume/program_file.h"
#include "volume/volume_reader.h"

namespace {

using Files = std::vector<std::vector<std::uint8_t>>;

// What folioscriber-make -p NAME -v VOLUME [-g] writes of the list file.
Files made_again(const std::string& list, const char* file_name, const std::string& progname,
                 const std::string& volname, bool group)
{
    // Both names are given as options because the saved file's own name, list.csv or list.xlsx,
    // could not yield names such as LIST and My list, and the expected files carry them.
    form::OpeningOptions options;
    options.progname = progname;
    options.volname = volname;
    form::FileOpening opening = form::open_file(list, file_name, options, tools::zlib_inflate);
    // The checks here and in the helpers below are EXPECT, not ASSERT: gtest's fatal assertions
    // return without a value, so they do not compile in a function that returns one.
    EXPECT_EQ(opening.reason, "");
    // Just the list is moved from; names is a separate member and can still be read in the same
    // call.
    const volume::ListVolumes made = volume::imported_volumes(std::move(opening.list), opening.names);
    EXPECT_TRUE(made.problems.empty()) << (made.problems.empty() ? "" : made.problems.front().message);
    Files files;
    // A case is compared with files of its own kind: group files where the list is made with -g,
    // otherwise one file a volume in the volumes' order.
    if (group) {
        for (const volume::GroupFile& file : volume::volume_groups(made)) {
            files.push_back(file.file);
        }
    } else {
        for (const volume::ListVolume& volume : made.volumes) {
            files.push_back(volume.file);
        }
    }
    return files;
}

// The volumes folioscriber-make writes of a tab-separated list.
volume::ListVolumes made_of(const std::string& list, const std::string& progname, const std::string& volname)
{
    // The empty file name gives nothing to take names from, so both come from the arguments.
    const volume::ListNames names = volume::list_names("", progname, volname);
    volume::ListVolumes made = volume::list_volumes(list, answers::ListFormat::tab, names);
    EXPECT_TRUE(made.problems.empty()) << (made.problems.empty() ? "" : made.problems.front().message);
    return made;
}

// Saving starts from what the files hold, not from the volumes list_volumes had in memory, so a
// loss in writing or reading a file shows too. A file that fails to read is reported, but its
// value is pushed all the same, which keeps one volume a file.
std::vector<volume::Volume> read_back(const Files& files)
{
    std::vector<volume::Volume> volumes;
    for (const std::vector<std::uint8_t>& file : files) {
        const volume::VolumeReading reading = volume::read_volume_file(file);
        EXPECT_TRUE(reading.made()) << reading.reason;
        volumes.push_back(reading.value);
    }
    return volumes;
}

// Tab-separated pairs that differ by number alone: numbered_pairs(2) is "word 1", "meaning 1",
// "word 2", "meaning 2" on two lines. A pair lost, doubled or moved between parts therefore
// changes the files.
std::string numbered_pairs(int count)
{
    std::string list;
    for (int pair = 1; pair <= count; ++pair) {
        list += "word " + bytes::decimal(static_cast<std::size_t>(pair)) + "\tmeaning " +
                bytes::decimal(static_cast<std::size_t>(pair)) + "\n";
    }
    return list;
}

struct SavedCase {
    const char* label;
    Files files;  // the volume files, or one group file's volumes' files
    // The names the files were made with. They are needed again to make the list into files, and
    // other names would make files that differ from the saved ones.
    std::string progname;
    std::string volname;
    // False by default, so that from_console can leave it out of its braces.
    bool group = false;
};

std::vector<SavedCase> saved_cases()
{
    std::vector<SavedCase> cases;
    // Even for a group case the files kept are the separate volumes' files, since those are what
    // read_back reads. The test packs them into group files itself when it works out what to
    // expect.
    const auto from_list = [&cases](const char* label, const std::string& list, bool group = false) {
        const volume::ListVolumes made = made_of(list, "LIST", "My list");
        Files files;
        for (const volume::ListVolume& volume : made.volumes) {
            files.push_back(volume.file);
        }
        cases.push_back({label, files, "LIST", "My list", group});
    };
    // These cases come from the dialogue instead of a list, so they also cover volumes that no
    // list was the source of.
    const auto from_console = [&cases](const char* label, const std::string& input, const std::string& progname,
                                       const std::string& volname) {
        cases.push_back({label, {volume::program_file_image(collected_volume(input))}, progname, volname});
    };
    // The first two lines answer the program name and the volume name, and have to agree with the
    // two names passed after the input. Words and definitions then alternate up to the end pair.
    from_console("the console's own example", "ANIMALS\nPets\nCAT\nFELINE\nDOG\nCANINE\nEND\nEND\n", "ANIMALS", "Pets");
    // ENDE and ENDING close this volume in place of END and END. The list has to carry that pair
    // as its last row, or the volume made again would close with END and END.
    from_console("an end pair of the console's own", "ANIMALS\nPets\nCAT\nFELINE\nENDE\nENDING\n", "ANIMALS", "Pets");
    from_console("a volume of no pairs", "EMPTY\nNothing yet\nEND\nEND\n", "EMPTY", "Nothing yet");
    from_list("letters and symbols",
              "caf\u00E9\t\u00E0 la cr\u00E8me\n\u03B8\t\u221A(x)\u00B2 \u2264 \u03C0\nx\u0304\tmean of x\n"
              "M\u00E4dchen\tmaiden\n");
    // The comma and the double quote are CSV's own signs, so these cells come back whole only if
    // the writer quotes them and the reader undoes it.
    from_list("commas and quotes", "a, b\tsay \"hi\"\n\"quoted\"\tit's\n#1\t; and ;\nx = y\t1,2,3\n");
    // Each of these could pass for a number, date, formula, truth value or percentage. Turned into
    // a value, 007 would come back as 7 and 0.50 as 0.5.
    from_list("numbers and signs", "007\t=SUM(A1)\n+33\t1/2\n-5\t1E5\n0.50\t12:30\nTRUE\t3%\n");
    from_list("a 150-pair list in parts", numbered_pairs(150));
    from_list("a 150-pair list in one group file", numbered_pairs(150), true);
    return cases;
}

// Each case goes from files to volumes, to one SavedList, to a CSV and a workbook, and from each
// of those to files again, which must equal the first ones byte for byte.
TEST(SavedListTest, VolumesSavedAsAListMakeTheSameFilesAgain)
{
    for (const SavedCase& c : saved_cases()) {
        SCOPED_TRACE(c.label);
        const std::vector<volume::Volume> volumes = read_back(c.files);
        const bytes::Made<form::SavedList> saved = form::saved_list(volumes);
        // ASSERT leaves the whole test here, so the later cases are not run either; without a
        // saved value there is nothing to write.
        ASSERT_TRUE(saved.made()) << saved.reason;
        Files expected = c.files;
        // With a group the list is made into group files, so the separate volume files are
        // replaced by what group_files packs them into.
        if (c.group) {
            expected.clear();
            for (const volume::GroupFile& file : volume::group_files(c.files)) {
                expected.push_back(file.file);
            }
        }
        EXPECT_EQ(made_again(form::saved_list_csv(saved.value), "list.csv", c.progname, c.volname, c.group), expected);
        EXPECT_EQ(made_again(form::saved_list_workbook(saved.value), "list.xlsx", c.progname, c.volname, c.group),
                  expected);
    }
}

// The workbook read back cell by cell: every cell the text saved, a row a pair.
TEST(SavedListTest, TheWorkbookHoldsTheRowsAsText)
{
    // The volume name holds a colon and a slash, neither of which Excel allows in a sheet's name.
    // Both become an underscore, so "Numbers: 1/2" is expected as "Numbers_ 1_2".
    const volume::ListVolumes made = made_of("007\t=SUM(A1)\n+33\t1/2\n", "NUMBERS", "Numbers: 1/2");
    Files files;
    for (const volume::ListVolume& volume : made.volumes) {
        files.push_back(volume.file);
    }
    const bytes::Made<form::SavedList> saved = form::saved_list(read_back(files));
    ASSERT_TRUE(saved.made()) << saved.reason;
    const sheets::SheetReading sheet =
        sheets::read_spreadsheet(form::saved_list_workbook(saved.value), tools::zlib_inflate, "", 2);
    ASSERT_TRUE(sheet.made()) << sheet.reason;
    EXPECT_EQ(sheet.value.sheets, std::vector<std::string>{"Numbers_ 1_2"});
    std::vector<std::vector<std::string>> cells;
    for (const sheets::SheetRow& row : sheet.value.rows) {
        // Just the cells are kept for comparing; the heading row comes first, ahead of the pairs.
        cells.push_back(row.cells);
    }
    EXPECT_EQ(cells,
              (std::vector<std::vector<std::string>>{{"Word", "Definition"}, {"007", "=SUM(A1)"}, {"+33", "1/2"}}));
    EXPECT_EQ(form::saved_list_csv(saved.value), "Word,Definition\r\n007,=SUM(A1)\r\n+33,1/2\r\n");
}

// The entries are one flat run of word, definition, word, definition, and the caller adds the end
// pair itself. They are appended as raw strings, so a case can hold bytes and blanks that a list
// would not give.
volume::Volume volume_of(const std::vector<std::string>& pairs)
{
    volume::Volume volume;
    volume::set_progname(volume, "WORDS");
    volume::store_tag(volume);
    volume::store_volname(volume, "Words");
    for (const std::string& entry : pairs) {
        volume::append_string(volume, entry);
    }
    return volume;
}

// A volume whose answer no cell's text reads back as is refused by its place, never written otherwise.
TEST(SavedListTest, AnAnswerNoCellReadsBackAsIsRefusedByItsPlace)
{
    // The reason is a std::string because one case puts it together at run time, from the
    // character that stands for 0x03 and the code that character is typed as.
    const struct {
        const char* label;
        std::vector<volume::Volume> volumes;
        // Compared whole. Pairs are counted from 1, and "volume 1 of 2:" stands in front only
        // where more than one volume is saved.
        std::string reason;
    } cases[] = {
        {"a byte no character stands for",
         {volume_of({"CAT", "FELINE", "D\xF2G", "CANINE", "END", "END"})},
         "the word of pair 2 holds the byte 0xF2, which no calculator character stands for"},
        {"a byte whose character types as another",
         {volume_of({"CAT", "FE\x03", "END", "END"})},
         "the definition of pair 1 holds the byte 0x03, shown as " + std::string(answers::shown_character(0x03)) +
             ", which a list types as 0x" +
             bytes::hex(static_cast<unsigned char>(answers::typed_text(answers::shown_character(0x03)).value[0]), 2)},
        {"a blank at the start",
         {volume_of({" CAT", "FELINE", "END", "END"})},
         "the word of pair 1 begins with a blank, which a list's cell does not keep"},
        {"a blank at the end",
         {volume_of({"CAT", "FELINE ", "END", "END"})},
         "the definition of pair 1 ends with a blank, which a list's cell does not keep"},
        {"an empty word",
         {volume_of({"", "FELINE", "END", "END"})},
         "the word of pair 1 is empty, and a list's row needs both its cells"},
        {"a cloze note",
         {volume_of({"{{c1::cat}}", "FELINE", "END", "END"})},
         "the word of pair 1 reads as a flash-card cloze note"},
        {"an end pair of its own before the last volume",
         {volume_of({"CAT", "FELINE", "ENDE", "ENDING"}), volume_of({"DOG", "CANINE", "END", "END"})},
         "volume 1 of 2: it closes with ENDE and ENDING, as only a list's last row may, and a list made of it would "
         "close with END and END"},
        {"the place in the second volume",
         {volume_of({"CAT", "FELINE", "END", "END"}), volume_of({"DOG", "\xF2", "END", "END"})},
         "volume 2 of 2: the definition of pair 1 holds the byte 0xF2, which no calculator character stands for"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const bytes::Made<form::SavedList> saved = form::saved_list(c.volumes);
        EXPECT_FALSE(saved.made());
        EXPECT_EQ(saved.reason, c.reason);
    }
}

// Every code alone in a word: saved as the same code, or refused naming it (the blank as a blank).
TEST(SavedListTest, EveryCodeIsSavedAsItselfOrRefused)
{
    // Counted so that the loop cannot pass by refusing everything: in the end at least '~' - ' '
    // codes, 126 - 32 = 94, must have been saved, as many as ASCII has printable signs without the
    // blank.
    std::size_t saved_codes = 0;
    for (int code = 1; code < 256; ++code) {
        const std::string word(1, static_cast<char>(code));
        SCOPED_TRACE(bytes::hex(static_cast<char32_t>(code), 2));
        const volume::Volume volume = volume_of({word, "x", "END", "END"});
        const bytes::Made<form::SavedList> saved = form::saved_list(std::vector{volume});
        // A lone blank is refused as a blank at the word's edge, so its reason names no code; any
        // other refusal has to name the byte in two hex digits.
        if (!saved.made()) {
            EXPECT_NE(saved.reason.find(code == ' ' ? std::string("blank")
                                                    : "0x" + bytes::hex(static_cast<char32_t>(code), 2)),
                      std::string::npos)
                << saved.reason;
            continue;
        }
        ++saved_codes;
        const Files again = made_again(form::saved_list_csv(saved.value), "list.csv", "WORDS", "Words", false);
        // Being saved is not enough: the CSV must make the very same program file, or a code could
        // turn quietly into another one that looks alike.
        EXPECT_EQ(again, Files{volume::program_file_image(volume)});
    }
    // Every letter, digit and sign of the keyboard is among them.
    EXPECT_GE(saved_codes, std::size_t{'~' - ' '});
}

}  // namespace

namespace {

// The list takes the volume name where opening a list of that name gives the names again.
TEST(SavedListTest, AListIsNamedSoThatItOpensWithTheFormsNames)
{
    const struct {
        std::string progname;
        std::string volname;
        std::string extension;
        std::string name;
        // Unit 3.csv gives back both UNIT3 and Unit 3. ANIMALS.csv cannot give back Pets, A/B
        // holds a slash that no file name can, and CON is a device name on Windows.
        bool opens_with_the_names;
    } cases[] = {
        {"UNIT3", "Unit 3", ".csv", "Unit 3.csv", true},
        {"LONGLIST", "Long List", ".xlsx", "Long List.xlsx", true},
        {"CAFE", "Caf\x96", ".csv", "Caf\u00E9.csv", true},
        {"ANIMALS", "Pets", ".csv", "ANIMALS.csv", false},
        {"AB", "A/B", ".csv", "AB.csv", false},
        {"CON", "CON", ".csv", "CON_.csv", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volname);
        EXPECT_EQ(form::saved_list_file_name(c.progname, c.volname, c.extension), c.name);
        // With neither name given, both are taken from the file name alone.
        const volume::ListNames names = volume::list_names(c.name, std::nullopt, std::nullopt);
        // Compared with the flag instead of just expected true, so a case marked false fails if
        // its names do come back after all.
        EXPECT_EQ(names.progname == c.progname && names.volname == c.volname, c.opens_with_the_names);
    }
}

}  // namespace
