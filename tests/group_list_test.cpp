// A group file read back as the long list whose parts it holds, as the page
// opens it and folioscriber-list lists it: the list's names, its pairs in
// order, the same files made again; and every group that is not one list's
// parts refused with why.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "form/file_opening.h"
#include "form/form_files.h"
#include "form/form_report.h"
#include "tools/zlib_inflate.h"
#include "volume/answer_list.h"
#include "volume/group_file.h"
#include "volume/group_list.h"
#include "volume/list_volumes.h"
#include "volume/program_file.h"

namespace {

// Rows of words and definitions this long, each numbered.
std::string numbered_rows(int rows, std::size_t width = 0)
{
    std::string text;
    for (int row = 1; row <= rows; ++row) {
        const std::string number = std::to_string(row);
        // Comparing with size() + 2 first keeps the unsigned subtraction from wrapping round to a
        // huge padding; a width too small falls back to one dash. At width 0 row 7 is w-7 and d-7.
        // At width 16 it gets 16 - 1 - 2 = 13 dashes, so its cells are 1 + 13 + 1 = 15 characters,
        // and longer row numbers keep that length by taking fewer dashes.
        const std::string padding(width > number.size() + 2 ? width - number.size() - 2 : 1, '-');
        text += "w" + padding + number + "\td" + padding + number + "\n";
    }
    return text;
}

form::FileOpening opened(const std::vector<std::uint8_t>& file, const form::OpeningOptions& options = {})
{
    // The same file name is given whatever the bytes are, so the differing names the tests expect,
    // such as VERB150 or Cats, have to come from the contents.
    return form::open_file({reinterpret_cast<const char*>(file.data()), file.size()}, "LIST.83G", options,
                           tools::zlib_inflate);
}

// The group files the page's Download saves for the form of this opening.
std::vector<volume::GroupFile> saved_again(const form::FileOpening& opening)
{
    // The volumes are not packed again as they were read: they become form answers first, and new
    // volumes are built from those, so a pair lost on the way into the form changes the bytes
    // saved.
    const form::FormAnswers form = form::form_of_group(opening.volumes, opening.names);
    const form::FormReport report = form::form_report(form);
    // EXPECT rather than ASSERT, because an ASSERT returns without a value and so compiles only in
    // a void function.
    EXPECT_EQ(report.problem_count, 0U);
    return volume::volume_groups(form::form_volumes(form, report));
}

// Lists as folioscriber-make --group writes them, their parts numbered or
// lettered: each group opens as the list, and the list makes that group
// again, byte for byte, under the same name.
TEST(GroupListTest, AGroupOpensAsItsListAndIsMadeAgain)
{
    // At 62 pairs a part, 150 rows make parts of 62, 62 and 26, and 63 rows a full part and one of
    // a single pair. The last case makes 745 rows, so 13 parts: its stem LONGLI1 ends in a digit,
    // so its parts are lettered, and one letter still numbers all 13 of them within eight
    // characters.
    const struct {
        std::string file_name;
        int rows;
        std::string progname;  // the parts' stem
        std::string volname;
    } cases[] = {
        {"verbes 150.txt", 150, "VERB150", "verbes 150"},
        {"Long list.txt", 63, "LONGLIS", "Long list"},
        {"LONGLIST1.txt", 62 * 12 + 1, "LONGLI1", "LONGLIST1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file_name + " of " + std::to_string(c.rows));
        const std::string text = numbered_rows(c.rows);
        const volume::ListNames names = volume::list_names(c.file_name, std::nullopt, std::nullopt);
        const answers::ImportedList list = answers::import_list(text, answers::ListFormat::tab);
        const volume::ListVolumes made = volume::row_volumes(list.rows, names);
        // The message is evaluated only when the assertion fails, that is when there is a first
        // problem to quote; front() is not called on an empty list.
        ASSERT_TRUE(made.problems.empty()) << made.problems.front().message;
        const std::vector<volume::GroupFile> groups = volume::volume_groups(made);
        // An ASSERT, since the lines below index groups[0]; a failure ends the whole test, not
        // just this case.
        ASSERT_EQ(groups.size(), 1U);

        const form::FileOpening opening = opened(groups[0].file);
        ASSERT_EQ(opening.reason, "");
        EXPECT_EQ(opening.kind, form::FileKind::group);
        EXPECT_EQ(opening.names.progname, c.progname);
        EXPECT_EQ(opening.names.volname, c.volname);
        const form::FormAnswers form = form::form_of_group(opening.volumes, opening.names);
        // The form's answers are one flat sequence: the two names, then word and definition by
        // turns, then the end pair once. For 150 rows that is 2 + 300 + 2 = 304 strings. The
        // parts' own names and the end pairs between them must not show up at the joins, at rows
        // 62 and 124.
        std::vector<std::string> expected{c.progname, c.volname};
        for (const answers::ListRow& row : list.rows) {
            expected.insert(expected.end(), {std::string(row.word), std::string(row.definition)});
        }
        expected.insert(expected.end(), {"END", "END"});
        EXPECT_EQ(form.answers, expected);

        const std::vector<volume::GroupFile> again = saved_again(opening);
        ASSERT_EQ(again.size(), 1U);
        EXPECT_EQ(again[0].file, groups[0].file);
        // The name is worked out once from the stem read back and once from the names the list was
        // made with. Both must shorten to the same file name, or saving an opened group would give
        // it a new one.
        EXPECT_EQ(volume::group_file_name(opening.names.progname, again, 0),
                  volume::group_file_name(names.progname, groups, 0));
    }
}

// A list too long for one group file: each of its group files lists as the
// parts it holds, and a front end that opens a whole list refuses one.
TEST(GroupListTest, OneOfSeveralGroupFilesHoldsSomeOfTheParts)
{
    // 2480 rows make 40 parts. With cells of 15 characters the text alone is 2480 * 30 = 74400
    // characters, more than the 65535 bytes one data section can count, so a second group file is
    // needed.
    const std::string text = numbered_rows(62 * 40, 16);
    const volume::ListVolumes made = volume::list_volumes(
        text, answers::ListFormat::tab, volume::list_names("Long list.txt", std::nullopt, std::nullopt));
    const std::vector<volume::GroupFile> groups = volume::volume_groups(made);
    ASSERT_EQ(groups.size(), 2U);
    form::OpeningOptions whole_only;
    whole_only.whole_lists_only = true;
    // Each file is opened twice, first as a reader that takes some of the parts, then as a front
    // end that needs the whole list; only the option differs.
    for (const volume::GroupFile& group : groups) {
        const form::FileOpening some = opened(group.file);
        ASSERT_EQ(some.reason, "");
        EXPECT_EQ(some.volumes.size(), group.volumes);
        // Both files give the stem of the list, not the name of their own first part. Forty parts
        // need two digits, which leaves six of the eight characters for the stem.
        EXPECT_EQ(some.names.progname, "LONGLI");

        // first_volume counts from 0 and the message from 1. A group with first_volume 35 and 5
        // volumes holds parts 36 to 40: the first is 35 + 1, and the last, being included, is 35 +
        // 5.
        const std::string first = std::to_string(group.first_volume + 1);
        const std::string last = std::to_string(group.first_volume + group.volumes);
        const form::FileOpening refused = opened(group.file, whole_only);
        EXPECT_EQ(refused.kind, form::FileKind::group);
        EXPECT_EQ(refused.reason, "the group holds parts " + first + " to " + last +
                                      " of the 40 of \"Long list\", and other group files the rest: the form opens "
                                      "only a whole list, so open the list they were made from");
        // A refusal still tells the kind of file but hands over no volumes, so a caller can't take
        // a few parts for the list.
        EXPECT_TRUE(refused.volumes.empty());
    }
}

// One volume to be built for a group. The defaults are those of a full part with the usual end
// pair, so a case spells out only where it departs from that. Designated initializers must follow
// the order of these fields.
struct Part {
    std::string progname;
    std::string volname;
    int pairs = 62;
    std::string end_word = "END";
};

std::vector<std::uint8_t> file_of(const Part& part)
{
    // Same flat order as a form's answers: names, pairs, end pair. The pairs start again at w1 in
    // each part, so parts differ only by the four fields of Part. With pairs at 0 the loop adds
    // nothing and the volume holds just its names and end pair.
    std::vector<std::string> answers{part.progname, part.volname};
    for (int pair = 1; pair <= part.pairs; ++pair) {
        answers.insert(answers.end(), {"w" + std::to_string(pair), "d" + std::to_string(pair)});
    }
    answers.insert(answers.end(), {part.end_word, part.end_word});
    return volume::program_file_image(volume::volume_of_answers(answers).value);
}

// Packs the parts in the order given, repeats and gaps included, which is what lets the tests
// build groups that are no list. Only the first group file is returned, so the parts must be few
// enough to fit one; the cases here use at most four.
std::vector<std::uint8_t> group_of(const std::vector<Part>& parts)
{
    std::vector<std::vector<std::uint8_t>> files;
    for (const Part& part : parts) {
        files.push_back(file_of(part));
    }
    return volume::group_files(files).front().file;
}

// Volumes that are not one list's parts in order: each group is refused,
// by folioscriber-list and the page alike, naming the volume at fault.
TEST(GroupListTest, VolumesThatAreNotOneListsPartsAreRefused)
{
    const Part first{.progname = "CATS1", .volname = "Cats (1/3)"};
    const Part second{.progname = "CATS2", .volname = "Cats (2/3)"};
    // Five pairs are allowed here because only the last part may be short.
    const Part third{.progname = "CATS3", .volname = "Cats (3/3)", .pairs = 5};
    // Most cases change one thing in the first, second and third parts above. Volume 1 sets the
    // list's name, length and end pair, and later volumes are held against it. Part numbers must
    // rise by one: 3 after 1 is a gap, while 2 after 2 or 1 after 2 is a repeat or wrong order. In
    // the out of order case the fault is laid on volume 2, not on volume 1 for being part 2, since
    // a group may begin in the middle of a list.
    const struct {
        std::string what;
        std::vector<Part> parts;
        std::string reason;
    } cases[] = {
        {"two volumes of no list",
         {{.progname = "CATS", .volname = "Cats"}, {.progname = "DOGS", .volname = "Dogs"}},
         "volume 1 of the group (CATS): its volume name \"Cats\" has no part number, such as (1/3), as a long list's "
         "parts have"},
        {"parts of two lists",
         {first, {.progname = "DOGS2", .volname = "Dogs (2/3)"}, third},
         "volume 2 of the group (DOGS2) is part 2 of 3 of \"Dogs\", and volume 1 part 1 of 3 of \"Cats\": a group "
         "holds one list's parts"},
        {"parts of lists of other lengths",
         {first, {.progname = "CATS2", .volname = "Cats (2/4)"}, third},
         "volume 2 of the group (CATS2) is part 2 of 4 of \"Cats\", and volume 1 part 1 of 3 of \"Cats\": a group "
         "holds one list's parts"},
        {"a gap", {first, third}, "the group holds no part 2 of \"Cats\": volume 2 of the group (CATS3) is part 3"},
        {"a repeat",
         {first, second, second, third},
         "volume 3 of the group (CATS2) is part 2 of \"Cats\", which comes after part 2: its parts are repeated or "
         "out of order"},
        {"parts out of order",
         {second, first, third},
         "volume 2 of the group (CATS1) is part 1 of \"Cats\", which comes after part 2: its parts are repeated or out "
         "of order"},
        {"a part named otherwise",
         {first, {.progname = "KATS2", .volname = "Cats (2/3)"}, third},
         "volume 2 of the group (KATS2) is not named CATS2, as part 2 of 3 of \"Cats\" is"},
        {"a first part named as no part",
         {{.progname = "CATS", .volname = "Cats (1/3)"}, second, third},
         "volume 1 of the group (CATS) is named as no part 1 of 3 of a list is"},
        {"a short part before the last",
         {first, {.progname = "CATS2", .volname = "Cats (2/3)", .pairs = 61}, third},
         "volume 2 of the group (CATS2) holds 61 pairs; every part of a list but its last holds 62"},
        {"a part of one pair before the last",
         {first, {.progname = "CATS2", .volname = "Cats (2/3)", .pairs = 1}, third},
         "volume 2 of the group (CATS2) holds 1 pair; every part of a list but its last holds 62"},
        {"an empty last part",
         {first, second, {.progname = "CATS3", .volname = "Cats (3/3)", .pairs = 0}},
         "volume 3 of the group (CATS3), the list's last part, holds no pairs"},
        {"another end pair",
         {first, second, {.progname = "CATS3", .volname = "Cats (3/3)", .pairs = 5, .end_word = "ENDE"}},
         "volume 3 of the group (CATS3) ends with another end pair than volume 1: a list's parts share one"},
        {"a part number with a leading zero",
         {first, {.progname = "CATS2", .volname = "Cats (02/3)"}, third},
         "volume 2 of the group (CATS2): its volume name \"Cats (02/3)\" has no part number, such as (1/3), as a "
         "long list's parts have"},
    };
    // Where only a whole list opens they are refused; a reader lists their volumes.
    form::OpeningOptions whole_only;
    whole_only.whole_lists_only = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const form::FileOpening opening = opened(group_of(c.parts), whole_only);
        EXPECT_EQ(opening.kind, form::FileKind::group);
        EXPECT_EQ(opening.reason, c.reason);
        EXPECT_TRUE(opening.volumes.empty());
        // Without the option the same bytes open, and the volumes are counted as packed: the case
        // with a repeat lists four, not three.
        const form::FileOpening listed = opened(group_of(c.parts));
        EXPECT_EQ(listed.reason, "");
        EXPECT_EQ(listed.volumes.size(), c.parts.size());
    }
    // The same parts in order are one list's.
    const form::FileOpening whole = opened(group_of({first, second, third}));
    // Shows that the shared parts are sound in themselves, so the refusals above come from what
    // each case changed. The names lose their part marks: CATS1 becomes CATS and Cats (1/3)
    // becomes Cats.
    EXPECT_EQ(whole.reason, "");
    EXPECT_EQ(whole.names.progname, "CATS");
    EXPECT_EQ(whole.names.volname, "Cats");
}

// A group of one volume is that volume's file, and opens as it, whatever its names.
TEST(GroupListTest, AGroupOfOneVolumeIsThatVolume)
{
    // The second volume is named like the last part of a long list, yet alone it must keep its 36
    // and its (36/36) rather than be refused as a piece of something larger.
    for (const Part& part : {Part{.progname = "CATS", .volname = "Cats", .pairs = 3},
                             Part{.progname = "LONGLI36", .volname = "Long list (36/36)", .pairs = 7}}) {
        SCOPED_TRACE(part.progname);
        const std::vector<std::uint8_t> file = file_of(part);
        const std::vector<std::uint8_t> group = volume::group_files({file}).front().file;
        // With one entry the header, data section length and checksum come out the same as in the
        // volume's own file, so there are no bytes by which to tell the two apart.
        EXPECT_EQ(group, file);
        const form::FileOpening opening = opened(group);
        ASSERT_EQ(opening.reason, "");
        EXPECT_EQ(opening.kind, form::FileKind::volume);
        ASSERT_EQ(opening.volumes.size(), 1U);
        const form::FormAnswers form = form::form_of_volume(opening.volumes.front());
        EXPECT_EQ(form.answers[0], part.progname);
        EXPECT_EQ(form.answers[1], part.volname);
        // The way back through the form must give one volume with the same bytes, so neither name
        // may be shortened or numbered anew.
        const volume::ListVolumes again = form::form_volumes(form, form::form_report(form));
        ASSERT_EQ(again.volumes.size(), 1U);
        EXPECT_EQ(again.volumes[0].file, file);
    }
    // Read as a group's volumes, a lone volume is a list of its own names.
    const Part lone{.progname = "LONGLI36", .volname = "Long list (36/36)", .pairs = 7};
    // Calls group_parts directly, because open_file reports a lone volume as a volume and the test
    // above reads it through form_of_volume. read_volumes takes a volume file as a group of one.
    const bytes::Made<volume::GroupParts> parts = volume::group_parts(volume::read_volumes(file_of(lone)).value);
    ASSERT_EQ(parts.reason, "");
    EXPECT_EQ(parts.value.names.progname, lone.progname);
    EXPECT_EQ(parts.value.names.volname, lone.volname);
}

}  // namespace
