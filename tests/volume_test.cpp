#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "example_volume.h"
#include "volume/program_file.h"
#include "volume/volume.h"

namespace {

volume::Volume collect(const std::string& progname, const std::string& volname, const std::vector<std::string>& pairs)
{
    volume::Volume volume;
    volume::set_progname(volume, progname);
    volume::store_tag(volume);
    volume::store_volname(volume, volname);
    for (const std::string& s : pairs) {
        volume::append_string(volume, s);
    }
    return volume;
}

TEST(ChecksumTest, SumsUnsignedBytesModulo65536)
{
    EXPECT_EQ(volume::Checksum(""), 0);
    EXPECT_EQ(volume::Checksum("WORD"), 316);
    EXPECT_EQ(volume::Checksum("\x80\xFF"), 128 + 255);
    EXPECT_EQ(volume::Checksum(std::string(300, '\xFF')), (300 * 255) % 65536);
}

TEST(VolumeTest, RunningTotalsFollowEveryStep)
{
    volume::Volume volume;
    EXPECT_EQ(volume.n, 2);
    volume::set_progname(volume, "ANIMALS");
    volume::store_tag(volume);
    volume::store_volname(volume, "Pets");
    EXPECT_EQ(volume.n, 2);
    EXPECT_EQ(volume.data_length, 4 + 6);
    volume::append_string(volume, "CAT");
    volume::append_string(volume, "");
    EXPECT_EQ(volume.n, 4);
    EXPECT_EQ(volume.data_length, 10 + 4 + 1);
    EXPECT_EQ(volume.list[3], "");
}

TEST(VolumeTest, ExampleVolumeTotals)
{
    const volume::Volume volume = collect("ANIMALS", "Pets", {"CAT", "FELINE", "DOG", "CANINE", "END", "END"});
    EXPECT_EQ(volume.n, 8);
    EXPECT_EQ(volume.data_length, 40);
    EXPECT_EQ(volume.checksum, 2974);
}

// Whole files, byte for byte: every field, the high bytes of long lengths and the checksum.
TEST(ProgramFileTest, WritesEachVolumeByteForByte)
{
    const std::vector<std::uint8_t> smallest_rest = from_hex(
        "1F 00 0B 00 10 00 06 41 00 00 00 00 00 00 00 10 00 0E 00 57 4F 52 44 00 00 45 4E 44 00 45 4E 44 00 6A 03");
    const std::vector<std::uint8_t> long_body_rest =
        from_hex("4B 01 0B 00 3C 01 06 41 00 00 00 00 00 00 00 3C 01 3A 01 57 4F 52 44 00") +
        text_bytes(std::string(300, 'z')) + from_hex("00 45 4E 44 00 45 4E 44 00 E9 92");
    // The name field filled to its end, with no zero byte; the checksum 4D 05.
    const std::vector<std::uint8_t> eight_rest =
        from_hex("1F 00 0B 00 10 00 06 41 42 43 44 45 46 47 48 10 00 0E 00 57 4F 52 44 00 00 45 4E 44 00 45 4E 44 00") +
        from_hex("4D 05");
    const struct {
        const char* label;
        volume::Volume volume;
        std::vector<std::uint8_t> file;
        std::size_t size;
    } cases[] = {
        {"example", collect("ANIMALS", "Pets", {"CAT", "FELINE", "DOG", "CANINE", "END", "END"}), example_file(), 114},
        {"smallest", collect("A", "", {"END", "END"}), file_header() + smallest_rest, 88},
        {"long body", collect("A", std::string(300, 'z'), {"END", "END"}), file_header() + long_body_rest, 388},
        {"eight-character name", collect("ABCDEFGH", "", {"END", "END"}), file_header() + eight_rest, 88},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_EQ(c.file.size(), c.size);
        EXPECT_EQ(volume::program_file_image(c.volume), c.file);
    }
}

}  // namespace

namespace {

// A program's file name is never a path nor a device, and is UTF-8, on every system.
TEST(SavedFileNameTest, SafeOnEverySystem)
{
    const struct {
        std::string progname;  // calculator codes
        std::string file_name;
    } cases[] = {
        {"ANIMALS", "ANIMALS.83P"}, {"A/B\\C:D", "A_B_C_D.83P"}, {"A*?\"<>|", "A______.83P"},
        {"A\x96\x5B", "Aéθ.83P"},  // as the calculator shows them
        {"A\x1C", "A→.83P"},        {"CON", "CON_.83P"},         {"Nul", "Nul_.83P"},
        {"COM1", "COM1_.83P"},      {"LPT9.X", "LPT9_.X.83P"},   {"COM0", "COM0.83P"},
        {"CONSOLE", "CONSOLE.83P"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progname);
        EXPECT_EQ(volume::volume_file_name(c.progname), c.file_name);
    }
    EXPECT_EQ(volume::saved_stem("aux.x"), "aux_.x");
}

}  // namespace
