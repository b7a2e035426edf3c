// Runs folioscriber-make as a separate process in a scratch directory and
// checks what it printed, its exit status and the files it left.
// FOLIOSCRIBER_MAKE_TOOL names another build to test.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "example_volume.h"
#include "scratch_directory.h"
#include "sheets/sheet_rows.h"
#include "tool_run.h"
#include "volume/answer_list.h"
#include "volume/group_file.h"
#include "volume/program_file.h"
#include "volume/volume_reader.h"
#include "zip_maker.h"

namespace fs = std::filesystem;

namespace {

// Compared whole with the English --help output, here and in the test under German, so a change of
// one space or line break in the tool's usage has to be made here too. The ñ is spelled as its two
// UTF-8 bytes; the letter after it is no hex digit, so the literal needs no split there.
const std::string usage =
    "usage: folioscriber-make [-p NAME] [-v TEXT] [-o DIR] [-f] [-g] [reading options] LIST\n"
    "Writes the volumes of a word list (a .csv file, one pair a line with a tab between, or an .xlsx or\n"
    ".ods spreadsheet) as .83P files.\n"
    "  -p, --program NAME     the program name; made from the list's file name if not given\n"
    "  -v, --volume TEXT      the volume name; the list's file name without its extension if not given\n"
    "  -o, --output-dir DIR   where the files go, made if missing; the current directory if not given\n"
    "  -f, --force            replace files that exist\n"
    "  -g, --group            write the volumes into TI-83 group files (.83G), as few as hold them\n"
    "Reading the list:\n"
    "  --sheet NAME|N|all     the spreadsheet's sheet to read, by name or number, its volumes named after\n"
    "                         it; all, or --sheet again: each sheet its own volumes; else the first\n"
    "  --encoding NAME        utf-8, utf-16, windows-1252 or mac-roman, or another usual name of one;\n"
    "                         otherwise UTF-8 or UTF-16 as the text shows, else Windows-1252 or Mac Roman\n"
    "  --columns WORD,DEF     the word's and definition's columns: number (2,3), letter (B,C) or heading;\n"
    "                         otherwise the first two, or the two after a column of row numbers\n"
    "  --header, --no-header  skip the first row, or never; otherwise it is skipped where both its\n"
    "                         cells are heading words (Word, Definition, Espa\xC3\xB1ol, English, ...)\n"
    "  --separator TEXT       between word and definition: the text, or tab, comma or semicolon\n"
    "  --row-separator TEXT   between pairs: the text, or newline or semicolon\n"
    "                         (with either, cells are not quoted and a row splits at its first separator)\n"
    "LIST - reads standard input as a tab-separated list or a spreadsheet, and then needs -p.\n"
    "A list that folioscriber-list --csv or --xlsx saved of volumes makes them again, given their names:\n"
    "  folioscriber-list --xlsx PETS.83P > pets.xlsx; folioscriber-make -p PETS -v Pets pets.xlsx\n";

// The CRLF line ends and the heading row are part of what is tested: a run over this list should
// give 2 pairs, not 3, and should print animals_headings before the line of the file it writes.
const std::string animals_csv = "Word,Definition\r\nCAT,FELINE\r\nDOG,CANINE\r\n";
// Successful runs over animals.csv print this line first on standard output. It names the list as
// it was given on the command line, so it fits only where the file is called animals.csv.
const std::string animals_headings =
    "animals.csv: its first row (\"Word\", \"Definition\") is read as headings; --no-header keeps it as a pair\n";
// Deliberately no volume at all: if a test finds these bytes afterwards, the tool neither replaced
// nor touched the file, and if it finds a volume, the tool did replace it.
const std::string old_file = "an older volume";
// The literal is split because a hex escape takes in as many hex digits as follow it: joined up,
// the d and e of the next piece would be read as part of \xB6. Other literals below are split for
// the same reason, such as the one with \x93 before "coffee".
const std::string folder =
    "\xC3\xBCnic\xC3\xB6"
    "de";
// Ends the refusal when one list's files exist already. With --sheet all the tool suggests -o in
// place of -p, so that test spells out its own wording.
const std::string nothing_written =
    "folioscriber-make: nothing written; -p gives the volumes another name, -f replaces existing files\n";

// Makes a tab-separated list without a heading row, numbered from 1, so a row's text tells its
// place. As a volume takes 62 pairs, 70 rows give parts of 62 and 8, 150 rows give 62, 62 and 26,
// and 199 rows give three full parts and one of 13.
std::string numbered_rows(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += "word " + std::to_string(i) + "\tdefinition " + std::to_string(i) + "\n";
    }
    return text;
}

using Files = std::vector<std::pair<std::string, std::string>>;

// Builds the bytes a volume file should have, in this process, from the answers in the order they
// would be typed: program name, volume name, word and definition in turn, then END twice. The
// strings hold the calculator's own codes, not UTF-8, so é is written \x96. The value is taken
// without looking at whether the answers were accepted, so pass a complete and valid list.
std::string file_of(const std::vector<std::string>& answers)
{
    const std::vector<std::uint8_t> file = volume::program_file_image(volume::volume_of_answers(answers).value);
    return {file.begin(), file.end()};
}

// Every file under the directory, sorted; a directory as its name and "/".
Files files_in(const fs::path& directory)
{
    Files files;
    // Walks into subdirectories as well, so a file or folder the tool left in an unexpected place
    // makes the comparison fail.
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
        // The generic form has forward slashes on any platform, so the names match expectations
        // such as "out/ANIMALS.83P" when a Windows build is tested too.
        const std::string name = fs::relative(entry.path(), directory).generic_string();
        // A directory is given empty content, so that it can be written as {"out/", ""} in an
        // expectation. A file's optional content is dereferenced unchecked, so the files left by a
        // run must be readable by the test.
        files.emplace_back(entry.is_directory() ? name + "/" : name,
                           entry.is_directory() ? "" : *read_file(entry.path()));
    }
    // Directory iteration has no set order, so sorting is what makes two results comparable. The
    // order is by bytes: capitals come before small letters and ASCII before UTF-8 letters, so
    // ANIMALS.83P precedes animals.csv and wörter.txt precedes ünicöde/. Expected lists must be
    // written in that order.
    std::sort(files.begin(), files.end());
    return files;
}

// What a run made in a directory of its own: its report, and the files it left there but the list.
struct Made {
    ToolRun run;
    Files files;
};

// Gives the tests their two ways to run the tool: make() in a directory the test keeps and can
// prepare or run in again, and made_in_scratch() for a single run over a fixture whose directory
// is not needed afterwards. gtest constructs the fixture anew for each test, so nothing carries
// over from one test to another through it.
class MakeProcessTest : public testing::Test {
protected:
    // Runs the tool with the given directory as its current one, which is why the tests can pass
    // bare file names and expect bare names in the reports. Without an input argument, standard
    // input is empty. Tests that need limits, another language or a different standard output call
    // run_tool directly.
    ToolRun make(const fs::path& directory, const std::vector<std::string>& arguments, const std::string& input = "")
    {
        return run_tool(maker, directory, input, {}, arguments);
    }

    // The list of tests/lists given as file_name, made with the options.
    Made made_in_scratch(const std::string& file_name, const std::string& source,
                         const std::vector<std::string>& options)
    {
        // Lasts only for this call, so the report and the files' contents have to be copied into
        // the result before returning; a path into this directory would be of no use to the
        // caller.
        const ScratchDirectory directory;
        write_file(directory.path / file_name, source_file(("tests/lists/" + source).c_str()));
        // The list's name goes last, after the options, as the usage shows it. A test can
        // therefore pass options that take a value without caring what follows them.
        std::vector<std::string> arguments = options;
        arguments.push_back(file_name);
        // Braced initialisers are evaluated from left to right, so the tool runs before its
        // directory is read. Were the members of Made swapped, the listing would be taken too
        // early and hold the list alone.
        Made made{.run = make(directory.path, arguments), .files = files_in(directory.path)};
        // The list itself is dropped by name, so a run that wrote nothing compares equal to
        // Files{}, and runs over lists of different names can be compared with each other.
        std::erase_if(made.files, [&file_name](const auto& file) { return file.first == file_name; });
        return made;
    }

    const fs::path maker = tool_under_test("FOLIOSCRIBER_MAKE_TOOL", FOLIOSCRIBER_MAKE_BINARY);
};

// The file of part (1 or 2) of a 70-pair list of numbered_rows.
std::string part_of_70(const std::string& progname, const std::string& volname, int part)
{
    std::vector<std::string> answers{progname, volname};
    // Part 1 takes rows 1 to 62 and part 2 rows 63 to 70, the 62 + 8 split of a 70-pair list. A
    // part other than 1 is treated as the second.
    for (int row = part == 1 ? 1 : 63; row <= (part == 1 ? 62 : 70); ++row) {
        answers.push_back("word " + std::to_string(row));
        answers.push_back("definition " + std::to_string(row));
    }
    // The closing END pair is added to both parts, since each part is a complete volume by itself.
    answers.insert(answers.end(), {"END", "END"});
    return file_of(answers);
}

// Runs a table of cases, each in a fresh directory, and checks exit status, standard output,
// standard error and the full directory content. In these cases 0 means the request was carried
// out, 1 means the list or the file system stood in the way, and 2 means the command line was at
// fault; where the status is not 0, standard output stays empty and no file is added or changed.
TEST_F(MakeProcessTest, StatusesReportsAndFiles)
{
    // Program and volume names are numbered separately: part 2 is VERBS2 as a program and "verbs
    // (2/2)" as a volume, the latter also giving the number of parts.
    const auto verbs_part = [](int part) {
        return part_of_70("VERBS" + std::to_string(part), "verbs (" + std::to_string(part) + "/2)", part);
    };
    // A name ending in a digit has its parts lettered: part 1 gives 'A' + 0 and part 2 gives 'A' +
    // 1, so unit1.txt makes UNIT1A and UNIT1B. A number there would run into the unit's own, as in
    // UNIT11.
    const auto unit_part = [](int part) {
        return part_of_70(std::string("UNIT1") + static_cast<char>('A' + part - 1),
                          "u (" + std::to_string(part) + "/2)", part);
    };
    // The example holds the pairs of animals.csv under the names ANIMALS and "Pets". Cases that
    // expect these bytes therefore pass -v Pets; without it the volume would be called "animals"
    // after the file.
    const std::vector<std::uint8_t> example = example_file();
    const std::string example_bytes(example.begin(), example.end());
    const Files animals{{"animals.csv", animals_csv}};
    const struct {
        const char* label;
        // A name that ends in "/" is made as a directory. Content is written byte for byte, but a
        // literal given here is read as a C string and ends at its first zero byte: the two zip
        // cases end in \x00, so their files hold the five bytes before it. The expected content is
        // built in the same way and so agrees.
        Files before;  // in the directory the tool runs in
        // Given to the tool as separate words without a shell, so names with spaces, such as
        // "French Unit 1.csv", need no quoting.
        std::vector<std::string> arguments;
        // Read by the tool only where "-" stands for the list. Such a list has no file name to
        // make a program name from, hence the case without -p that ends with status 2.
        std::string input;
        // The same fault can give different statuses depending on where it came from: a volume
        // name with U+20B9 is status 1 when it was made from the list's file name, and status 2
        // when -v gave it.
        int status;
        // Says how the list was read, then names each file written. A note such as "read as
        // Windows-1252" comes here when files are written, but goes to standard error with the
        // problems when they are not.
        std::string output;
        std::string error;
        // Holds the list too, which shows that the tool left its input alone. Must be in the byte
        // order files_in sorts by, or the comparison fails even when the files are right.
        Files after;  // every file there afterwards; a directory as its name and "/"
    } cases[] = {
        {"help", {}, {"--help"}, "", 0, usage, "", {}},
        {"a list named as a Windows device, and its volume",
         {{"con.csv", "CAT,FELINE\n"}},
         {"con.csv"},
         "",
         0,
         "CON_.83P: 1 pair, \"con\"\n",
         "",
         {{"CON_.83P", file_of({"CON", "con", "CAT", "FELINE", "END", "END"})}, {"con.csv", "CAT,FELINE\n"}}},
        {"a program name with a character no file name holds",
         animals,
         {"-p", "A/B", "-v", "Pets", "animals.csv"},
         "",
         0,
         animals_headings + "A_B.83P: 2 pairs, \"Pets\"\n",
         "",
         {{"A_B.83P", file_of({"A/B", "Pets", "CAT", "FELINE", "DOG", "CANINE", "END", "END"})},
          {"animals.csv", animals_csv}}},
        {"a program name beyond ASCII names its file in UTF-8",
         animals,
         {"-p", "A\xC3\xA9", "-v", "Pets", "animals.csv"},
         "",
         0,
         animals_headings + "A\xC3\xA9.83P: 2 pairs, \"Pets\"\n",
         "",
         {{"A\xC3\xA9.83P", file_of({"A\x96", "Pets", "CAT", "FELINE", "DOG", "CANINE", "END", "END"})},
          {"animals.csv", animals_csv}}},
        {"a spreadsheet file",
         {{"words.xlsx", "PK\x03\x04\x14\x00"}},
         {"words.xlsx"},
         "",
         1,
         "",
         "words.xlsx: damaged: the zip directory is missing\n",
         {{"words.xlsx", "PK\x03\x04\x14\x00"}}},
        {"a flash-card package",
         {{"deck.apkg", "PK\x03\x04\x14\x00"}},
         {"deck.apkg"},
         "",
         1,
         "",
         "deck.apkg: a flash-card package, not text: export its notes as plain text\n",
         {{"deck.apkg", "PK\x03\x04\x14\x00"}}},
        {"a sheet chosen of a text list",
         animals,
         {"--sheet", "2", "animals.csv"},
         "",
         2,
         "",
         "folioscriber-make: animals.csv is text, not a spreadsheet: --sheet picks a spreadsheet's sheet\n",
         animals},
        {"a volume file",
         {{"ANIMALS.83P", example_bytes}},
         {"-o", "out", "ANIMALS.83P"},
         "",
         1,
         "",
         "ANIMALS.83P: a volume already; folioscriber-list reads it\n",
         {{"ANIMALS.83P", example_bytes}}},
        {"units kept apart by their numbers",
         {{"French Unit 1.csv", "CAT,FELINE\n"}},
         {"French Unit 1.csv"},
         "",
         0,
         "FRENCHU1.83P: 1 pair, \"French Unit 1\"\n",
         "",
         {{"FRENCHU1.83P", file_of({"FRENCHU1", "French Unit 1", "CAT", "FELINE", "END", "END"})},
          {"French Unit 1.csv", "CAT,FELINE\n"}}},
        {"how the list was read, told with what was written",
         {{"fr.csv",
           "caf\xE9,\x93"
           "coffee\x94\n"}},
         {"fr.csv"},
         "",
         0,
         "fr.csv: read as Windows-1252, since it is not UTF-8; --encoding mac-roman reads it otherwise\n"
         "fr.csv: written in plain characters: \u201C (U+201C) as \" once, \u201D (U+201D) as \" once\n"
         "FR.83P: 1 pair, \"fr\"\n",
         "",
         {{"FR.83P", file_of({"FR", "fr", "caf\x96", "\"coffee\"", "END", "END"})},
          {"fr.csv",
           "caf\xE9,\x93"
           "coffee\x94\n"}}},
        {"and with the problems",
         {{"fr.csv", "caf\xE9\n"}},
         {"fr.csv"},
         "",
         1,
         "",
         "fr.csv: read as Windows-1252, since it is not UTF-8; --encoding mac-roman reads it otherwise\n"
         "fr.csv:1: the row \"caf\u00E9\" has no definition\n",
         {{"fr.csv", "caf\xE9\n"}}},
        {"standard input without a program name",
         {},
         {"-"},
         "CAT\tFELINE\n",
         2,
         "",
         "folioscriber-make: no program name can be made for a list without a file name; give one with -p\n",
         {}},
        {"a file name without letters",
         {{"2024.csv", animals_csv}},
         {"2024.csv"},
         "",
         1,
         "",
         "folioscriber-make: no program name can be made from the file name 2024.csv; give one with -p\n",
         {{"2024.csv", animals_csv}}},
        {"a file name's typography in its plain form, as a cell's",
         {{"Unit 2 \u2013 Verbs.csv", "CAT,FELINE\n"}},
         {"Unit 2 \u2013 Verbs.csv"},
         "",
         0,
         "UNIT2VER.83P: 1 pair, \"Unit 2 - Verbs\"\n",
         "",
         {{"UNIT2VER.83P", file_of({"UNIT2VER", "Unit 2 - Verbs", "CAT", "FELINE", "END", "END"})},
          {"Unit 2 \u2013 Verbs.csv", "CAT,FELINE\n"}}},
        {"a file name the calculator cannot show is the list's problem",
         {{"vocab\u20B9.csv", "CAT,FELINE\n"}},
         {"vocab\u20B9.csv"},
         "",
         1,
         "",
         "folioscriber-make: the volume name cannot be typed: \u201C\u20B9\u201D (U+20B9) has no calculator "
         "character; give one with -v\n",
         {{"vocab\u20B9.csv", "CAT,FELINE\n"}}},
        {"a volume name given in plain characters, as the list's would be",
         animals,
         {"-v", "l\u2019\u00E9cole", "animals.csv"},
         "",
         0,
         animals_headings + "ANIMALS.83P: 2 pairs, \"l'\u00E9cole\"\n",
         "",
         {{"ANIMALS.83P", file_of({"ANIMALS",
                                   "l'\x96"
                                   "cole",
                                   "CAT", "FELINE", "DOG", "CANINE", "END", "END"})},
          {"animals.csv", animals_csv}}},
        {"a volume name given that the calculator cannot show is the command line's",
         animals,
         {"-v", "5 \u20B9", "animals.csv"},
         "",
         2,
         "",
         "folioscriber-make: the volume name cannot be typed: \u201C\u20B9\u201D (U+20B9) has no calculator "
         "character\n",
         animals},
        {"a program name the console refuses",
         animals,
         {"--program", "animals", "animals.csv"},
         "",
         2,
         "",
         "folioscriber-make: the program name cannot be typed: First character must be a letter A - Z!\n",
         animals},
        {"a list that is not there",
         {},
         {"MISSING.csv"},
         "",
         1,
         "",
         "folioscriber-make: MISSING.csv: No such file or directory\n",
         {}},
        {"a CSV file",
         animals,
         {"-v", "Pets", "animals.csv"},
         "",
         0,
         animals_headings + "ANIMALS.83P: 2 pairs, \"Pets\"\n",
         "",
         {{"ANIMALS.83P", example_bytes}, {"animals.csv", animals_csv}}},
        {"standard input",
         {},
         {"-p", "ANIMALS", "--volume", "Pets", "-"},
         "CAT\tFELINE\nDOG\tCANINE\n",
         0,
         "ANIMALS.83P: 2 pairs, \"Pets\"\n",
         "",
         {{"ANIMALS.83P", example_bytes}}},
        {"every bad row by its line, and nothing written",
         {{"bad.csv", "CAT,FELINE\nDOG\n\nEND,ENDE\n12345678901234567,x\n"}},
         {"bad.csv"},
         "",
         1,
         "",
         "bad.csv:2: the row \"DOG\" has no definition\n"
         "bad.csv:4: the pair \"END\", \"ENDE\" would end the list here: both begin with END\n"
         "bad.csv:5: the word \"12345678901234567\" has 17 characters; 16 fit\n",
         {{"bad.csv", "CAT,FELINE\nDOG\n\nEND,ENDE\n12345678901234567,x\n"}}},
        {"bad rows from standard input, read as UTF-8 when told",
         {},
         {"-p", "A", "--encoding", "utf-8", "-"},
         "CAT\tFELINE\n\xFF\tx\n",
         1,
         "",
         "-:2: the text is not UTF-8 in the cell \"\uFFFD\"\n",
         {}},
        {"a CSV of CR line ends: its rows' problems at their lines",
         {{"mac.csv", "CAT,FELINE\rDOG\r\rBIRD,\"AVIAN\r"}},
         {"mac.csv"},
         "",
         1,
         "",
         "mac.csv:2: the row \"DOG\" has no definition\nmac.csv:4: a quote opens the cell \"AVIAN\u240A\" that nothing "
         "closes\n",
         {{"mac.csv", "CAT,FELINE\rDOG\r\rBIRD,\"AVIAN\r"}}},
        {"a list without pairs",
         {{"empty.txt", "\n"}},
         {"empty.txt"},
         "",
         1,
         "",
         "empty.txt: the list holds no pairs\n",
         {{"empty.txt", "\n"}}},
        {"an existing file is kept",
         {{"ANIMALS.83P", old_file}, {"animals.csv", animals_csv}},
         {"animals.csv"},
         "",
         1,
         "",
         "folioscriber-make: ANIMALS.83P already exists\n" + nothing_written,
         {{"ANIMALS.83P", old_file}, {"animals.csv", animals_csv}}},
        {"one existing part keeps every part from being written",
         {{"LONG2.83P", old_file}, {"long.txt", numbered_rows(70)}},
         {"long.txt"},
         "",
         1,
         "",
         "folioscriber-make: LONG2.83P already exists\n" + nothing_written,
         {{"LONG2.83P", old_file}, {"long.txt", numbered_rows(70)}}},
        {"-f: the parts of an earlier, longer list are told",
         {{"VERBS3.83P", old_file}, {"VERBS4.83P", old_file}, {"verbs.txt", numbered_rows(70)}},
         {"-f", "verbs.txt"},
         "",
         0,
         "VERBS1.83P: 62 pairs, \"verbs (1/2)\"\nVERBS2.83P: 8 pairs, \"verbs (2/2)\"\n"
         "folioscriber-make: VERBS3.83P is left in place, a part of an earlier list\n"
         "folioscriber-make: VERBS4.83P is left in place, a part of an earlier list\n",
         "",
         {{"VERBS1.83P", verbs_part(1)},
          {"VERBS2.83P", verbs_part(2)},
          {"VERBS3.83P", old_file},
          {"VERBS4.83P", old_file},
          {"verbs.txt", numbered_rows(70)}}},
        {"a list named after a unit is lettered",
         {{"unit1.txt", numbered_rows(70)}},
         {"-v", "u", "unit1.txt"},
         "",
         0,
         "UNIT1A.83P: 62 pairs, \"u (1/2)\"\nUNIT1B.83P: 8 pairs, \"u (2/2)\"\n",
         "",
         {{"UNIT1A.83P", unit_part(1)}, {"UNIT1B.83P", unit_part(2)}, {"unit1.txt", numbered_rows(70)}}},
        {"-f replaces an existing file",
         {{"ANIMALS.83P", old_file}, {"animals.csv", animals_csv}},
         {"--force", "-v", "Pets", "animals.csv"},
         "",
         0,
         animals_headings + "ANIMALS.83P: 2 pairs, \"Pets\"\n",
         "",
         {{"ANIMALS.83P", example_bytes}, {"animals.csv", animals_csv}}},
        {"into another directory",
         {{"out/", ""}, {"animals.csv", animals_csv}},
         {"-o", "out", "-v", "Pets", "animals.csv"},
         "",
         0,
         animals_headings + "out/ANIMALS.83P: 2 pairs, \"Pets\"\n",
         "",
         {{"animals.csv", animals_csv}, {"out/", ""}, {"out/ANIMALS.83P", example_bytes}}},
        {"paths beyond ASCII",
         {{folder + "/", ""}, {"w\xC3\xB6rter.txt", "CAT\tFELINE\n"}},
         {"-o", folder, "-v", "Pets", "w\xC3\xB6rter.txt"},
         "",
         0,
         folder + "/WORTER.83P: 1 pair, \"Pets\"\n",
         "",
         {{"w\xC3\xB6rter.txt", "CAT\tFELINE\n"},
          {folder + "/", ""},
          {folder + "/WORTER.83P", file_of({"WORTER", "Pets", "CAT", "FELINE", "END", "END"})}}},
        {"a folder that is not there made with its parents, said once",
         {{"verbs.txt", numbered_rows(70)}},
         {"--output-dir", "new/verbs", "verbs.txt"},
         "",
         0,
         "folioscriber-make: made the folder new/verbs\n"
         "new/verbs/VERBS1.83P: 62 pairs, \"verbs (1/2)\"\nnew/verbs/VERBS2.83P: 8 pairs, \"verbs (2/2)\"\n",
         "",
         {{"new/", ""},
          {"new/verbs/", ""},
          {"new/verbs/VERBS1.83P", verbs_part(1)},
          {"new/verbs/VERBS2.83P", verbs_part(2)},
          {"verbs.txt", numbered_rows(70)}}},
        {"a file in the way of the folder",
         {{"new", old_file}, {"animals.csv", animals_csv}},
         {"-o", "new/pets", "animals.csv"},
         "",
         1,
         "",
         "folioscriber-make: cannot make the folder new/pets: Not a directory\n",
         {{"animals.csv", animals_csv}, {"new", old_file}}},
        {"a file where the folder would be",
         {{"pets", old_file}, {"animals.csv", animals_csv}},
         {"-o", "pets", "animals.csv"},
         "",
         1,
         "",
         "folioscriber-make: cannot make the folder pets: File exists\n",
         {{"animals.csv", animals_csv}, {"pets", old_file}}},
        {"no folder made for a list with problems",
         {{"bad.csv", "CAT\n"}},
         {"-o", "new", "bad.csv"},
         "",
         1,
         "",
         "bad.csv:1: the row \"CAT\" has no definition\n",
         {{"bad.csv", "CAT\n"}}},
    };
    // The checks are EXPECT and not ASSERT, so one run shows everything that differs in a case and
    // the remaining cases still run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ScratchDirectory directory;
        for (const auto& [name, bytes] : c.before) {
            // create_directory makes one level and does not make parents, so a case that needs
            // nested folders must list the outer one first, and a folder must come before the
            // files in it.
            if (name.ends_with('/')) {
                fs::create_directory(directory.path / name);
            } else {
                write_file(directory.path / name, bytes);
            }
        }
        const ToolRun run = make(directory.path, c.arguments, c.input);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.output, c.output);
        EXPECT_EQ(run.error, c.error);
        // Compares names and contents of everything in the directory, so a stray temporary file, a
        // folder made too soon or a replaced old file is found without a check of its own.
        EXPECT_EQ(files_in(directory.path), c.after);
    }
}

// A list written again under its program name leaves the parts of an
// earlier one that it does not replace, under whatever cut of the name they
// were numbered: the report names each after the files written, in order,
// and no other file, not one whose name merely starts alike.
TEST_F(MakeProcessTest, AnEarlierListsPartsLeftInPlaceAreNamed)
{
    // Both ends are included: parts("LONGLIS", 3, 4) gives LONGLIS3.83P and LONGLIS4.83P. The cut
    // may carry a folder, as in "out/LONGLIS", because the report names the files with the folder
    // given to -o.
    const auto parts = [](const std::string& cut, int first, int last) {
        std::vector<std::string> names;
        for (int part = first; part <= last; ++part) {
            names.push_back(cut + std::to_string(part) + ".83P");
        }
        return names;
    };
    // Builds the report lines of a numbered list: each part but the last has 62 pairs. For
    // example, 4 parts with 13 in the last stand for 3 * 62 + 13 = 199 pairs, and 2 parts with 8
    // stand for 70.
    const auto written = [](const std::string& folder, int parts, int last_pairs) {
        std::string lines;
        for (int part = 1; part <= parts; ++part) {
            lines += folder + "LONGLIS" + std::to_string(part) +
                     ".83P: " + (part < parts ? "62 pairs" : std::to_string(last_pairs) + " pairs") + ", \"list (" +
                     std::to_string(part) + "/" + std::to_string(parts) + ")\"\n";
        }
        return lines;
    };
    // Names close to those of the parts, each missing something: no number after the cut, a letter
    // in its place, or another extension. They are there in each case, so a search for old parts
    // that matched by the beginning of the name alone would add lines to the report and fail.
    const std::vector<std::string> alike{"LONGLISTX.83P", "LONGLI.83P", "LONGLI1.83G", "LONGLIS1.txt", "LONGLIS.83P"};
    const struct {
        const char* label;
        // Decides the cut of the name in the first run. 699 pairs need 12 parts, since 11 * 62 =
        // 682; a two-digit number leaves six letters of an eight-character name, so they are
        // LONGLI1 to LONGLI12. 199 pairs need 4 parts, and one digit leaves seven letters:
        // LONGLIS1 to LONGLIS4.
        int earlier_pairs;
        // The second run's length, chosen so that it covers the earlier files in part or not at
        // all: 199 pairs use a different cut than 699, 70 pairs replace the first two of four
        // parts, and 40 pairs fit in one volume under the uncut name LONGLIST.
        int pairs;
        // Given to the second run only. -f is needed where the new parts take names that exist, as
        // LONGLIS1 and LONGLIS2 do when 70 pairs follow 199.
        std::vector<std::string> options;
        std::string folder;  // -o, or empty for the current directory
        std::string written;
        // Sorted as text and not by number, so LONGLI10 to LONGLI12 come before LONGLI2;
        // LONGLI1.83P still comes first because a dot sorts before the digit 0.
        std::vector<std::string> left;  // sorted as the report names them
    } cases[] = {
        {"699 pairs, then 199: twelve parts of a shorter cut",
         699,
         199,
         {"-f"},
         "",
         written("", 4, 13),
         {"LONGLI1.83P", "LONGLI10.83P", "LONGLI11.83P", "LONGLI12.83P", "LONGLI2.83P", "LONGLI3.83P", "LONGLI4.83P",
          "LONGLI5.83P", "LONGLI6.83P", "LONGLI7.83P", "LONGLI8.83P", "LONGLI9.83P"}},
        {"199 pairs, then 70: the parts after the new ones",
         199,
         70,
         {"-f"},
         "",
         written("", 2, 8),
         parts("LONGLIS", 3, 4)},
        {"199 pairs, then one volume, in a folder given",
         199,
         40,
         {},
         "out",
         "out/LONGLIST.83P: 40 pairs, \"list\"\n",
         parts("out/LONGLIS", 1, 4)},
        {"with --group, none", 199, 40, {"-g"}, "", "LONGLIST.83G: 1 volume of 40 pairs, LONGLIST\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ScratchDirectory directory;
        // With an empty folder this is the scratch directory itself, and create_directories
        // accepts a directory that is there already, so one path serves the cases with and without
        // -o. Making the folder beforehand also keeps the "made the folder" line out of the
        // report.
        const fs::path output = directory.path / c.folder;
        fs::create_directories(output);
        for (const std::string& name : alike) {
            write_file(output / name, old_file);
        }
        write_file(directory.path / "list.txt", numbered_rows(c.earlier_pairs));
        std::vector<std::string> arguments{"-p", "LONGLIST"};
        if (!c.folder.empty()) {
            arguments.insert(arguments.end(), {"-o", c.folder});
        }
        arguments.push_back("list.txt");
        const ToolRun earlier_run = make(directory.path, arguments);
        // Stops the test here, because without the first run's files the second has no earlier
        // parts to find and its report would mean nothing.
        ASSERT_EQ(earlier_run.status, 0) << earlier_run.error;
        // Taken between the two runs, so that the names reported later can be shown to be files
        // that were there before the second run, not ones it made.
        const std::string earlier = list_directory(output);
        // The list is overwritten under the same name and made with the same -p, so the two runs
        // differ in nothing but the number of pairs and the options added.
        write_file(directory.path / "list.txt", numbered_rows(c.pairs));
        arguments.insert(arguments.begin(), c.options.begin(), c.options.end());
        const ToolRun run = make(directory.path, arguments);
        EXPECT_EQ(run.status, 0);
        // The files written are told first and the parts left in place after them. Leaving them is
        // not an error: the lines go to standard output and the status is 0.
        std::string told = c.written;
        for (const std::string& name : c.left) {
            told += "folioscriber-make: " + name + " is left in place, a part of an earlier list\n";
        }
        EXPECT_EQ(run.output, told);
        EXPECT_EQ(run.error, "");
        for (const std::string& name : c.left) {
            // The listing has bare names, one a line, so the folder is taken off first. The line
            // break at the end keeps a longer name that starts alike from passing for the one
            // looked for.
            EXPECT_NE(earlier.find(fs::path(name).filename().string() + "\n"), std::string::npos) << name;
        }
    }
}

// A folder the user may not make is refused with the system's reason before
// anything is written. Root makes any folder, so root runs the tool as nobody.
TEST_F(MakeProcessTest, AFolderThatCannotBeMadeWritesNothing)
{
    SKIP_UNDER_WINE("a directory's permission bits do not bind a Windows program");
    const ScratchDirectory directory;
    // These bits are 0755. When the tool runs as another user than the owner, that user needs read
    // and search permission to reach the list and the shut folder.
    const fs::perms open_to_all = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(directory.path, open_to_all);
    write_file(directory.path / "animals.csv", animals_csv);
    fs::create_directory(directory.path / "shut");
    // Takes the write bit from the owner, which leaves 0555: group and others had none to begin
    // with. So the folder is closed to the user running the test as well as to the one that root
    // switches to.
    fs::permissions(directory.path / "shut", open_to_all & ~fs::perms::owner_write);
    // Copied where the unprivileged user can reach it; the build tree may not be.
    const ScratchDirectory tools;
    fs::permissions(tools.path, open_to_all);
    const fs::path tool = tools.path / maker.filename();
    fs::copy_file(maker, tool);
    // Root is not held back by permission bits, so the switch to an unprivileged user is asked for
    // only when the effective user is root. Anyone else runs the tool as themselves and is stopped
    // by the missing owner's write bit.
    const Limits user{.unprivileged = ::geteuid() == 0, .file_size = std::nullopt, .umask = 022};
    // Two levels are missing below shut, so the tool has to make a parent first; the message must
    // still name the whole folder asked for.
    const ToolRun run = run_tool(tool, directory.path, "", user, {"-o", "shut/new/pets", "animals.csv"});
    // 125 is taken to mean that the user could not be switched, in which case the tool itself has
    // not been tried and the test has nothing to judge.
    if (run.status == 125) {
        GTEST_SKIP() << "cannot switch to an unprivileged user here";
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.error, "folioscriber-make: cannot make the folder shut/new/pets: Permission denied\n");
    // The extra parentheses are needed because the macro would otherwise take the commas inside
    // the braces as separators of its own arguments. The content shows that no part of new/pets
    // was made and no volume ended up elsewhere.
    EXPECT_EQ(files_in(directory.path), (Files{{"animals.csv", animals_csv}, {"shut/", ""}}));
}

// 150 pairs make three volumes, which folioscriber-list lists as the rows in order.
TEST_F(MakeProcessTest, ALongListBecomesThreeVolumesThatListBackAsItsRows)
{
    const ScratchDirectory directory;
    write_file(directory.path / "Long List.txt", numbered_rows(150));
    // No names are given, so both come from "Long List.txt": the program name drops the space,
    // turns to capitals and is cut to seven letters to leave room for the part's digit, while the
    // volume name keeps the stem as written and gains "(1/3)".
    const ToolRun run = make(directory.path, {"Long List.txt"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output,
              "LONGLIS1.83P: 62 pairs, \"Long List (1/3)\"\n"
              "LONGLIS2.83P: 62 pairs, \"Long List (2/3)\"\n"
              "LONGLIS3.83P: 26 pairs, \"Long List (3/3)\"\n");
    EXPECT_EQ(run.error, "");
    const fs::path lister = tool_under_test("FOLIOSCRIBER_LIST_TOOL", FOLIOSCRIBER_LIST_BINARY);
    // The three listings are joined and compared as one text, so a row lost, repeated or moved at
    // the border between two volumes shows up as a difference.
    std::string listed;
    std::string expected;
    for (int part = 1; part <= 3; ++part) {
        const std::string progname = "LONGLIS" + std::to_string(part);
        const ToolRun list = run_tool(lister, directory.path, "", {}, {progname + ".83P"});
        EXPECT_EQ(list.status, 0) << list.error;
        listed += list.output;
        expected += progname + "\nLong List (" + std::to_string(part) + "/3)\n";
        // Part 1 covers rows 1 to 62, part 2 rows 63 to 124 and part 3 starts at 125; std::min
        // ends it at 150, where a full part would run to 186.
        for (int row = (part - 1) * 62 + 1; row <= std::min(part * 62, 150); ++row) {
            expected += "word " + std::to_string(row) + "\ndefinition " + std::to_string(row) + "\n";
        }
        expected += "END\nEND\n";
    }
    EXPECT_EQ(listed, expected);
}

// With --group 150 pairs make one group file holding the three volumes,
// named after the stem they share, which folioscriber-list lists in turn, or
// one with --part.
TEST_F(MakeProcessTest, ALongListBecomesOneGroupFile)
{
    // The stem ends in digits, so the parts are lettered A to C. To keep the number 150 and the
    // letter within eight characters, VERBES is cut to VERB.
    const auto part_name = [](int part) { return "VERB150" + std::string(1, static_cast<char>('A' + part - 1)); };
    const ScratchDirectory directory;
    write_file(directory.path / "verbes 150.txt", numbered_rows(150));
    const ToolRun run = make(directory.path, {"--group", "verbes 150.txt"});
    EXPECT_EQ(run.status, 0) << run.error;
    EXPECT_EQ(run.output, "VERB150.83G: 3 volumes of 150 pairs, VERB150A to VERB150C\n");
    // The group takes the place of the single files. This also matters further down, where the
    // same list is made without --group in this directory and would be refused if the .83P files
    // existed.
    EXPECT_FALSE(fs::exists(directory.path / "VERB150A.83P"));
    const fs::path lister = tool_under_test("FOLIOSCRIBER_LIST_TOOL", FOLIOSCRIBER_LIST_BINARY);
    std::string expected;
    std::string second;
    // Builds both expectations in one pass: expected collects the listing of the whole group, and
    // second keeps the part that --part 2 should print alone.
    for (int part = 1; part <= 3; ++part) {
        std::string answers = part_name(part) + "\nverbes 150 (" + std::to_string(part) + "/3)\n";
        for (int row = (part - 1) * 62 + 1; row <= std::min(part * 62, 150); ++row) {
            answers += "word " + std::to_string(row) + "\ndefinition " + std::to_string(row) + "\n";
        }
        answers += "END\nEND\n";
        expected += answers;
        second = part == 2 ? answers : second;
    }
    const ToolRun all = run_tool(lister, directory.path, "", {}, {"VERB150.83G"});
    EXPECT_EQ(all.status, 0) << all.error;
    EXPECT_EQ(all.output, expected);
    const ToolRun one = run_tool(lister, directory.path, "", {}, {"--part", "2", "VERB150.83G"});
    EXPECT_EQ(one.output, second);
    // Each volume in the group is the program its own file holds.
    const ToolRun parts = make(directory.path, {"verbes 150.txt"});
    // Runs without -f beside the group file: VERB150.83G and VERB150A.83P differ in name and
    // extension, so neither stands in the way of the other.
    ASSERT_EQ(parts.status, 0) << parts.error;
    for (int part = 1; part <= 3; ++part) {
        const ToolRun alone = run_tool(lister, directory.path, "", {}, {part_name(part) + ".83P"});
        const ToolRun in_group =
            run_tool(lister, directory.path, "", {}, {"--part", std::to_string(part), "VERB150.83G"});
        // Compares the two as the lister prints them, so it holds for the names and pairs of the
        // volumes and says nothing about how the bytes lie in a group.
        EXPECT_EQ(alone.output, in_group.output) << part;
    }
}

// The round trip the manual shows: volumes out to a list (CSV, or a
// workbook), and folioscriber-make given the list and the names makes the
// same files again, the parts of a long list and its group file alike.
TEST_F(MakeProcessTest, VolumesOutToAListAndBackAreTheSameFiles)
{
    const fs::path lister = tool_under_test("FOLIOSCRIBER_LIST_TOOL", FOLIOSCRIBER_LIST_BINARY);
    const ScratchDirectory directory;
    write_file(directory.path / "Long List.txt", numbered_rows(150));
    ASSERT_EQ(make(directory.path, {"Long List.txt"}).status, 0);
    // Both forms of the same volumes are kept in one directory as the reference: three .83P files
    // and LONGLIS.83G, named after the stem the parts share.
    ASSERT_EQ(make(directory.path, {"--group", "Long List.txt"}).status, 0);
    const std::vector<std::string> parts{"LONGLIS1.83P", "LONGLIS2.83P", "LONGLIS3.83P"};
    for (const char* kind : {"--csv", "--xlsx"}) {
        SCOPED_TRACE(kind);
        // The third character tells the two options apart: c in --csv, x in --xlsx. The extension
        // follows the option, so the list is saved under a name that fits its content.
        const std::string list_name = std::string("list.") + (kind[2] == 'c' ? "csv" : "xlsx");
        std::vector<std::string> arguments{kind};
        arguments.insert(arguments.end(), parts.begin(), parts.end());
        const ToolRun of_parts = run_tool(lister, directory.path, "", {}, arguments);
        ASSERT_EQ(of_parts.status, 0) << of_parts.error;
        const ToolRun of_group = run_tool(lister, directory.path, "", {}, {kind, "LONGLIS.83G"});
        ASSERT_EQ(of_group.status, 0) << of_group.error;
        // The lister must give the same bytes for three files as for one group. That lets a single
        // saved list serve for remaking both forms below.
        EXPECT_EQ(of_group.output, of_parts.output);

        // A new directory for each kind keeps the remade files apart from the originals they are
        // compared with, and spares the runs -f.
        const ScratchDirectory again;
        write_file(again.path / list_name, of_parts.output);
        // The names have to be given again because the tool would otherwise make them from
        // list.csv or list.xlsx. The full LONGLIST and "Long List" are passed, and the tool cuts
        // and numbers them as it did the first time.
        const ToolRun made = make(again.path, {"-p", "LONGLIST", "-v", "Long List", list_name});
        EXPECT_EQ(made.status, 0) << made.error;
        const ToolRun grouped = make(again.path, {"-g", "-p", "LONGLIST", "-v", "Long List", list_name});
        EXPECT_EQ(grouped.status, 0) << grouped.error;
        for (const std::string& file : {parts[0], parts[1], parts[2], std::string("LONGLIS.83G")}) {
            EXPECT_EQ(read_file(again.path / file), read_file(directory.path / file)) << file;
        }
    }
}

// A workbook goes to a file or a pipe, never to the terminal it would garble.
TEST_F(MakeProcessTest, AWorkbookIsNotWrittenToATerminal)
{
    SKIP_UNDER_WINE("script gives the Linux tool a terminal");
    if (!fs::exists("/usr/bin/script")) {
        GTEST_SKIP() << "no script(1) to give the tool a terminal";
    }
    const fs::path lister = tool_under_test("FOLIOSCRIBER_LIST_TOOL", FOLIOSCRIBER_LIST_BINARY);
    const ScratchDirectory directory;
    const std::vector<std::uint8_t> example = example_file();
    write_file(directory.path / "ANIMALS.83P", std::string(example.begin(), example.end()));
    // script runs the command on a pseudo-terminal: -q leaves out its own messages, -e passes on
    // the command's exit status, -c gives the command, and the transcript goes to /dev/null. What
    // the command writes to that terminal comes back as standard output, error messages included.
    const ToolRun run = run_tool("/usr/bin/script", directory.path, "", {},
                                 {"-qec", lister.string() + " --xlsx ANIMALS.83P", "/dev/null"});
    EXPECT_EQ(run.status, 1);
    // Looks for the message within the output and does not compare it whole, since it arrives by
    // way of the terminal. The status is still the lister's own, thanks to -e.
    EXPECT_NE(run.output.find("a workbook is not written to a terminal"), std::string::npos) << run.output;
    // A workbook is a zip file and begins with PK, so its absence shows that no part of the
    // workbook's start was sent before the refusal.
    EXPECT_EQ(run.output.find("PK"), std::string::npos);
}

// openpyxl, where it is installed, reads the saved workbook's cells as the text saved.
TEST_F(MakeProcessTest, OpenpyxlReadsTheSavedWorkbookAsText)
{
    SKIP_UNDER_WINE("openpyxl runs as a Linux program");
    const fs::path python = "/usr/bin/python3";
    const ScratchDirectory directory;
    // The existence check comes first and ends the condition where there is no Python, so run_tool
    // is not asked to start a missing program.
    if (!fs::exists(python) || run_tool(python, directory.path, "", {}, {"-c", "import openpyxl"}).status != 0) {
        GTEST_SKIP() << "no python3-openpyxl";
    }
    const fs::path lister = tool_under_test("FOLIOSCRIBER_LIST_TOOL", FOLIOSCRIBER_LIST_BINARY);
    // Texts that a spreadsheet would otherwise turn into something else: a number that loses its
    // zeros, a formula, a signed number and a date or fraction. The last row adds letters and
    // signs beyond ASCII.
    write_file(directory.path / "numbers.txt", "007\t=SUM(A1)\n+33\t1/2\ncaf\u00E9\t\u03B8 \u2264 \u03C0\n");
    ASSERT_EQ(make(directory.path, {"-p", "NUMBERS", "-v", "Numbers", "numbers.txt"}).status, 0);
    const ToolRun saved = run_tool(lister, directory.path, "", {}, {"--xlsx", "NUMBERS.83P"});
    ASSERT_EQ(saved.status, 0) << saved.error;
    write_file(directory.path / "numbers.xlsx", saved.output);
    // Prints each cell as value:type:format. An s stands for a string cell and @ is the number
    // format for text, so "007:s:@" means that the zeros are kept and stay kept when the cell is
    // edited. The heading row Word, Definition is added by the lister and is not in the volume.
    const ToolRun read = run_tool(python, directory.path, "", {},
                                  {"-c",
                                   "import openpyxl\n"
                                   "sheet = openpyxl.load_workbook('numbers.xlsx').active\n"
                                   "print(sheet.title)\n"
                                   "for row in sheet.iter_rows():\n"
                                   "    print('|'.join(f'{c.value}:{c.data_type}:{c.number_format}' for c in row))\n"});
    ASSERT_EQ(read.status, 0) << read.error;
    EXPECT_EQ(read.output,
              "Numbers\n"
              "Word:s:@|Definition:s:@\n"
              "007:s:@|=SUM(A1):s:@\n"
              "+33:s:@|1/2:s:@\n"
              "caf\u00E9:s:@|\u03B8 \u2264 \u03C0:s:@\n");
}

// folioscriber-list reads a group's volumes as the page does: each of the
// group files of a list too long for one lists the parts it holds, and a
// group of two lists' volumes (which the page, opening one list, refuses)
// lists them both.
TEST_F(MakeProcessTest, GroupFilesListAsTheirListsParts)
{
    const ScratchDirectory directory;
    std::string wide;
    // 40 * 62 = 2480 rows fill forty volumes exactly. Words and definitions are padded to 16
    // characters, the most a word may have, so the volumes are large and a single group file
    // cannot take them all; numbered_rows has shorter texts and would group differently.
    for (int row = 0; row < 40 * 62; ++row) {
        const std::string number = std::to_string(row);
        wide += "w" + std::string(15 - number.size(), '0') + number + "\td" + std::string(15 - number.size(), '0') +
                number + "\n";
    }
    write_file(directory.path / "wide.txt", wide);
    const ToolRun run = make(directory.path, {"--group", "wide.txt"});
    ASSERT_EQ(run.status, 0) << run.error;
    // A group file is named after the first volume in it when the list needs several: the second
    // begins with volume 31. 30 * 62 = 1860 and 10 * 62 = 620 pairs together make up the 2480.
    EXPECT_EQ(run.output,
              "WIDE1.83G: 30 volumes of 1860 pairs, WIDE1 to WIDE30\n"
              "WIDE31.83G: 10 volumes of 620 pairs, WIDE31 to WIDE40\n");
    const fs::path lister = tool_under_test("FOLIOSCRIBER_LIST_TOOL", FOLIOSCRIBER_LIST_BINARY);
    // --part counts within the file and not within the list: part 10 of the second file is volume
    // 40. Rows are numbered from 0 here, so its first is 39 * 62 = 2418.
    const ToolRun last = run_tool(lister, directory.path, "", {}, {"--part", "10", "WIDE31.83G"});
    EXPECT_EQ(last.status, 0) << last.error;
    EXPECT_TRUE(last.output.starts_with("WIDE40\nwide (40/40)\nw000000000002418\n")) << last.output;

    write_file(directory.path / "cats.txt", numbered_rows(70));
    write_file(directory.path / "dogs.txt", numbered_rows(70));
    ASSERT_EQ(make(directory.path, {"cats.txt"}).status, 0);
    ASSERT_EQ(make(directory.path, {"dogs.txt"}).status, 0);
    std::vector<std::vector<std::uint8_t>> files;
    // Takes part 1 of one list and part 2 of the other, so the volumes neither share a stem nor
    // make a complete list together.
    for (const std::string name : {"CATS1.83P", "DOGS2.83P"}) {
        const std::string file = *read_file(directory.path / name);
        files.emplace_back(file.begin(), file.end());
    }
    // The group is put together with the library because a run of the tool groups the volumes of
    // one list. Two volumes fit in one group file, so the first result is the whole of it.
    const std::vector<std::uint8_t> mixed = volume::group_files(files).front().file;
    write_file(directory.path / "MIXED.83G", std::string(mixed.begin(), mixed.end()));
    const ToolRun both = run_tool(lister, directory.path, "", {}, {"MIXED.83G"});
    EXPECT_EQ(both.status, 0) << both.error;
    EXPECT_TRUE(both.output.starts_with("CATS1\ncats (1/2)\n")) << both.output;
    EXPECT_NE(both.output.find("DOGS2\ndogs (2/2)\n"), std::string::npos) << both.output;
}

// Of two runs writing the same name, the one that comes second to the rename
// keeps the other's file and says it exists. The first run's sync of its
// temporary file is held back a second by strace, so that the other run
// writes the file after the first has found the name free.
TEST_F(MakeProcessTest, OfTwoRunsWritingOneNameTheSecondKeepsTheFirstsFile)
{
    SKIP_UNDER_WINE("strace follows the Wine loader, not the Windows program");
    std::string strace;
    // Goes through both places and keeps the last one that can be executed; strace stays empty if
    // there is none, and the test is then skipped.
    for (const char* candidate : {"/usr/bin/strace", "/bin/strace"}) {
        strace = ::access(candidate, X_OK) == 0 ? candidate : strace;
    }
    if (strace.empty()) {
        GTEST_SKIP() << "strace is not installed; install strace to run this test";
    }
    const ScratchDirectory directory;
    write_file(directory.path / "animals.csv", animals_csv);
    // Started without waiting for its end, so the second run can take place meanwhile. strace
    // follows child processes, throws its trace away and delays the first fsync by 1,000,000
    // microseconds, one second. Leak detection is turned off because LeakSanitizer does not work
    // under ptrace, which strace uses.
    const StartedTool held =
        start_tool(strace, directory.path, "", {},
                   {"-f", "-qq", "-o", "/dev/null", "-E", "ASAN_OPTIONS=detect_leaks=0", "-e",
                    "inject=fsync:delay_enter=1000000:when=1", maker.string(), "-v", "Held", "animals.csv"});
    // Recognises the held run's temporary file by its extension, whatever the rest of its name. It
    // is used twice: to wait for the moment the write has begun, and at the end to see that
    // neither run left such a file.
    const auto temporary_there = [&] {
        for (const auto& entry : fs::directory_iterator(directory.path)) {
            if (entry.path().extension() == ".tmp") {
                return true;
            }
        }
        return false;
    };
    siginfo_t ended{};
    // Waits until the temporary file appears or the held run has ended, so a run that fails early
    // does not leave the test waiting for good. WNOHANG makes waitid return at once, with si_pid
    // still 0 while the process lives; WNOWAIT leaves an ended process to be collected by
    // finish_tool.
    while (!temporary_there() && ::waitid(P_PID, held.pid, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           ended.si_pid == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Without the temporary file the held run is not in the state this test is about: past its
    // look at the name, before its rename.
    ASSERT_TRUE(temporary_there()) << "the held run ended before its write";
    // Has to finish within the held run's one-second delay. It needs no -f, since ANIMALS.83P does
    // not exist yet, and its volume name tells its file from the held run's.
    const ToolRun other = make(directory.path, {"-v", "Other", "animals.csv"});
    EXPECT_EQ(other.status, 0) << other.error;
    const ToolRun first = finish_tool(held);
    EXPECT_EQ(first.status, 1);
    // The line about the headings had been reported before the write failed; no line claims that
    // ANIMALS.83P was made by this run.
    EXPECT_EQ(first.output, animals_headings);
    EXPECT_EQ(first.error, "folioscriber-make: could not write ANIMALS.83P: File exists\n");
    // The content must be the volume called "Other". A plain rename replaces an existing file
    // silently, so finding "Held" here would mean that the tool no longer refuses at the last
    // step.
    EXPECT_EQ(read_file(directory.path / "ANIMALS.83P"),
              file_of({"ANIMALS", "Other", "CAT", "FELINE", "DOG", "CANINE", "END", "END"}));
    EXPECT_FALSE(temporary_there());
}

// A report that does not arrive is a failure, though the files are in place.
TEST_F(MakeProcessTest, LostReportIsAFailure)
{
    SKIP_UNDER_WINE("no /dev/full and no closed standard output there");
    // Two ways to lose the output: a device that accepts the open but fails on writing, and a
    // descriptor that is closed from the start. Both must turn into status 1.
    for (const Output output : {Output::full_device, Output::closed}) {
        SCOPED_TRACE(static_cast<int>(output));
        const ScratchDirectory directory;
        write_file(directory.path / "animals.csv", animals_csv);
        const ToolRun run = run_tool(maker, directory.path, "", {.output = output}, {"animals.csv"});
        EXPECT_EQ(run.status, 1);
        // Only the beginning is compared, because the system's reason that follows is not the same
        // for a full device and for a closed descriptor.
        EXPECT_TRUE(run.error.starts_with("folioscriber-make: cannot write the report: ")) << run.error;
        // The volume is complete in spite of status 1, so a caller who sees the failure and runs
        // the tool again will find the file there already.
        EXPECT_EQ(read_file(directory.path / "ANIMALS.83P"),
                  file_of({"ANIMALS", "animals", "CAT", "FELINE", "DOG", "CANINE", "END", "END"}));
        // --help writes no files, but its text is checked for arrival in the same way and has a
        // message of its own.
        const ToolRun help = run_tool(maker, directory.path, "", {.output = output}, {"--help"});
        EXPECT_EQ(help.status, 1);
        EXPECT_TRUE(help.error.starts_with("folioscriber-make: cannot write the usage: ")) << help.error;
    }
}

// A list full of problems is told its first hundred, then how many more.
TEST_F(MakeProcessTest, AListFullOfProblemsIsToldItsFirstHundred)
{
    const ScratchDirectory directory;
    std::string list;
    std::string told;
    // Makes 102 bad rows but expects messages for the first 100, so the closing line has to say 2
    // more. U+20B9 suits this because it has no plain form to fall back on, unlike the euro sign,
    // which a later test expects to be written as EUR.
    for (int line = 1; line <= 102; ++line) {
        list += "x,\u20B9\n";
        if (line <= 100) {
            told += "euros.csv:" + std::to_string(line) +
                    ": the definition \"\u20B9\" cannot be typed: \u201C\u20B9\u201D (U+20B9) has no calculator "
                    "character\n";
        }
    }
    write_file(directory.path / "euros.csv", list);
    const ToolRun run = make(directory.path, {"euros.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.error, told + "euros.csv: and 2 more problems\n");
}

// A list saved by LibreOffice Calc as CSV in Windows-1252, as "Unicode
// Text" and as CSV in Mac Roman, the last also with each line ended by a CR
// alone as a classic Mac saves it, makes the volume of the same list in
// UTF-8, its heading row left out and its typography in plain characters;
// each code page is told from the other, or named.
TEST_F(MakeProcessTest, SpreadsheetSavesMakeTheVolumeOfTheirList)
{
    // Each variant of the list must report the same replacements, since the characters are the
    // same once decoded. A wrong guess of the code page would give other characters here, and so
    // another line.
    const std::string plain =
        "written in plain characters: \u2019 (U+2019) as ' once, \u2013 (U+2013) as - once, "
        "\u0153 (U+0153) as oe once\n";
    const std::string headings =
        "its first row (\"Fran\u00E7ais\", \"English\") is read as headings; --no-header keeps it as a pair\n";
    const std::string windows1252_guessed =
        "read as Windows-1252, since it is not UTF-8; --encoding mac-roman reads it otherwise\n";
    const std::string mac_roman_guessed =
        "read as Mac Roman, since it is not UTF-8; --encoding windows-1252 reads it otherwise\n";
    // One list in several encodings. guessed is the note expected when the tool had to choose a
    // code page; it is empty where --encoding names one and for the Unicode save, as nothing is
    // guessed there.
    const struct {
        std::string file_name;
        std::vector<std::string> options;
        std::string guessed;
        // When set, the fixture is rewritten with CR line ends before the run. The guess must come
        // out as Mac Roman both ways, so it may not depend on how the lines end.
        bool classic_mac_line_ends;
    } saves[] = {
        {"french-windows-1252.csv", {}, windows1252_guessed, false},
        {"french-windows-1252.csv", {"--encoding", "windows-1252"}, "", false},
        {"french-unicode.txt", {}, "", false},
        {"french-mac-roman.csv", {}, mac_roman_guessed, false},
        {"french-mac-roman.csv", {}, mac_roman_guessed, true},
        {"french-mac-roman.csv", {"--encoding", "mac-roman"}, "", true},
    };
    // One expected file for all the saves. It shows what becomes of the characters: é, ê, ë, à and
    // ç are stored as single calculator codes, the curly apostrophe becomes ', the dash becomes -
    // and œ becomes the two letters oe.
    const std::string expected =
        file_of({"FRENCH", "French",
                 "l'\x96"
                 "cole",
                 "the school", "la for\x98t", "the forest", "\x98tre", "to be", "oeuvre", "work", "No\x99l - f\x98te",
                 "Christmas", "d\x96j\x8F vu", "already seen", "gar\xB3on", "boy", "END", "END"});
    for (const auto& save : saves) {
        SCOPED_TRACE(save.file_name + (save.classic_mac_line_ends ? " with CR line ends" : ""));
        const ScratchDirectory directory;
        std::string bytes = source_file(("tests/lists/" + save.file_name).c_str());
        if (save.classic_mac_line_ends) {
            std::replace(bytes.begin(), bytes.end(), '\n', '\r');
        }
        write_file(directory.path / save.file_name, bytes);
        std::vector<std::string> arguments{"-p", "FRENCH", "-v", "French"};
        arguments.insert(arguments.end(), save.options.begin(), save.options.end());
        arguments.push_back(save.file_name);
        const ToolRun run = make(directory.path, arguments);
        EXPECT_EQ(run.status, 0) << run.error;
        // The report has a fixed order: the code page first, as nothing can be read without it,
        // then the heading row, then the replaced characters and last the file. The first line is
        // missing where no guess was made.
        const std::string told = save.guessed.empty() ? "" : save.file_name + ": " + save.guessed;
        EXPECT_EQ(run.output, told + save.file_name + ": " + headings + save.file_name + ": " + plain +
                                  "FRENCH.83P: 7 pairs, \"French\"\n");
        EXPECT_EQ(read_file(directory.path / "FRENCH.83P"), expected);
    }
}

// A study set's separator, found where every line shows it, writes the file
// that naming it writes, and says so; where the rows refused as too long hold
// one, the report ends with the options that read them, which do.
TEST_F(MakeProcessTest, StudySetSeparatorsFoundOrSuggested)
{
    const ScratchDirectory directory;
    // Both lines contain " = ", but the comma is in the second alone, so a comma cannot be the
    // separator here. The expected definition "the house, home" shows that it is kept as text.
    write_file(directory.path / "found.txt", "el ni\xC3\xB1o = the child\nla casa = the house, home\n");
    // Made beforehand so that neither run reports a new folder; the outputs then differ just by
    // the note on the separator and the folder's name.
    fs::create_directory(directory.path / "found");
    const ToolRun found = make(directory.path, {"-o", "found", "found.txt"});
    fs::create_directory(directory.path / "named");
    const ToolRun named = make(directory.path, {"-o", "named", "--separator", " = ", "found.txt"});
    EXPECT_EQ(found.status, 0) << found.error;
    EXPECT_EQ(found.output,
              "found.txt: read with ' = ' between word and definition; --separator gives another\n"
              "found/FOUND.83P: 2 pairs, \"found\"\n");
    EXPECT_EQ(named.output, "named/FOUND.83P: 2 pairs, \"found\"\n");
    EXPECT_EQ(read_file(directory.path / "found" / "FOUND.83P"),
              file_of({"FOUND", "found", "el ni\xB5o", "the child", "la casa", "the house, home", "END", "END"}));
    // The separator found and the separator named must give identical files, so the note is the
    // one thing the guess adds.
    EXPECT_EQ(read_file(directory.path / "found" / "FOUND.83P"), read_file(directory.path / "named" / "FOUND.83P"));

    // Two pairs on one line, with ; between them and " = " inside them. The tool does not split
    // this by itself: it refuses the list and suggests the options.
    const std::string study_set = "photosynthesis = making food;respiration = releasing energy\n";
    write_file(directory.path / "bio.csv", study_set);
    const ToolRun refused = make(directory.path, {"bio.csv"});
    EXPECT_EQ(refused.status, 1);
    // The line break at the start of the expected ending makes sure that the suggestion is a line
    // by itself, after the problems, and not the tail of another message.
    EXPECT_TRUE(refused.error.ends_with("\nbio.csv: try --separator ' = ' --row-separator ';'\n")) << refused.error;
    EXPECT_FALSE(fs::exists(directory.path / "BIO.83P"));
    // Uses the very options suggested above. The last definition, "releasing energy", is expected
    // without the line break that ends the file, though the row separator is now a semicolon.
    const ToolRun suggested = make(directory.path, {"--separator", " = ", "--row-separator", ";", "bio.csv"});
    EXPECT_EQ(suggested.status, 0) << suggested.error;
    EXPECT_EQ(read_file(directory.path / "BIO.83P"), file_of({"BIO", "bio", "photosynthesis", "making food",
                                                              "respiration", "releasing energy", "END", "END"}));
}

// A Spanish list from a spreadsheet holds the calculator's codes for its
// letters; its heading row is not a pair.
// Lists as teachers save them, each read the way its rows mean: its files
// are those of the same rows written as a plain UTF-8 CSV of word and
// definition, and the report says how it was read otherwise than as written.
TEST_F(MakeProcessTest, ListsMakeTheFilesOfTheirRowsAsPlainCsv)
{
    // The rows of both numbered fixtures and of the numbered CSV, with the column of numbers left
    // out. The curly apostrophe is kept, so this file goes through the same replacement as the
    // originals.
    const std::string numbered_csv =
        "Word,Meaning\nla pomme,the apple\nle chat,the cat\nl\xE2\x80\x99\xC3\xA9"
        "cole,the school\n";
    const std::string numbered_note =
        ": its first column numbers the rows; the words are read from the second and third; --columns 1,2 reads "
        "the first two\n";
    const struct {
        const char* label;
        std::string file_name;
        std::string bytes;  // or the fixture in tests/lists
        // If set, the file's bytes come from this fixture and the field bytes is ignored; nullptr
        // means that bytes holds the content.
        const char* fixture;
        std::vector<std::string> options;
        // The same pairs in the simplest form the tool reads. For nombres.csv it equals the
        // original: with just two columns, 1, 2, 3 are the words to learn and not row numbers, so
        // they have to stay.
        std::string plain_csv;
        // Checked by its presence, and skipped when empty. An empty note therefore does not claim
        // that the report is silent.
        std::string note;  // a line of the report, after the file's name
    } cases[] = {
        {"a numbered workbook by openpyxl", "unit.xlsx", "", "numbered-openpyxl.xlsx", {}, numbered_csv, numbered_note},
        {"a numbered workbook by Calc", "unit.ods", "", "numbered-calc.ods", {}, numbered_csv, numbered_note},
        {"a numbered workbook, columns by heading",
         "unit.xlsx",
         "",
         "numbered-openpyxl.xlsx",
         {"--columns", "word,Meaning"},
         numbered_csv,
         ": written in plain characters: \xE2\x80\x99 (U+2019) as ' once\n"},
        {"a numbered CSV",
         "unit.csv",
         "Nr.,Word,Meaning\n1,la pomme,the apple\n2,le chat,the cat\n3,l\xE2\x80\x99\xC3\xA9"
         "cole,the school\n",
         nullptr,
         {},
         numbered_csv,
         numbered_note},
        {"a list of number words",
         "nombres.csv",
         "1,un\n2,deux\n3,trois\n",
         nullptr,
         {},
         "1,un\n2,deux\n3,trois\n",
         ""},
        {"a Mac Roman CSV with CR line ends",
         "palabras.csv",
         "Palabra,Definici\x97n\rel ni\x96o,the child\rma\x96"
         "ana,tomorrow\rla canci\x97n,the song\r",
         nullptr,
         {},
         "Palabra,Definici\xC3\xB3n\nel ni\xC3\xB1o,the child\nma\xC3\xB1"
         "ana,tomorrow\nla canci\xC3\xB3n,the song\n",
         ": read as Mac Roman, since it is not UTF-8; --encoding windows-1252 reads it otherwise\n"},
        {"a Windows-1252 CSV",
         "mots.csv",
         "l\x92\xE9l\xE8ve,the pupil\n\xAB oui \xBB,yes\n\x9Cuvre,work\n",
         nullptr,
         {},
         "l\xE2\x80\x99\xC3\xA9l\xC3\xA8ve,the pupil\n\xC2\xAB oui \xC2\xBB,yes\n\xC5\x93uvre,work\n",
         ": read as Windows-1252, since it is not UTF-8; --encoding mac-roman reads it otherwise\n"},
        {"a study set with / between word and definition",
         "verbs.txt",
         "to run / correr\nto eat / comer\n",
         nullptr,
         {},
         "to run,correr\nto eat,comer\n",
         ": read with ' / ' between word and definition; --separator gives another\n"},
        {"a price in euros",
         "prices.csv",
         "\"1,249.50 \xE2\x82\xAC\",price\n",
         nullptr,
         {},
         "\"1,249.50 EUR\",price\n",
         ": written in plain characters: \xE2\x82\xAC (U+20AC) as EUR once\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ScratchDirectory list;
        write_file(list.path / c.file_name,
                   c.fixture != nullptr ? source_file(("tests/lists/" + std::string(c.fixture)).c_str()) : c.bytes);
        std::vector<std::string> arguments = c.options;
        // Writing into out keeps the volumes apart from the lists, whose names and contents differ
        // between the two directories and would spoil the comparison at the end.
        arguments.insert(arguments.end(), {"-o", "out", c.file_name});
        const ToolRun run = make(list.path, arguments);
        EXPECT_EQ(run.status, 0) << run.error;
        if (!c.note.empty()) {
            // A line break is put before the output as well as before the note, so the note must
            // begin a line and can still be found on the first one.
            EXPECT_NE(("\n" + run.output).find("\n" + c.file_name + c.note), std::string::npos) << run.output;
        }
        const ScratchDirectory plain;
        // The plain list gets the original's name up to the last dot. Program and volume names are
        // made from it, as neither -p nor -v is given, so another stem would change the files'
        // names and bytes.
        const std::string stem = c.file_name.substr(0, c.file_name.rfind('.'));
        write_file(plain.path / (stem + ".csv"), c.plain_csv);
        const ToolRun plain_run = make(plain.path, {"-o", "out", stem + ".csv"});
        ASSERT_EQ(plain_run.status, 0) << plain_run.error;
        EXPECT_EQ(files_in(list.path / "out"), files_in(plain.path / "out"));
    }
}

TEST_F(MakeProcessTest, AccentedLettersAreStoredAsCalculatorCodes)
{
    const ScratchDirectory directory;
    write_file(directory.path / "espa\xC3\xB1ol.csv",
               "palabra;definici\xC3\xB3n\nni\xC3\xB1o;child\ncaf\xC3\xA9;coffee\n");
    const ToolRun run = make(directory.path, {"-v", "Ni\xC3\xB1os", "espa\xC3\xB1ol.csv"});
    EXPECT_EQ(run.status, 0) << run.error;
    // The program name loses the accent, ñ becoming N in ESPANOL, while the volume name is shown
    // with it. The small-letter heading words are recognised, and the semicolon is found as the
    // separator without being named.
    EXPECT_EQ(
        run.output,
        "espa\xC3\xB1ol.csv: its first row (\"palabra\", \"definici\xC3\xB3n\") is read as headings; --no-header keeps "
        "it as a pair\nESPANOL.83P: 2 pairs, \"Ni\xC3\xB1os\"\n");
    const std::optional<std::string> file = read_file(directory.path / "ESPANOL.83P");
    ASSERT_TRUE(file.has_value());
    // Reads the file back with the library and does not compare it with file_of, so the test looks
    // at the strings held in the volume themselves.
    const volume::VolumeReading reading =
        volume::read_volume_file(std::vector<std::uint8_t>(file->begin(), file->end()));
    ASSERT_TRUE(reading.made()) << reading.reason;
    const std::vector<std::string> expected{"WORD", "Ni\xB5os", "ni\xB5o", "child", "caf\x96", "coffee", "END", "END"};
    // The first n entries are the list in use, so the rest of the storage is left out of the
    // comparison. The heading row is not among them; ñ is the single code \xB5 and é is \x96.
    EXPECT_EQ(std::vector<std::string>(reading.value.list.begin(), reading.value.list.begin() + reading.value.n),
              expected);
}

// One workbook as LibreOffice Calc, Gnumeric and openpyxl write it, in
// tests/lists: its first sheet, Words, saved by Calc as CSV, is the list.
const char* const workbooks[] = {"words-calc.xlsx", "words-calc.ods", "words-gnumeric.xlsx", "words-gnumeric.ods",
                                 "words-openpyxl.xlsx"};

// A workbook under the name of the list saved as CSV, words, with its own extension.
std::string as_words(const std::string& workbook) { return "words" + workbook.substr(workbook.rfind('.')); }

// Each workbook makes the volume of its first sheet saved as CSV, byte for
// byte, under the same names, with the same report.
TEST_F(MakeProcessTest, WorkbooksMakeTheVolumesOfTheirSheetSavedAsCsv)
{
    // The CSV serves as the reference for the workbooks: its files are checked against spelled-out
    // answers first, so that an error shared by both ways of reading does not go unnoticed.
    const Made from_csv = made_in_scratch("words.csv", "words.csv", {});
    ASSERT_EQ(from_csv.run.status, 0) << from_csv.run.error;
    const Files expected{{"WORDS.83P", file_of({"WORDS",
                                                "words",
                                                "ni\xB5o",
                                                "boy",
                                                "caf\x96",
                                                "coffee",
                                                "\xBB\xBC\xBD",
                                                "alfa, beta",
                                                "el sol brilla",
                                                "the sun shines",
                                                "veintid\xA6s",
                                                "22",
                                                "tres y medio",
                                                "3.5",
                                                "\xC2 y \xC4",
                                                "lambda and pi",
                                                "d\x96j\x8F  vu",
                                                "already seen",
                                                "No\x99l",
                                                "\"Christmas\"",
                                                "END",
                                                "END"})}};
    EXPECT_EQ(from_csv.files, expected);
    for (const std::string workbook : workbooks) {
        SCOPED_TRACE(workbook);
        // The fixtures are renamed to words.xlsx or words.ods, because the names of the program
        // and the volume come from the file's name and must match those of words.csv.
        const std::string name = as_words(workbook);
        const Made made = made_in_scratch(name, workbook, {});
        EXPECT_EQ(made.run.status, 0) << made.run.error;
        std::string report = from_csv.run.output;
        // Puts the workbook's name in place of each "words.csv", which is 9 characters long. The
        // search goes on from the place just replaced, and it ends because neither words.xlsx nor
        // words.ods contains the text looked for.
        for (std::size_t at = report.find("words.csv"); at != std::string::npos; at = report.find("words.csv", at)) {
            report.replace(at, 9, name);
        }
        // The workbook's other sheets are said before how its first was read.
        EXPECT_EQ(made.run.output,
                  name + ": its first sheet, Words, is read, 1 of 3; --sheet all makes every sheet\n" + report);
        EXPECT_EQ(made.run.error, "");
        // Compares names and bytes, so number cells must come out as the CSV has them: 22 and 3.5
        // as the text shown, without added decimals.
        EXPECT_EQ(made.files, from_csv.files);
    }
}

// --sheet picks a sheet by its name or its number, and names its volumes
// after it as a file's name names them (Días makes DAS); a name that is none is
// a usage error that lists the sheets; a date cell reads as the sheet shows
// it; a damaged file is refused in one line. None writes what it refuses.
TEST_F(MakeProcessTest, WorkbookSheetsAndTheirProblems)
{
    const Files verbs{{"VERBS.83P", file_of({"VERBS", "Verbs", "ser", "to be", "tener", "to have", "END", "END"})}};
    for (const std::string workbook : workbooks) {
        SCOPED_TRACE(workbook);
        const std::string name = as_words(workbook);
        // Verbs is the second sheet, so both arguments mean the same one. The result is named
        // after the sheet even when it was chosen by number, and the note on the first sheet is
        // absent because a sheet was chosen.
        for (const char* sheet : {"Verbs", "2"}) {
            const Made made = made_in_scratch(name, workbook, {"--sheet", sheet});
            EXPECT_EQ(made.run.status, 0) << made.run.error;
            EXPECT_EQ(made.run.output, "VERBS.83P: 2 pairs, \"Verbs\"\n");
            EXPECT_EQ(made.files, verbs);
        }
        // The message lists the sheets in workbook order together with the numbers that can be
        // used, and nothing is written: the tool does not fall back on the first sheet.
        const Made missing = made_in_scratch(name, workbook, {"--sheet", "Nouns"});
        EXPECT_EQ(missing.run.status, 2);
        EXPECT_EQ(missing.run.error, "folioscriber-make: " + name +
                                         " has no sheet Nouns; its sheets: Words, Verbs, D\xC3\xAD"
                                         "as (or 1 to 3)\n");
        EXPECT_EQ(missing.files, Files{});
        const Made dated = made_in_scratch(name, workbook,
                                           {"--sheet",
                                            "D\xC3\xAD"
                                            "as"});
        EXPECT_EQ(dated.run.status, 0) << dated.run.error;
        // The accent is dropped for the program name, giving DIAS, and kept as the code \x9E in
        // the volume name. The date cell must arrive as the text the sheet displays, not as the
        // serial number a spreadsheet stores for a date.
        EXPECT_EQ(dated.files, (Files{{"DIAS.83P", file_of({"DIAS",
                                                            "D\x9E"
                                                            "as",
                                                            "lunes", "Monday", "hoy", "2024-09-02", "END", "END"})}}));
        // Separators and encodings have no meaning for a workbook, so naming one is a fault of the
        // command line, status 2, instead of being ignored.
        const Made separated = made_in_scratch(name, workbook, {"--separator", "tab"});
        EXPECT_EQ(separated.run.status, 2);
        EXPECT_EQ(separated.run.error, "folioscriber-make: " + name +
                                           " is a spreadsheet: --encoding, --separator and --row-separator read "
                                           "text lists\n");
    }
    const ScratchDirectory directory;
    const std::string whole = source_file("tests/lists/words-calc.xlsx");
    // A zip file has its directory at the end, so the first half of the bytes still begins like a
    // workbook but has lost what is needed to find its parts.
    write_file(directory.path / "cut.xlsx", whole.substr(0, whole.size() / 2));
    const ToolRun cut = make(directory.path, {"cut.xlsx"});
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.error, "cut.xlsx: damaged: the zip directory is missing\n");
    EXPECT_EQ(list_directory(directory.path), "cut.xlsx\n");
}

// A workbook piped in is known by its bytes, and named by -p, its volume after the sheet chosen.
TEST_F(MakeProcessTest, AWorkbookFromStandardInput)
{
    const ScratchDirectory directory;
    // Without a file name there is no extension to go by, so the bytes alone must show that this
    // is an .ods file. -p is required for the same reason, while the volume name can still come
    // from the sheet.
    const ToolRun run =
        make(directory.path, {"-p", "VERBS", "--sheet", "Verbs", "-"}, source_file("tests/lists/words-gnumeric.ods"));
    EXPECT_EQ(run.status, 0) << run.error;
    EXPECT_EQ(run.output, "VERBS.83P: 2 pairs, \"Verbs\"\n");
    EXPECT_EQ(read_file(directory.path / "VERBS.83P"),
              file_of({"VERBS", "Verbs", "ser", "to be", "tener", "to have", "END", "END"}));
}

// One workbook of the sheets Unit 1, Unit 2 (with a heading row), Notes
// (empty) and Colours, as openpyxl, LibreOffice Calc and Gnumeric write it.
const char* const unit_workbooks[] = {"units-openpyxl.xlsx", "units-calc.ods", "units-gnumeric.xlsx"};

// --sheet all makes every sheet that is not empty its own list, named after
// it: exactly the files of each sheet's rows saved as a CSV file of the
// sheet's name, the report sheet by sheet, the empty sheet said once.
TEST_F(MakeProcessTest, EverySheetMakesTheFilesOfItsSheetSavedAsCsv)
{
    const ScratchDirectory saved;
    // Each CSV is named after a sheet, since the tool makes the names from the file here and from
    // the sheet there. Only Unit 2 has a heading row, so the report must mention headings under
    // that sheet and no other.
    write_file(saved.path / "Unit 1.csv", "ni\xC3\xB1o,boy\ncaf\xC3\xA9,coffee\nser,to be\n");
    write_file(saved.path / "Unit 2.csv", "Word,Definition\ntener,to have\nir,to go\n");
    write_file(saved.path / "Colours.csv", "rojo,red\nazul,blue\n");
    for (const char* list : {"Unit 1.csv", "Unit 2.csv", "Colours.csv"}) {
        const ToolRun run = make(saved.path, {"-o", "out", list});
        ASSERT_EQ(run.status, 0) << run.error;
    }
    const Files expected = files_in(saved.path / "out");
    // Three files for four sheets: Notes is empty and has no counterpart. The count also guards
    // against a reference that is itself incomplete.
    ASSERT_EQ(expected.size(), 3U);
    for (const std::string workbook : unit_workbooks) {
        SCOPED_TRACE(workbook);
        const std::string name = "units" + workbook.substr(workbook.rfind('.'));
        const Made made = made_in_scratch(name, workbook, {"--sheet", "all"});
        EXPECT_EQ(made.run.status, 0) << made.run.error;
        EXPECT_EQ(made.run.error, "");
        // Sheets are reported in workbook order, each with its heading line, its notes and its
        // file. The empty sheet is told after them, although Notes comes before Colours in the
        // workbook.
        EXPECT_EQ(made.run.output, name +
                                       ": sheet Unit 1\n"
                                       "UNIT1.83P: 3 pairs, \"Unit 1\"\n" +
                                       name + ": sheet Unit 2\n" + name +
                                       ": its first row (\"Word\", \"Definition\") is read as headings; --no-header "
                                       "keeps it as a pair\n"
                                       "UNIT2.83P: 2 pairs, \"Unit 2\"\n" +
                                       name + ": sheet Colours\nCOLOURS.83P: 2 pairs, \"Colours\"\n" + name +
                                       ": the empty sheet Notes is skipped\n");
        EXPECT_EQ(made.files, expected);
        const Made grouped = made_in_scratch(name, workbook, {"--sheet", "all", "--group"});
        EXPECT_EQ(grouped.run.status, 0) << grouped.run.error;
        // Sheets are not put together into one group: with --group each of the three lists gets
        // its own .83G file, even though it holds a single volume. COLOURS comes first because
        // files_in sorts by name.
        EXPECT_EQ(grouped.files.size(), 3U);
        EXPECT_EQ(grouped.files.front().first, "COLOURS.83G");
    }
}

// --sheet all writes nothing where a sheet has problems (each told under
// its sheet's heading), where two sheets would make files of one name, or
// where a file exists; it reads a workbook only.
TEST_F(MakeProcessTest, EverySheetWritesNothingUnlessEverySheetCanBeWritten)
{
    // Verbs is good and Nouns has a bad row. Nothing is written for either, and the last line
    // tells which --sheet option makes the good one by itself.
    const Made problems = made_in_scratch("units.xlsx", "units-problems.xlsx", {"--sheet", "all"});
    EXPECT_EQ(problems.run.status, 1);
    EXPECT_EQ(problems.run.output, "");
    EXPECT_EQ(problems.run.error,
              "units.xlsx: sheet Nouns\n"
              "units.xlsx:2: the row \"gato\" has no definition\n"
              "folioscriber-make: nothing written: 1 of 2 sheets has problems; --sheet Verbs makes the others\n");
    EXPECT_EQ(problems.files, Files{});
    // The sheets named make those files alone, as --sheet all makes them.
    const Made named = made_in_scratch("units.xlsx", "units-problems.xlsx", {"--sheet", "Verbs"});
    // "verbs" and "1" are the same sheet, found without regard to capitals and by its number. It
    // is made once, with one line in the report, and does not clash with itself. As --sheet is
    // given twice, the report has sheet headings even for this one.
    const Made chosen = made_in_scratch("units.xlsx", "units-problems.xlsx", {"--sheet", "verbs", "--sheet", "1"});
    EXPECT_EQ(chosen.run.status, 0) << chosen.run.error;
    EXPECT_EQ(chosen.run.output, "units.xlsx: sheet Verbs\nVERBS.83P: 1 pair, \"Verbs\"\n");
    EXPECT_EQ(chosen.files, named.files);
    const Made missing =
        made_in_scratch("units.xlsx", "units-problems.xlsx", {"--sheet", "Verbs", "--sheet", "Adjectives"});
    EXPECT_EQ(missing.run.status, 2);
    EXPECT_EQ(missing.run.error,
              "folioscriber-make: units.xlsx has no sheet Adjectives; its sheets: Verbs, Nouns (or 1 to 2)\n");

    // Unit 1 and Unit-1 are different sheet names, but the space and the hyphen both drop out of
    // the program name, so each would become UNIT1. This must be noticed before the first of them
    // is written.
    const Made clash = made_in_scratch("units.xlsx", "units-clash.xlsx", {"--sheet", "all"});
    EXPECT_EQ(clash.run.status, 1);
    EXPECT_EQ(clash.run.error,
              "folioscriber-make: nothing written: the sheets Unit 1 and Unit-1 both make UNIT1.83P: rename one of "
              "them, since -p cannot serve several sheets\n");
    EXPECT_EQ(clash.files, Files{});

    const ScratchDirectory directory;
    write_file(directory.path / "units.ods", source_file("tests/lists/units-calc.ods"));
    // One of the names the workbook makes is taken. The listing after the run shows that the files
    // for the other sheets were held back too. The advice is -o or -f, since -p cannot name
    // several sheets.
    write_file(directory.path / "UNIT2.83P", old_file);
    const ToolRun existing = make(directory.path, {"--sheet", "all", "units.ods"});
    EXPECT_EQ(existing.status, 1);
    EXPECT_EQ(existing.error,
              "folioscriber-make: UNIT2.83P already exists\n"
              "folioscriber-make: nothing written; -o writes the files elsewhere, -f replaces "
              "existing files\n");
    EXPECT_EQ(list_directory(directory.path), "UNIT2.83P\nunits.ods\n");

    // A workbook of more sheets than are made at once is made a sheet at a time.
    std::string many;
    // Runs up to and including the limit, which makes one sheet more than the tool accepts at
    // once. The limit comes from the header, so the expected numbers in the message follow it when
    // it changes.
    for (std::size_t sheet = 0; sheet <= sheets::most_sheets_at_once; ++sheet) {
        many += "<table:table table:name=\"Unit " + std::to_string(sheet + 1) + "\"><table:table-row>" +
                "<table:table-cell><text:p>ser</text:p></table:table-cell>" +
                "<table:table-cell><text:p>to be</text:p></table:table-cell></table:table-row></table:table>";
    }
    write_file(directory.path / "course.ods", ods_of_tables(many));
    const ToolRun course = make(directory.path, {"--sheet", "all", "course.ods"});
    EXPECT_EQ(course.status, 1);
    EXPECT_EQ(course.error, "course.ods: " + std::to_string(sheets::most_sheets_at_once + 1) +
                                " sheets, more than --sheet all makes at once (" +
                                std::to_string(sheets::most_sheets_at_once) +
                                "): choose them a few at a time with --sheet NAME\n");
    EXPECT_EQ(list_directory(directory.path), "UNIT2.83P\ncourse.ods\nunits.ods\n");
    // The limit is on making sheets together, not on the workbook: one sheet of it can still be
    // chosen. Unit 65 exists as long as the limit is 64 or more, so a lower limit needs another
    // name here.
    EXPECT_EQ(make(directory.path, {"--sheet", "Unit 65", "course.ods"}).status, 0);

    write_file(directory.path / "units.csv", "ser,to be\n");
    const ToolRun text = make(directory.path, {"--sheet", "all", "units.csv"});
    EXPECT_EQ(text.status, 2);
    EXPECT_EQ(text.error,
              "folioscriber-make: units.csv is text, not a spreadsheet: --sheet picks a spreadsheet's sheet\n");
}

// Under German the report, the refusals and the usage are German, and the
// files written are byte for byte those written under English: a volume's
// file and a group file, of one pair and of many.
TEST_F(MakeProcessTest, UnderAnotherLanguageOnlyWhatIsSaidChanges)
{
    const ScratchDirectory english;
    const ScratchDirectory german;
    // Runs the same arguments in both directories, with the language as the one difference in how
    // the tool is started. The calls below build on each other, since the files of earlier calls
    // stay in place.
    const auto run_both = [&](const std::vector<std::string>& arguments) {
        return std::pair{run_tool(maker, english.path, "", {}, arguments),
                         run_tool(maker, german.path, "", {.language = "de_DE.UTF-8"}, arguments)};
    };
    for (const ScratchDirectory* directory : {&english, &german}) {
        write_file(directory->path / "pets.csv", "CAT,FELINE\nDOG,CANINE\n");
        write_file(directory->path / "one.csv", "CAT,FELINE\n");
        write_file(directory->path / "verbes 150.txt", numbered_rows(150));
    }

    const auto [pets, haustiere] = run_both({"-p", "PETS", "-v", "Pets", "pets.csv"});
    EXPECT_EQ(pets.output, "PETS.83P: 2 pairs, \"Pets\"\n");
    EXPECT_EQ(haustiere.status, 0) << haustiere.error;
    EXPECT_EQ(haustiere.output, "PETS.83P: 2 Paare, \u201EPets\u201C\n");
    const auto [one, eins] = run_both({"one.csv"});
    EXPECT_EQ(one.output, "ONE.83P: 1 pair, \"one\"\n");
    EXPECT_EQ(eins.output, "ONE.83P: 1 Paar, \u201Eone\u201C\n");
    const auto [group, gruppe] = run_both({"-g", "verbes 150.txt"});
    EXPECT_EQ(group.output, "VERB150.83G: 3 volumes of 150 pairs, VERB150A to VERB150C\n");
    EXPECT_EQ(gruppe.output, "VERB150.83G: 3 B\u00E4nde mit 150 Paaren, VERB150A bis VERB150C\n");

    // A file that exists is refused, and nothing is written.
    const auto [exists, existiert] = run_both({"-p", "PETS", "-v", "Pets", "one.csv"});
    EXPECT_EQ(exists.status, 1);
    EXPECT_EQ(existiert.status, 1);
    EXPECT_EQ(existiert.output, "");
    EXPECT_EQ(existiert.error,
              "folioscriber-make: PETS.83P existiert bereits\n"
              "folioscriber-make: nichts geschrieben; -p gibt den B\u00E4nden einen anderen Namen, -f ersetzt "
              "vorhandene Dateien\n");
    // A command line's fault, with the help it points to.
    const auto [fault, fehler] = run_both({"--sheet", "", "pets.csv"});
    // The status must not depend on the language, so that scripts can rely on it; the text alone
    // is translated, including the closing line that points to --help.
    EXPECT_EQ(fault.status, 2);
    EXPECT_EQ(fehler.status, 2);
    EXPECT_EQ(fehler.error,
              "folioscriber-make: --sheet \"\": kein Tabellenblatt hat einen leeren Namen; geben Sie seinen Namen "
              "oder seine Nummer an\n"
              "Versuchen Sie \u201Efolioscriber-make --help\u201C.\n");
    const auto [help, hilfe] = run_both({"--help"});
    EXPECT_EQ(help.output, usage);
    // The English usage is compared whole, the German one by its beginning and one of its option
    // lines, so its other wording can change without touching this test.
    EXPECT_TRUE(hilfe.output.starts_with("Aufruf: folioscriber-make [-p NAME] [-v TEXT] [-o ORDNER]")) << hilfe.output;
    EXPECT_NE(hilfe.output.find("  --encoding NAME          utf-8, utf-16, windows-1252"), std::string::npos)
        << hilfe.output;

    const Files written = files_in(german.path);
    std::vector<std::string> names;
    std::transform(written.begin(), written.end(), std::back_inserter(names),
                   [](const auto& file) { return file.first; });
    // Four files were there or made by name before the refused runs, and the sorted list shows
    // that neither the refusal nor --help added one: three lists and three results, capitals
    // first.
    EXPECT_EQ(names, (std::vector<std::string>{"ONE.83P", "PETS.83P", "VERB150.83G", "one.csv", "pets.csv",
                                               "verbes 150.txt"}));
    // Compares the contents as well as the names, so a word of German that found its way into a
    // volume or a group file would be caught here.
    EXPECT_EQ(written, files_in(english.path));
}

}  // namespace
