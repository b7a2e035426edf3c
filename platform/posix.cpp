#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "platform/system.h"

namespace platform {

void prepare_standard_streams() {}

std::vector<std::string> arguments(int argc, char** argv) { return {argv + std::min(argc, 1), argv + argc}; }

bool exists(const std::string& path)
{
    struct stat found {};
    return ::lstat(path.c_str(), &found) == 0;
}

}  // namespace platform

namespace platform::os {

std::string refusal_to_replace(const std::string& path)
{
    struct stat existing {};
    if (::stat(path.c_str(), &existing) != 0) {
        return {};
    }
    if (S_ISDIR(existing.st_mode)) {
        return std::strerror(EISDIR);
    }
    if (::access(path.c_str(), W_OK) != 0) {
        return std::strerror(errno);
    }
    return {};
}

// 0666 lets the umask give the file the permissions of any new file.
int create_new_file(const std::string& path)
{
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

int open_for_reading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

long read_some(int handle, char* buffer, std::size_t capacity)
{
    for (;;) {
        const ssize_t got = ::read(handle, buffer, capacity);
        if (got >= 0 || errno != EINTR) {
            return static_cast<long>(got);
        }
    }
}

bool write_all(int handle, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t done = ::write(handle, bytes, size);
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

bool sync_file(int handle) { return ::fsync(handle) == 0; }

bool close_file(int handle) { return ::close(handle) == 0; }

std::string rename_over(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0 ? std::string() : std::strerror(errno);
}

std::string sync_directory(const std::string& directory)
{
    const int handle = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) {
        return {};  // some file systems do not let a directory be opened
    }
    // EINVAL: this file system does not sync directories.
    const bool synced = ::fsync(handle) == 0 || errno == EINVAL;
    const int sync_errno = errno;
    ::close(handle);
    return synced ? std::string() : std::strerror(sync_errno);
}

void remove_file(const std::string& path) { ::unlink(path.c_str()); }

int process_id() { return static_cast<int>(::getpid()); }

}  // namespace platform::os
