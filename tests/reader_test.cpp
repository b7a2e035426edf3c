// Volume files read back, the answer lists printed from them, and the answer
// rules that decide what a typed answer can be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "answers/answer_rules.h"
#include "bytes/number_text.h"
#include "example_volume.h"
#include "session.h"
#include "volume/answer_list.h"
#include "volume/program_file.h"
#include "volume/volume_reader.h"

namespace {

// The braces pick the iterator-pair constructor, and each char is converted modulo 256, so a byte
// such as E9 keeps its value even where char is signed.
std::vector<std::uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

// The dialogue's file for input, read back and listed, written by the dialogue
// again from that list: the same volume and the same bytes all the way round.
void expect_round_trip(const std::string& input)
{
    // The function returns void because the ASSERT macros need it. A failed one leaves this helper
    // alone, so a caller looping over inputs goes on to the next. The status check must come
    // before the file is dereferenced.
    const SessionResult first = run_session(input);
    ASSERT_EQ(first.status, 0);
    const volume::VolumeReading reading = volume::read_volume_file(bytes_of(*first.file));
    ASSERT_TRUE(reading.made()) << reading.reason;
    // The volume read from the bytes is compared with the one collected from the same input, so a
    // mistake in the file's layout shows here and not merely as a difference between two files.
    EXPECT_TRUE(reading.value == collected_volume(input));
    const volume::AnswerList list = volume::list_answers(reading.value);
    ASSERT_TRUE(list.made()) << list.reason;
    // The list is itself dialogue input: one answer to a line, fed to a second session unchanged.
    // A wrongly printed answer would therefore change the second file.
    const SessionResult second = run_session(list.value);
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(second.file, first.file);
}

// Gives two lines for each pair, numbered from 0: a count of 1 gives "word 0" and "definition 0".
// With two-digit numbers the definition has 13 characters, within the 16 allowed for an entry.
std::string pairs_input(int count)
{
    std::string input;
    for (int i = 0; i < count; ++i) {
        input += "word " + std::to_string(i) + "\ndefinition " + std::to_string(i) + "\n";
    }
    return input;
}

TEST(RoundTripTest, EveryKindOfVolumeListsBackToTheSameFile)
{
    // Takes every eighth code from 128 to 248, which makes exactly 16 characters, the longest
    // entry allowed. Below, substr(0, 16) is therefore the whole string and substr(16) is empty,
    // giving a word at the limit with an empty definition. A larger step would leave fewer than 16
    // characters, and substr(16) would throw.
    std::string high;
    for (int c = 128; c < 256; c += 8) {
        high += static_cast<char>(c);
    }
    // Each input is what a user would type, ending in a line break. The 62-pair and 70-pair cases
    // reach the point where the dialogue closes the list with its own END and END, and the
    // 17-character line is one character over the entry limit.
    const std::vector<std::pair<const char*, std::string>> inputs{
        {"example", "ANIMALS\nPets\nCAT\nFELINE\nDOG\nCANINE\nEND\nEND\n"},
        {"smallest", "A\n\nEND\nEND\n"},
        {"300-character volume name", "A\n" + std::string(300, 'z') + "\nEND\nEND\n"},
        {"eight characters", "ABCDEFGH\nV\nEND\nEND\n"},
        {"volume name with blanks", "A\n  My \t words \nEND\nEND\n"},
        {"bytes 128 to 255",
         "H\xE9\xFF\n" + high + "\n" + high.substr(0, 16) + "\n" + high.substr(16) + "\nEND\xFF\nEND\x80\n"},
        {"longest volume name", "A\n" + std::string(answers::longest_answer, 'v') + "\nEND\nEND\n"},
        {"62 pairs and an end pair of its own", "FULL\nFull\n" + pairs_input(62) + "ENDING\nEND OF IT\n"},
        {"full volume closed by the dialogue", "FULL\nFull\n" + pairs_input(70)},
        {"refused answers on the way", "bad ok GOOD\nVol\n12345678901234567\nW\nD\nEND\nEND\n"},
    };
    for (const auto& [label, input] : inputs) {
        SCOPED_TRACE(label);
        expect_round_trip(input);
    }
}

// Answers the dialogue accepts, drawn from every byte that an answer can hold.
std::string random_answer(std::mt19937& random, std::size_t longest, answers::Answer kind)
{
    // The length runs from 0 to longest inclusive, so empty answers occur too.
    std::string answer(random() % (longest + 1), ' ');
    for (char& c : answer) {
        // Draws again until the character can be typed in this kind of answer. Each is tested as a
        // string of its own, so rules about length or the first letter are not covered here; the
        // caller must meet those.
        do {
            c = static_cast<char>(random() % 256);
        } while (answers::first_untypable(std::string(1, c), kind) != std::string::npos);
    }
    return answer;
}

TEST(RoundTripTest, GeneratedSessions)
{
    // The fixed seed and plain remainders, in place of a library distribution whose results may
    // differ between implementations, give the same sessions on every run.
    std::mt19937 random(7);
    for (int session = 0; session < 300; ++session) {
        SCOPED_TRACE(session);
        // One character less than the limit is drawn, because the next statement puts a letter A
        // to Z in front to satisfy the rule for the first character.
        std::string progname = random_answer(random, answers::progname_limit - 1, answers::Answer::progname);
        progname.insert(progname.begin(), static_cast<char>('A' + random() % 26));
        std::string input =
            progname + "\n" + random_answer(random, random() % 4 == 0 ? 1023 : 40, answers::Answer::volname);
        // From 0 to 69 pairs, so some sessions go past the number at which the dialogue ends the
        // list by itself.
        const int pairs = static_cast<int>(random() % 70);
        for (int i = 0; i < pairs; ++i) {
            // Mostly short, so that some pairs begin with END by chance.
            input += "\n" + random_answer(random, random() % 2 == 0 ? 3 : 16, answers::Answer::entry);
            input += "\n" + random_answer(random, random() % 2 == 0 ? 3 : 16, answers::Answer::entry);
        }
        // Every answer above is added with its line break in front, so the last one still needs
        // its own. Below the pair limit an end pair has to be supplied as well; from the limit on
        // the dialogue supplies it.
        input += pairs < answers::pairs_before_end ? "\nEND\nEND\n" : "\n";
        // Sessions that do not finish with status 0 are passed over, since the round trip asserts
        // that status and would report them as failures.
        if (run_session(input).status == 0) {
            expect_round_trip(input);
        }
    }
}

// Edits a copy of the example file, keeping every other byte.
std::vector<std::uint8_t> edited(const std::function<void(std::vector<std::uint8_t>&)>& edit)
{
    std::vector<std::uint8_t> file = example_file();
    edit(file);
    return file;
}

using namespace bytes::file_layout;

// Recomputes the checksum, so that only the edit itself is wrong.
void reseal(std::vector<std::uint8_t>& file)
{
    unsigned sum = 0;
    // The sum runs from the start of the data section up to the checksum field, whose place
    // follows from the file's size. Call this after any resizing and after every other edit to the
    // section, or the stored sum will be stale.
    for (std::size_t i = section_at; i < checksum_field(file.size()).at; ++i) {
        sum += file[i];
    }
    // The sum is kept to its low 16 bits, the width of the stored word.
    put_word(file, checksum_field(file.size()), sum & 0xFFFFU);
}

// A file of the example's layout around this body, with every length and the checksum right.
std::vector<std::uint8_t> with_body(const std::string& body)
{
    // The example supplies everything in front of the body; its own body and checksum are cut off
    // before the new body goes in.
    std::vector<std::uint8_t> file = example_file();
    file.resize(body_at);
    file.insert(file.end(), body.begin(), body.end());
    // Makes room for the checksum, which reseal can find and fill only once the file has its final
    // size.
    file.resize(file.size() + checksum_size);
    const auto length = static_cast<unsigned>(body.size());
    // The lengths are set before resealing because the sum covers the variable's lengths. For the
    // example's 40-byte body they come to 57 for the section, 42 for the variable, written twice,
    // and 40 for the body.
    put_word(file, section_length, length + section_beyond_body);
    put_word(file, variable_length, length + variable_beyond_body);
    put_word(file, variable_length_again, length + variable_beyond_body);
    put_word(file, body_length, length);
    reseal(file);
    return file;
}

// The example's name field, or its bytes from first to last.
auto name_bytes(std::vector<std::uint8_t>& file, std::size_t first = 0, std::size_t last = name_field.size)
{
    // The span is a view into the caller's vector, so writing through it edits the file. It must
    // not be used after the vector is resized.
    return std::span(file).subspan(name_field.at + first, last - first);
}

// The expected reasons also fix the order of the checks. Most edits leave the old checksum in
// place, yet the specific reason is expected, so those checks must come before the checksum. Edits
// that call reseal, and bodies built by with_body, test rules applied to a file whose checksum is
// right.
TEST(VolumeReaderTest, RefusesEachDamageWithItsReason)
{
    using namespace std::string_literals;
    // Builds 63 ordinary pairs and an end pair, 64 in all. That is one more than the limit of 63,
    // which counts the end pair.
    std::string many_pairs = body_of({"WORD", "V"});
    for (int i = 0; i < 63; ++i) {
        many_pairs += body_of({"W", "D"});
    }
    many_pairs += body_of({"END", "END"});
    // An empty file fails on its opening bytes, not its size. The 73-byte file is one short of the
    // smallest possible: 72 bytes before the body and 2 of checksum. An empty body makes exactly
    // 74, passes the size check and is refused for its strings instead.
    const std::vector<std::pair<std::vector<std::uint8_t>, std::string>> cases{
        {{}, "not a TI-83 variable file: it does not begin with **TI83** and the bytes 1A 0A 00"},
        {edited([](auto& f) { f[10] = 0x20; }),
         "not a TI-83 variable file: it does not begin with **TI83** and the bytes 1A 0A 00"},
        {edited([](auto& f) { f[5] = '2'; }),
         "not a TI-83 variable file: it does not begin with **TI83** and the bytes 1A 0A 00"},
        {edited([](auto& f) { f.resize(73); }), "the file is too short to hold a program (73 bytes)"},
        {edited([](auto& f) { f.pop_back(); }),
         "the data section length (57) does not match the file's size (113 bytes)"},
        {edited([](auto& f) { put_word(f, section_length, 58); }),
         "the data section length (58) does not match the file's size (114 bytes)"},
        {edited([](auto& f) { f.resize(volume::largest_variable_file + 1); }),
         "the file is larger than any TI-83 variable file (65592 bytes)"},
        {edited([](auto& f) { f[header_length_field.at] = 12; }), "the variable header length is 12, not 11"},
        {edited([](auto& f) { put_word(f, variable_length_again, 41); }),
         "the two variable lengths disagree (42 and 41)"},
        {edited([](auto& f) {
             // Both copies change together, or the disagreement between them would be reported
             // first. The section has 15 bytes besides the variable's data, so 15 + 30 = 45 leaves
             // 12 of its 57 bytes over, which is taken as a further variable.
             put_word(f, variable_length, 30);
             put_word(f, variable_length_again, 30);
         }),
         "the file holds more than one variable; a volume file holds one"},
        {edited([](auto& f) {
             // Here 15 + 43 = 58, one byte more than the section's 57, so the variable cannot fit.
             put_word(f, variable_length, 43);
             put_word(f, variable_length_again, 43);
         }),
         "the variable length (43) does not fit the data section (57)"},
        {edited([](auto& f) { f[type_field.at] = 4; }), "the variable is not a program (its type is 04)"},
        {edited([](auto& f) { f[type_field.at] = 0x15; }), "the variable is not a program (its type is 15)"},
        {edited([](auto& f) { put_word(f, body_length, 39); }),
         "the program length (39) does not match the variable length (42)"},
        {edited([](auto& f) { f[checksum_field(f.size()).at] ^= 1; }),
         "damaged: the stored checksum is 3114 but the bytes sum to 3115"},
        {edited([](auto& f) { f[body_at + 18] ^= 0x20; }),
         "damaged: the stored checksum is 3115 but the bytes sum to 3147"},
        {edited([](auto& f) {
             // The name lies within the summed bytes. Without resealing, the damage would be
             // reported as a wrong checksum and the name rule would go untested.
             std::ranges::fill(name_bytes(f), 0);
             reseal(f);
         }),
         "the program name is empty"},
        {edited([](auto& f) {
             name_bytes(f)[0] = 'a';
             reseal(f);
         }),
         "the program name does not begin with a letter A to Z"},
        {edited([](auto& f) {
             // ANIMALS fills seven of the eight bytes. An X in the last alone would make the valid
             // name ANIMALSX, so the S is zeroed too, leaving ANIMAL, a zero, and a stray X after
             // it.
             name_bytes(f)[7] = 'X';
             name_bytes(f)[6] = 0;
             reseal(f);
         }),
         "the program name field holds bytes after its zero padding"},
        {with_body(body_of({"WORD", "V", "END", "END"}) + "X"),
         "the program's last string has no zero byte, so it is not a volume"},
        {with_body(""), "the program's last string has no zero byte, so it is not a volume"},
        {with_body(body_of({"WORDS", "V", "END", "END"})),
         "the program does not begin with WORD, so it is not a volume"},
        {with_body(body_of({"WORD", "V", "CAT", "END", "END"})),
         "the program holds an odd number of strings, so its words and definitions do not pair up"},
        {with_body(body_of({"WORD", "V"})),
         "the program holds fewer than four strings: a volume has WORD, its name and an end pair"},
        {with_body(body_of({"WORD", "V", "CAT", "FELINE"})),
         "the last pair is not an end pair (a word and a definition that both begin with END)"},
        {with_body(body_of({"WORD", "V", "END", "FIN"})),
         "the last pair is not an end pair (a word and a definition that both begin with END)"},
        {with_body(body_of({"WORD", "V", "CAT", "FELINE", "END", "ENDE", "END", "END"})),
         "pair 2 begins with END in both word and definition, before the last pair"},
        {with_body(many_pairs), "the program holds 64 pairs; a volume holds at most 63"},
    };
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(reason);
        // The reasons are compared in full, so rewording a message in the reader means changing it
        // here as well.
        const volume::VolumeReading reading = volume::read_volume_file(file);
        EXPECT_FALSE(reading.made());
        EXPECT_EQ(reading.reason, reason);
        // Only a file of several variables is told as one, for the group reader to read.
        EXPECT_EQ(reading.several_variables,
                  reason == "the file holds more than one variable; a volume file holds one");
    }
}

TEST(VolumeReaderTest, AcceptsAnyCommentAndAnUnprotectedProgram)
{
    const volume::Volume example = collected_volume("ANIMALS\nPets\nCAT\nFELINE\nDOG\nCANINE\nEND\nEND\n");
    // Both variants must read as the same volume. The comment is overwritten without resealing,
    // which works because it lies outside the summed bytes.
    const std::vector<std::vector<std::uint8_t>> files{
        example_file(),
        edited([](auto& f) { std::ranges::fill(std::span(f).subspan(comment_field.at, comment_field.size), 'c'); }),
        edited([](auto& f) {
            // The type byte is part of the sum, so this edit needs a new checksum to be accepted.
            f[type_field.at] = program;
            reseal(f);
        }),
    };
    for (const auto& file : files) {
        const volume::VolumeReading reading = volume::read_volume_file(file);
        ASSERT_TRUE(reading.made()) << reading.reason;
        EXPECT_TRUE(reading.value == example);
        EXPECT_EQ(reading.value.n, 8);
        // The strings take 5+5+4+7+4+7+4+4 = 40 bytes, each counted with its zero byte.
        EXPECT_EQ(reading.value.data_length, 40);
        // This is not the file's stored sum of 3115. It equals the character codes of the name
        // (517) plus those of the body (2457), so it stays the same when the type byte changes.
        EXPECT_EQ(reading.value.checksum, 2974);
    }
}

// A volume read from a file written elsewhere, which typed answers cannot build.
volume::Volume read_from_body(const std::string& progname, const std::vector<std::string>& strings)
{
    std::vector<std::uint8_t> file = with_body(body_of(strings));
    // with_body leaves ANIMALS in the name field. Clearing all of it first ensures that no old
    // letters remain behind a shorter name such as A, and the second reseal accounts for the new
    // name.
    std::ranges::fill(name_bytes(file), 0);
    put_text(file, name_field, progname);
    reseal(file);
    const volume::VolumeReading reading = volume::read_volume_file(file);
    // An ASSERT cannot be used in a function that returns a value, so a failed reading is recorded
    // and the test goes on with whatever value the reading holds.
    EXPECT_TRUE(reading.made()) << reading.reason;
    return reading.value;
}

TEST(AnswerListTest, SaysWhichAnswerCannotBeTyped)
{
    using namespace std::string_literals;
    // Makes 62 pairs and an end pair, 63 in all, which the reader accepts. The dialogue would end
    // this list with END and END, so an end word of ENDING could not come back from typed answers.
    std::vector<std::string> full{"WORD", "V"};
    for (int i = 0; i < 62; ++i) {
        full.insert(full.end(), {"W", "D"});
    }
    full.insert(full.end(), {"ENDING", "END"});
    // Each case gives the program name, the body's strings and the expected reason. All of them
    // must pass the reader, so that it is the listing that refuses them; that is why even the
    // overlong end definition begins with END.
    const std::vector<std::tuple<std::string, std::vector<std::string>, std::string>> cases{
        {"AB CD", {"WORD", "V", "END", "END"}, "the program name cannot be typed: a program name has no spaces"},
        {"AB\tCD", {"WORD", "V", "END", "END"}, "the program name cannot be typed: a program name has no tabs"},
        {"A", {"WORD", "V\x1A", "END", "END"}, "the volume name cannot be typed: code 26 ends the input"},
        {"A", {"WORD", std::string(1024, 'v'), "END", "END"}, "the volume name cannot be typed: 1023 characters max!"},
        {"A",
         {"WORD", "V", "CAT", "12345678901234567", "END", "END"},
         "definition 1 cannot be typed: 16 characters max!"},
        {"A",
         {"WORD", "V", "CAT", "FELINE", "D\nG", "CANINE", "END", "END"},
         "word 2 cannot be typed: a line break ends an answer"},
        {"A",
         {"WORD", "V", "C\rT", "FELINE", "END", "END"},
         "word 1 cannot be typed: a carriage return is dropped from typed input"},
        {"A", {"WORD", "V", "END", "END and more than 16"}, "the end definition cannot be typed: 16 characters max!"},
        {"FULL", full,
         "the end pair cannot be typed: after 62 pairs the dialogue closes the list with END and END itself"},
    };
    for (const auto& [progname, strings, problem] : cases) {
        SCOPED_TRACE(problem);
        const volume::AnswerList list = volume::list_answers(read_from_body(progname, strings));
        EXPECT_FALSE(list.made());
        EXPECT_EQ(list.reason, problem);
        // A refused volume gives no partial list, which could otherwise be typed in as if it were
        // complete.
        EXPECT_EQ(list.value, "");
    }
}

TEST(AnswerRulesTest, ProblemsOfSingleAnswers)
{
    using namespace std::string_literals;
    // An empty reason means that the answer is accepted. Limits are tried on both sides, such as
    // 16 and 17 characters for an entry, and a name that breaks two rules gets both messages in
    // one string. The s suffix on the NUL case keeps the characters after the zero, which a plain
    // literal would lose on conversion.
    const std::vector<std::tuple<std::string, answers::Answer, std::string>> cases{
        {"ANIMALS", answers::Answer::progname, ""},
        {"Ab-c\xE9", answers::Answer::progname, ""},
        {"ANIMALSXY", answers::Answer::progname, "No more than 8 characters!"},
        {"animals", answers::Answer::progname, "First character must be a letter A - Z!"},
        {"", answers::Answer::progname, "First character must be a letter A - Z!"},
        {"animalsxy", answers::Answer::progname, "No more than 8 characters! First character must be a letter A - Z!"},
        {"ANI\vMALS", answers::Answer::progname, "a program name has no blanks (code 11 here)"},
        {"A\0B"s, answers::Answer::progname, "a NUL character (code 0) ends an answer"},
        {"", answers::Answer::volname, ""},
        {"  My \t words \v\f", answers::Answer::volname, ""},
        {std::string(1023, 'v'), answers::Answer::volname, ""},
        {"1234567890123456", answers::Answer::entry, ""},
        {"123456789012345 6", answers::Answer::entry, "16 characters max!"},
        {"two\nlines", answers::Answer::entry, "a line break ends an answer"},
    };
    for (const auto& [answer, kind, problem] : cases) {
        SCOPED_TRACE(answer);
        EXPECT_EQ(answers::answer_problem(answer, kind), problem);
    }
    EXPECT_EQ(answers::pair_problem("END", "ENDE"),
              "this pair would end the list here: its word and definition both begin with END");
    EXPECT_EQ(answers::pair_problem("END", "FIN"), "");
    // The first argument is the number of pairs before the end pair. Up to 61, both parts need
    // merely begin with END; at 62 they must be exactly END, as the dialogue writes them itself.
    EXPECT_EQ(answers::end_pair_problem(0, "END", "FIN"),
              "the end word and the end definition must both begin with END");
    EXPECT_EQ(answers::end_pair_problem(61, "ENDING", "END OF LIST"), "");
    EXPECT_EQ(answers::end_pair_problem(62, "END", "END"), "");
    EXPECT_EQ(answers::end_pair_problem(62, "ENDING", "END"),
              "after 62 pairs the dialogue closes the list with END and END itself");
    EXPECT_TRUE(answers::is_end_pair("ENDING", "END OF LIST"));
    // Both parts must begin with the full three letters, in capitals.
    EXPECT_FALSE(answers::is_end_pair("END", "EN"));
    EXPECT_FALSE(answers::is_end_pair("end", "END"));
}

// The count is the position of the last row with either part filled, leaving out the two names in
// front and the end pair behind. Empty rows before that one still count: with an empty first row
// and DOG in the second, the result is 2.
TEST(AnswerRulesTest, EmptyRowsAfterTheLastFilledOneAreNotPairs)
{
    const std::vector<std::string> names{"A", "V"};
    const std::vector<std::pair<std::vector<std::string>, int>> cases{
        {{"END", "END"}, 0},
        {{"", "", "END", "END"}, 0},
        {{"CAT", "FELINE", "", "", "", "", "END", "END"}, 1},
        {{"CAT", "", "", "", "END", "END"}, 1},
        {{"", "FELINE", "END", "END"}, 1},
        {{"", "", "DOG", "CANINE", "", "", "END", "END"}, 2},
        // An empty end pair is not a row: it stays the end pair.
        {{"CAT", "FELINE", "", ""}, 1},
    };
    for (const auto& [pairs, filled] : cases) {
        std::vector<std::string> answers = names;
        answers.insert(answers.end(), pairs.begin(), pairs.end());
        SCOPED_TRACE(testing::PrintToString(answers));
        EXPECT_EQ(answers::pairs_filled_in(answers), filled);
    }
    // With just the two names there is no end pair to set aside, and the count must still be 0.
    EXPECT_EQ(answers::pairs_filled_in(names), 0);
    EXPECT_EQ(answers::empty_pair_problem("", ""), "this pair is empty: fill it in or remove it");
    EXPECT_EQ(answers::empty_pair_problem("", "FELINE"), "");
    // A single blank counts as content, so such a pair is not empty.
    EXPECT_EQ(answers::empty_pair_problem(" ", ""), "");
}

}  // namespace

TEST(DecimalTest, WritesNumbersAsToStringDoes)
{
    // Zero must still give one digit, 10 ends in a zero digit, and the largest value needs the
    // most digits. Each number is written as std::size_t because the braced list needs a single
    // type.
    for (const std::size_t number : {std::size_t{0}, std::size_t{7}, std::size_t{10}, std::size_t{65535},
                                     std::size_t{16777216}, std::numeric_limits<std::size_t>::max()}) {
        EXPECT_EQ(bytes::decimal(number), std::to_string(number));
    }
}
