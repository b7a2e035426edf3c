#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace platform {

void prepare_standard_streams() {}

std::size_t read_input(char* buffer, std::size_t capacity)
{
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, capacity);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            return 0;
        }
    }
}

namespace {

bool write_all(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, bytes, size);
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

std::string failure(int error, const std::string& temporary)
{
    if (!temporary.empty()) {
        ::unlink(temporary.c_str());
    }
    return std::strerror(error);
}

}  // namespace

void write_output(std::string_view text) { write_all(STDOUT_FILENO, text.data(), text.size()); }

void write_error(std::string_view text) { write_all(STDERR_FILENO, text.data(), text.size()); }

std::string replace_file(const std::string& directory, const char* name, const std::uint8_t* bytes, std::size_t size)
{
    const std::string target = directory + "/" + name;
    // rename() would replace a file the user may not write, so refuse it here.
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            return failure(EISDIR, {});
        }
        if (::access(target.c_str(), W_OK) != 0) {
            return failure(errno, {});
        }
    }

    // O_EXCL with a fresh name; 0666 lets the umask give the file ordinary permissions.
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = target + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 99)) {
            return failure(errno, {});
        }
    }
    if (!write_all(fd, reinterpret_cast<const char*>(bytes), size)) {
        const int error = errno;
        ::close(fd);
        return failure(error, temporary);
    }
    if (::close(fd) != 0 || ::rename(temporary.c_str(), target.c_str()) != 0) {
        return failure(errno, temporary);
    }
    return {};
}

}  // namespace platform
