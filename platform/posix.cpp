#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/platform.h"
#include "platform/system.h"

namespace platform {

void prepare_standard_streams() {}

void survive_closed_pipes() { ::signal(SIGPIPE, SIG_IGN); }

// A terminal shows UTF-8 as it is written.
void show_utf8_on_consoles(Utf8Streams /*streams*/) {}

bool output_is_terminal() { return ::isatty(STDOUT_FILENO) != 0; }

std::string environment_variable(const char* name)
{
    const char* const value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read before any thread
    return value != nullptr ? value : "";
}

std::string interface_language() { return {}; }

std::vector<std::string> arguments(int argc, char** argv) { return {argv + std::min(argc, 1), argv + argc}; }

bool exists(const std::string& path)
{
    struct stat found {};
    return ::lstat(path.c_str(), &found) == 0;
}

bytes::Done make_folders(const std::string& path)
{
    // Each folder from the top down; one that is there already is passed, and
    // a file in its place fails the next step (ENOTDIR) or the end (EEXIST).
    for (std::size_t end = path.find('/', 1); end != std::string::npos; end = path.find('/', end + 1)) {
        if (::mkdir(path.substr(0, end).c_str(), 0777) != 0 && errno != EEXIST) {
            return bytes::done_unless(std::strerror(errno));
        }
    }
    if (::mkdir(path.c_str(), 0777) == 0) {
        return {};
    }
    const int failure = errno;
    struct stat found {};
    const bool folder = failure == EEXIST && ::stat(path.c_str(), &found) == 0 && S_ISDIR(found.st_mode);
    return bytes::done_unless(folder ? "" : std::strerror(failure));
}

FolderNames folder_names(const std::string& folder)
{
    FolderNames names;
    DIR* const listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        names.reason = std::strerror(errno);
        return names;
    }
    // readdir tells its end from a failure only by errno.
    for (;;) {
        errno = 0;
        const dirent* const entry = ::readdir(listing);
        if (entry == nullptr) {
            if (errno != 0) {
                names.value.clear();
                names.reason = std::strerror(errno);
            }
            break;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.value.emplace_back(name);
        }
    }
    ::closedir(listing);
    return names;
}

}  // namespace platform

namespace {

constexpr int interrupts[] = {SIGHUP, SIGINT, SIGTERM};
// What each interrupt did before start_removing_on_interrupt.
struct sigaction earlier_actions[std::size(interrupts)];
sigset_t mask_before_hold;
// The file an interrupt removes, or an empty string. Any path open() takes fits.
char file_to_remove[PATH_MAX];

sigset_t interrupt_set()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int interrupt : interrupts) {
        sigaddset(&set, interrupt);
    }
    return set;
}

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

extern "C" {
// Only async-signal-safe calls: the name was prepared before.
static void remove_file_and_end(int signal_number)
{
    if (file_to_remove[0] != '\0') {
        ::unlink(file_to_remove);
    }
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);  // ends the process as soon as the handler returns
}
}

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

void start_removing_on_interrupt()
{
    struct sigaction removing {};
    removing.sa_handler = remove_file_and_end;
    removing.sa_mask = interrupt_set();  // one interrupt at a time
    for (std::size_t i = 0; i < std::size(interrupts); ++i) {
        ::sigaction(interrupts[i], nullptr, &earlier_actions[i]);
        // An interrupt ignored from the start (nohup) stays ignored.
        if (earlier_actions[i].sa_handler != SIG_IGN) {
            ::sigaction(interrupts[i], &removing, nullptr);
        }
    }
}

void stop_removing_on_interrupt()
{
    for (std::size_t i = 0; i < std::size(interrupts); ++i) {
        ::sigaction(interrupts[i], &earlier_actions[i], nullptr);
    }
}

void remove_on_interrupt(const std::string& path)
{
    const std::size_t kept = path.size() < sizeof file_to_remove ? path.size() : 0;
    std::memcpy(file_to_remove, path.c_str(), kept);
    file_to_remove[kept] = '\0';
}

void hold_interrupts()
{
    const sigset_t held = interrupt_set();
    ::sigprocmask(SIG_BLOCK, &held, &mask_before_hold);
}

void release_interrupts() { ::sigprocmask(SIG_SETMASK, &mask_before_hold, nullptr); }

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

std::string rename_over(const std::string& from, const std::string& to, bool replace)
{
    if (replace) {
        return std::rename(from.c_str(), to.c_str()) == 0 ? std::string() : std::strerror(errno);
    }
#ifdef __linux__
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return std::strerror(errno);
    }
#endif
    // Where the file system has no such rename: a second name made only where
    // none is, then the first taken away.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return std::strerror(errno);
    }
    ::unlink(from.c_str());
    return {};
}

std::string sync_directory(const std::string& directory)
{
    // Without the directory open the rename cannot be made to last, so any
    // failure to open it (EACCES where it is mode 333, EMFILE) is a failed sync.
    const int handle = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) {
        return std::strerror(errno);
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
