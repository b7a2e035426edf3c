#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "example_volume.h"
#include "volume/program_file.h"
#include "volume/volume.h"

namespace {

Volume collect(const std::string& progname, const std::string& volname, const std::vector<std::string>& pairs)
{
    Volume volume;
    set_progname(volume, progname);
    store_tag(volume);
    store_volname(volume, volname);
    for (const std::string& s : pairs) {
        append_string(volume, s);
    }
    return volume;
}

TEST(ChecksumTest, SumsUnsignedBytesModulo65536)
{
    EXPECT_EQ(Checksum(""), 0);
    EXPECT_EQ(Checksum("WORD"), 316);
    EXPECT_EQ(Checksum("\x80\xFF"), 128 + 255);
    EXPECT_EQ(Checksum(std::string(300, '\xFF')), (300 * 255) % 65536);
}

TEST(VolumeTest, RunningTotalsFollowEveryStep)
{
    Volume volume;
    EXPECT_EQ(volume.n, 2);
    set_progname(volume, "ANIMALS");
    store_tag(volume);
    store_volname(volume, "Pets");
    EXPECT_EQ(volume.n, 2);
    EXPECT_EQ(volume.data_length, 4 + 6);
    append_string(volume, "CAT");
    append_string(volume, "");
    EXPECT_EQ(volume.n, 4);
    EXPECT_EQ(volume.data_length, 10 + 4 + 1);
    EXPECT_EQ(volume.list[3], "");
}

TEST(VolumeTest, ExampleVolumeTotals)
{
    const Volume volume = collect("ANIMALS", "Pets", {"CAT", "FELINE", "DOG", "CANINE", "END", "END"});
    EXPECT_EQ(volume.n, 8);
    EXPECT_EQ(volume.data_length, 40);
    EXPECT_EQ(volume.checksum, 2974);
}

TEST(ProgramFileTest, ExampleVolumeFile)
{
    const std::vector<std::uint8_t> expected = example_file();
    ASSERT_EQ(expected.size(), 114U);
    EXPECT_EQ(program_file_image(collect("ANIMALS", "Pets", {"CAT", "FELINE", "DOG", "CANINE", "END", "END"})),
              expected);
}

TEST(ProgramFileTest, SmallestVolumeFile)
{
    const std::vector<std::uint8_t> expected =
        file_header() + from_hex(
                            "1F 00 0B 00 10 00 06 41 00 00 00 00 00 00 00 10 00 0E 00"
                            " 57 4F 52 44 00 00 45 4E 44 00 45 4E 44 00 6A 03");
    ASSERT_EQ(expected.size(), 88U);
    EXPECT_EQ(program_file_image(collect("A", "", {"END", "END"})), expected);
}

TEST(ProgramFileTest, LongBodySetsHighBytes)
{
    const std::vector<std::uint8_t> expected =
        file_header() + from_hex("4B 01 0B 00 3C 01 06 41 00 00 00 00 00 00 00 3C 01 3A 01 57 4F 52 44 00") +
        text_bytes(std::string(300, 'z')) + from_hex("00 45 4E 44 00 45 4E 44 00 E9 92");
    ASSERT_EQ(expected.size(), 388U);
    EXPECT_EQ(program_file_image(collect("A", std::string(300, 'z'), {"END", "END"})), expected);
}

TEST(ProgramFileTest, EightCharacterNameFillsTheNameField)
{
    const std::vector<std::uint8_t> file = program_file_image(collect("ABCDEFGH", "", {"END", "END"}));
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 59, file.begin() + 70),
              from_hex("06 41 42 43 44 45 46 47 48 10 00"));
}

}  // namespace
