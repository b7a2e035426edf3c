/*
 * Gives each test its own directory under the system's temporary path and small helpers to read,
 * write and list files there. The directory lives as long as its object.
 */
#include "scratch_directory.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

ScratchDirectory::ScratchDirectory()
{
    std::random_device seed;
    // Shared by all objects in the process, so names differ even if the seeds repeat.
    static std::atomic<unsigned> counter{0};
    path = std::filesystem::temp_directory_path() /
           ("folioscriber-test-" + std::to_string(seed()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path);
}

ScratchDirectory::~ScratchDirectory()
{
    std::error_code ignored;
    // Restores access that a test may have taken away, so that removal can succeed. The error_code
    // forms keep the destructor from throwing.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path, ignored);
}

std::optional<std::string> read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in || std::filesystem::is_directory(path)) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string list_directory(const std::filesystem::path& path)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order.
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const std::string& name : names) {
        listing += name + "\n";
    }
    return listing;
}
