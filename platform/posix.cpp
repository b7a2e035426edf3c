#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "platform/system.h"

namespace platform {

void prepare_standard_streams() {}

}  // namespace platform

namespace {

// Gives the new file the owner, group and permissions of the old one. Only
// root may give a file away (EPERM otherwise), but the group alone may still
// be one the user belongs to.
bool take_owner_and_permissions(int handle, const struct stat& old)
{
    struct stat created {};
    if (::fstat(handle, &created) != 0) {
        return false;
    }
    if ((created.st_uid != old.st_uid || created.st_gid != old.st_gid) &&
        ::fchown(handle, old.st_uid, old.st_gid) != 0) {
        if (errno != EPERM) {
            return false;
        }
        if (created.st_gid != old.st_gid && ::fchown(handle, static_cast<uid_t>(-1), old.st_gid) != 0 &&
            errno != EPERM) {
            return false;
        }
    }
    // After fchown, which clears the set-user-id and set-group-id bits.
    return ::fchmod(handle, old.st_mode & 07777) == 0;
}

}  // namespace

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
    // Root may write any file, but a file that no one may write is kept from root too.
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return std::strerror(EACCES);
    }
    if (::access(path.c_str(), W_OK) != 0) {
        return std::strerror(errno);
    }
    return {};
}

int create_new_file(const std::string& path, const std::string& replaced)
{
    struct stat old {};
    const bool replacing = ::stat(replaced.c_str(), &old) == 0;
    // 0666 lets the umask give the file the permissions of any new file; a
    // replacement stays private until it has the old file's permissions.
    const int handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
    if (handle < 0 || !replacing || take_owner_and_permissions(handle, old)) {
        return handle;
    }
    const int failure = errno;
    ::close(handle);
    ::unlink(path.c_str());
    errno = failure;
    return -1;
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
