// Reads the files the tool writes with libtifiles2, an independent reader of TI
// calculator files, and checks what it finds there.
#include <gtest/gtest.h>

#include <tifiles.h>

#include <string>
#include <vector>

#include "session.h"

namespace {

struct Sample {
    const char* label;
    std::string input;
    std::string progname;
    std::string body;  // the program body after its 2-byte length
};

std::string body_of(const std::vector<std::string>& entries)
{
    std::string body;
    for (const std::string& entry : entries) {
        body += entry + '\0';
    }
    return body;
}

std::vector<Sample> samples()
{
    std::string full_input = "FULLVOL\nFull\n";
    std::vector<std::string> full{"WORD", "Full"};
    for (int i = 0; i < 62; ++i) {
        const std::string word = "word number " + std::to_string(i);
        full_input += word + "\ndefinition " + std::to_string(i) + "\n";
        full.insert(full.end(), {word, "definition " + std::to_string(i)});
    }
    full.insert(full.end(), {"END", "END"});
    const std::string high = "\x80\xA9\xFF caf\xE9";
    return {
        {"example", "ANIMALS\nPets\nCAT\nFELINE\nDOG\nCANINE\nEND\nEND\n", "ANIMALS",
         body_of({"WORD", "Pets", "CAT", "FELINE", "DOG", "CANINE", "END", "END"})},
        {"smallest", "A\n\nEND\nEND\n", "A", body_of({"WORD", "", "END", "END"})},
        {"long body", "A\n" + std::string(300, 'z') + "\nEND\nEND\n", "A",
         body_of({"WORD", std::string(300, 'z'), "END", "END"})},
        {"eight characters", "ABCDEFGH\nV\nEND\nEND\n", "ABCDEFGH", body_of({"WORD", "V", "END", "END"})},
        {"full volume", full_input, "FULLVOL", body_of(full)},
        {"bytes 128 to 255", "H\xE9\xFF\n" + high + "\n" + high + "\n" + high + "\nEND\nEND\n", "H\xE9\xFF",
         body_of({"WORD", high, high, high, "END", "END"})},
    };
}

TEST(TifilesTest, ReadsEveryVolumeAsOneProtectedProgram)
{
    tifiles_library_init();
    for (const Sample& sample : samples()) {
        SCOPED_TRACE(sample.label);
        const ScratchDirectory directory;
        const SessionResult result = run_session(sample.input, SIZE_MAX, directory);
        ASSERT_EQ(result.status, 0);

        const std::string path = (directory.path / "OUTPUT.83P").string();
        FileContent* content = tifiles_content_create_regular(CALC_TI83);
        ASSERT_NE(content, nullptr);
        ASSERT_EQ(tifiles_file_read_regular(path.c_str(), content), 0);
        EXPECT_EQ(content->model, CALC_TI83);
        ASSERT_EQ(content->num_entries, 1U);
        const VarEntry* entry = content->entries[0];
        EXPECT_EQ(entry->type, 6);
        EXPECT_EQ(std::string(entry->name), sample.progname);
        const std::string data(reinterpret_cast<const char*>(entry->data), entry->size);
        const std::size_t body_length = sample.body.size();
        const std::string length_word{static_cast<char>(body_length & 0xFF), static_cast<char>(body_length >> 8)};
        EXPECT_EQ(data, length_word + sample.body);
        // The reader only warns about a wrong checksum, so compare its sum with the stored one.
        EXPECT_EQ(content->checksum, content->stored_checksum);
        tifiles_content_delete_regular(content);
    }
    tifiles_library_exit();
}

}  // namespace
