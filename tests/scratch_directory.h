// A fresh empty directory for one test, removed with everything in it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct ScratchDirectory {
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    std::filesystem::path path;
};

std::optional<std::string> read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);
// Names in the directory, sorted.
std::string list_directory(const std::filesystem::path& path);
