// Group files: volume files packed whole into as few .83G files as their
// 16-bit data section allows, and read back volume by volume.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "bytes/file_layout.h"
#include "volume/answer_list.h"
#include "volume/group_file.h"
#include "volume/list_names.h"
#include "volume/program_file.h"
#include "volume/volume_reader.h"

namespace {

using namespace bytes::file_layout;

std::vector<std::uint8_t> volume_file(const std::string& progname, std::size_t pairs, std::size_t word_size)
{
    std::vector<std::string> answers{progname, "Volume " + progname};
    for (std::size_t pair = 0; pair < pairs; ++pair) {
        answers.push_back(std::string(word_size, static_cast<char>('a' + pair % 26)));
        answers.emplace_back("definition");
    }
    answers.insert(answers.end(), {"END", "END"});
    return volume::program_file_image(volume::volume_of_answers(answers).value);
}

std::vector<std::uint8_t> entry_of(const std::vector<std::uint8_t>& file)
{
    return {file.begin() + section_at, file.end() - checksum_size};
}

TEST(GroupFileTest, EntriesAreTheVolumeFilesOwnAndReadBack)
{
    const std::vector<std::vector<std::uint8_t>> files{volume_file("CATS", 2, 3), volume_file("DOGS1", 62, 16),
                                                       volume_file("A", 0, 0)};
    const std::vector<volume::GroupFile> groups = volume::group_files(files);
    ASSERT_EQ(groups.size(), 1U);
    EXPECT_EQ(groups[0].first_volume, 0U);
    EXPECT_EQ(groups[0].volumes, 3U);
    const std::vector<std::uint8_t>& group = groups[0].file;
    // The header of a volume file, then the entries one after another, then the checksum over them.
    std::vector<std::uint8_t> expected(files[0].begin(), files[0].begin() + section_length.at);
    std::vector<std::uint8_t> entries;
    for (const auto& file : files) {
        const std::vector<std::uint8_t> entry = entry_of(file);
        entries.insert(entries.end(), entry.begin(), entry.end());
    }
    expected.push_back(static_cast<std::uint8_t>(entries.size() & 0xFFU));
    expected.push_back(static_cast<std::uint8_t>(entries.size() >> 8U));
    expected.insert(expected.end(), entries.begin(), entries.end());
    const unsigned sum = std::accumulate(entries.begin(), entries.end(), 0U) & 0xFFFFU;
    expected.push_back(static_cast<std::uint8_t>(sum & 0xFFU));
    expected.push_back(static_cast<std::uint8_t>(sum >> 8U));
    EXPECT_EQ(group, expected);

    const volume::VolumesReading reading = volume::read_volumes(group);
    ASSERT_TRUE(reading.made()) << reading.reason;
    ASSERT_EQ(reading.value.size(), 3U);
    for (std::size_t volume = 0; volume < 3; ++volume) {
        EXPECT_TRUE(reading.value[volume] == volume::read_volume_file(files[volume]).value) << volume;
    }
    // A volume file is a group of one.
    const volume::VolumesReading alone = volume::read_volumes(files[1]);
    ASSERT_TRUE(alone.made()) << alone.reason;
    EXPECT_EQ(alone.value.size(), 1U);
}

TEST(GroupFileTest, ManyVolumesFillGroupsWholeAndInOrder)
{
    std::vector<std::vector<std::uint8_t>> files;
    for (int volume = 0; volume < 70; ++volume) {
        files.push_back(volume_file("V" + std::to_string(volume), 62, 16));  // about 1.8 KB each
    }
    const std::vector<volume::GroupFile> groups = volume::group_files(files);
    ASSERT_GE(groups.size(), 2U);
    std::size_t next = 0;
    for (const volume::GroupFile& group : groups) {
        EXPECT_EQ(group.first_volume, next);
        EXPECT_LE(word_at(group.file, section_length), 0xFFFFU);
        const volume::VolumesReading reading = volume::read_volumes(group.file);
        ASSERT_TRUE(reading.made()) << reading.reason;
        ASSERT_EQ(reading.value.size(), group.volumes);
        for (const volume::Volume& volume : reading.value) {
            EXPECT_EQ(volume.progname, "V" + std::to_string(next++));
        }
    }
    EXPECT_EQ(next, files.size());
    // Each group but the last is full: the next volume would not have fitted.
    for (std::size_t group = 0; group + 1 < groups.size(); ++group) {
        const std::size_t next_entry = entry_of(files[groups[group + 1].first_volume]).size();
        EXPECT_GT(word_at(groups[group].file, section_length) + next_entry, 0xFFFFU) << group;
    }
}

// A group file takes the stem its parts share, so that VERB150.83G holds
// VERB150A to VERB150C; of several, each is named after the first part it
// holds, a name one of its volumes has. Every name is made safe as every
// file name is.
TEST(GroupFileTest, NamedAfterTheirParts)
{
    const struct {
        std::string progname;
        std::vector<std::size_t> volumes;  // in each group, in order
        std::vector<std::string> names;
    } cases[] = {
        {"LONGLIST", {1}, {"LONGLIST.83G"}},  // the list unsplit
        {"LONGLIST", {3}, {"LONGLIS.83G"}},   // LONGLIS1 to LONGLIS3
        {"VERBE150", {3}, {"VERB150.83G"}},   // VERB150A to VERB150C
        {"UNIT1", {2}, {"UNIT1.83G"}},        // UNIT1A and UNIT1B
        {"LONGLIST", {12}, {"LONGLI.83G"}},   // LONGLI1 to LONGLI12
        {"LONGLIST", {35, 14}, {"LONGLI1.83G", "LONGLI36.83G"}},
        {"VERBE150", {35, 14}, {"VER150A.83G", "VER150AJ.83G"}},
        {"A", {30, 30, 30}, {"A1.83G", "A31.83G", "A61.83G"}},
        {"CON", {1}, {"CON_.83G"}},
        {"COM", {35, 14}, {"COM1_.83G", "COM36.83G"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progname + " in " + std::to_string(c.volumes.size()));
        std::vector<volume::GroupFile> groups;
        std::size_t first = 0;
        for (const std::size_t volumes : c.volumes) {
            groups.push_back({.file = {}, .first_volume = first, .volumes = volumes});
            first += volumes;
        }
        std::vector<std::string> names;
        for (std::size_t group = 0; group < groups.size(); ++group) {
            names.push_back(volume::group_file_name(c.progname, groups, group));
        }
        EXPECT_EQ(names, c.names);
    }
    // Several groups' names are their first parts' names.
    const std::vector<volume::GroupFile> two{{.file = {}, .first_volume = 0, .volumes = 35},
                                             {.file = {}, .first_volume = 35, .volumes = 14}};
    EXPECT_EQ(volume::group_file_name("FRENCHU1", two, 1), volume::part_progname("FRENCHU1", 36, 49) + ".83G");
}

TEST(GroupFileTest, BrokenGroupsAreRefusedWithTheirVolume)
{
    const std::vector<volume::GroupFile> groups =
        volume::group_files({volume_file("CATS", 2, 3), volume_file("DOGS", 2, 3)});
    ASSERT_EQ(groups.size(), 1U);
    std::vector<std::uint8_t> damaged = groups[0].file;
    damaged[damaged.size() - 5] ^= 1U;
    EXPECT_EQ(volume::read_volumes(damaged).reason.substr(0, 8), "damaged:");

    // The second entry made a real number, its checksum mended.
    std::vector<std::uint8_t> not_program = groups[0].file;
    const std::size_t second = section_at + entry_of(volume_file("CATS", 2, 3)).size();
    not_program[second + type_field.at - section_at] = 0x00;
    const unsigned sum =
        std::accumulate(not_program.begin() + section_at, not_program.end() - checksum_size, 0U) & 0xFFFFU;
    put_word(not_program, checksum_field(not_program.size()), sum);
    EXPECT_EQ(volume::read_volumes(not_program).reason,
              "variable 2 of the group (DOGS): the variable is not a program (its type is 00)");

    std::vector<std::uint8_t> cut = groups[0].file;
    cut.erase(cut.end() - checksum_size - 3, cut.end() - checksum_size);
    put_word(cut, section_length, word_at(cut, section_length) - 3);
    const unsigned cut_sum = std::accumulate(cut.begin() + section_at, cut.end() - checksum_size, 0U) & 0xFFFFU;
    put_word(cut, checksum_field(cut.size()), cut_sum);
    EXPECT_EQ(volume::read_volumes(cut).reason, "variable 2 of the group (DOGS): its entry runs past the data section");
}

// Another program in a group is refused by the name the calculator lists it
// under, as are the groups of every front end (they all read through read_volumes).
TEST(GroupFileTest, AnotherProgramIsRefusedByItsName)
{
    std::vector<std::uint8_t> game = volume_file("GAME", 2, 3);
    put_text(game, name_field, "GAME");
    game[body_at] = 'X';  // XORD: the program is no volume
    put_word(game, checksum_field(game.size()),
             std::accumulate(game.begin() + section_at, game.end() - checksum_size, 0U) & 0xFFFFU);
    const std::vector<volume::GroupFile> groups = volume::group_files({volume_file("CATS", 2, 3), game});
    ASSERT_EQ(groups.size(), 1U);
    EXPECT_EQ(volume::read_volumes(groups[0].file).reason,
              "variable 2 of the group (GAME): the program does not begin with WORD, so it is not a volume");
    EXPECT_TRUE(volume::read_volumes(groups[0].file).value.empty());
}

}  // namespace
