#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

#include "platform/platform.h"
#include "platform/system.h"

namespace {

// Paths are UTF-8 in the programs and wide in the system's own functions, so
// that any file name works, not only those of the ANSI code page.
std::wstring wide(const std::string& utf8)
{
    const int size = static_cast<int>(utf8.size());
    std::wstring text(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), static_cast<int>(text.size()));
    return text;
}

// A path as the system's functions take it: whole, behind the \\?\ prefix,
// so that its file name is never read as a device (con.csv, AUX.83P) and no
// length limit of plain paths applies. Only the folder is made whole by the
// system: it would turn a device's name itself into the device's path.
std::wstring system_path(const std::string& utf8)
{
    const std::wstring path = wide(utf8);
    const std::size_t name_at = path.find_last_of(L"/\\") == std::wstring::npos ? 0 : path.find_last_of(L"/\\") + 1;
    const std::wstring folder = name_at == 0 ? L"." : path.substr(0, name_at);
    const DWORD size = GetFullPathNameW(folder.c_str(), 0, nullptr, nullptr);
    const std::wstring name = path.substr(name_at);
    if (size == 0 || name.empty() || name == L"." || name == L"..") {
        return path;  // a folder itself, which names no device
    }
    std::wstring full(size, L'\0');
    full.resize(GetFullPathNameW(folder.c_str(), size, full.data(), nullptr));
    if (!full.ends_with(L'\\')) {
        full += L'\\';
    }
    full += name;
    if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\")) {
        return full;
    }
    return full.starts_with(L"\\\\") ? L"\\\\?\\UNC\\" + full.substr(2) : L"\\\\?\\" + full;
}

std::string utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// A console is written its characters, with WriteConsoleW, rather than its
// output code page set to UTF-8: that would change the code page for every
// program sharing the console, until put back, and for good where the run
// is ended first; and older consoles under it count the bytes written wrong
// and break a character that two writes split.
bool utf8_consoles[3] = {};
// For each standard stream, the bytes of a character that its last write
// to a console ended inside, which the next write finishes.
std::string unfinished_characters[3];

// The console that a standard stream is, where it is to show UTF-8's
// characters; null where it is a file or a pipe, or any other file.
HANDLE console_of(int handle)
{
    if (handle < 0 || handle >= static_cast<int>(std::size(utf8_consoles)) || !utf8_consoles[handle]) {
        return nullptr;
    }
    const auto stream = reinterpret_cast<HANDLE>(_get_osfhandle(handle));
    DWORD mode = 0;
    return GetConsoleMode(stream, &mode) != 0 ? stream : nullptr;
}

// Where text ends but for a character begun at its end and not finished:
// a lead byte and fewer continuation bytes than it needs.
std::size_t finished_length(std::string_view text)
{
    std::size_t lead_at = text.size();
    while (lead_at > 0 && text.size() - lead_at < 3 &&
           (static_cast<unsigned char>(text[lead_at - 1]) & 0xC0U) == 0x80) {
        --lead_at;
    }
    if (lead_at == 0) {
        return text.size();
    }
    const auto lead = static_cast<unsigned char>(text[lead_at - 1]);
    const std::size_t needed = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    return needed > text.size() - lead_at + 1 ? lead_at - 1 : text.size();
}

// Writes the characters of UTF-8 text to a console, bytes that are not
// UTF-8 as U+FFFD, and keeps a character left unfinished at its end for the
// next write, unless this is the last. False, with errno, on failure.
bool write_console(HANDLE console, std::string& unfinished, std::string_view bytes, bool last)
{
    std::string text = unfinished.append(bytes);
    const std::size_t finished = last ? text.size() : finished_length(text);
    unfinished = text.substr(finished);
    text.resize(finished);
    const std::wstring characters = wide(text);
    // In pieces a console takes at once, never between the halves of a surrogate pair.
    constexpr std::size_t piece = 8192;
    for (std::size_t at = 0; at < characters.size();) {
        std::size_t count = std::min(piece, characters.size() - at);
        if (count < characters.size() - at && IS_HIGH_SURROGATE(characters[at + count - 1])) {
            --count;
        }
        DWORD written = 0;
        if (WriteConsoleW(console, characters.data() + at, static_cast<DWORD>(count), &written, nullptr) == 0 ||
            written == 0) {
            errno = EIO;
            return false;
        }
        at += written;
    }
    return true;
}

}  // namespace

namespace platform {

// In text mode the C runtime would turn CR LF into LF, stop at Ctrl-Z and add
// CRs on output; the dialogue's own rules handle those bytes instead.
void prepare_standard_streams()
{
    _setmode(os::input_handle, _O_BINARY);
    _setmode(os::output_handle, _O_BINARY);
    _setmode(os::error_handle, _O_BINARY);
}

// A write to a pipe without a reader fails here already.
void survive_closed_pipes() {}

void show_utf8_on_consoles(Utf8Streams streams)
{
    utf8_consoles[os::output_handle] = streams == Utf8Streams::output_and_error;
    utf8_consoles[os::error_handle] = true;
}

std::string environment_variable(const char* name)
{
    const char* const value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string interface_language()
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    const int length =
        LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0);
    std::string tag;
    for (int at = 0; at + 1 < length; ++at) {
        tag += static_cast<char>(name[at] < 0x80 ? name[at] : '?');
    }
    return tag;
}

bool output_is_terminal()
{
    DWORD mode = 0;
    return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(os::output_handle)), &mode) != 0;
}

// main's arguments are in the ANSI code page; the wide command line has every character.
std::vector<std::string> arguments(int argc, char** argv)
{
    int count = 0;
    wchar_t** const wide_arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide_arguments == nullptr) {
        return {argv + std::min(argc, 1), argv + argc};
    }
    std::vector<std::string> texts;
    for (int at = 1; at < count; ++at) {
        texts.push_back(utf8(wide_arguments[at]));
    }
    LocalFree(wide_arguments);
    return texts;
}

bool exists(const std::string& path)
{
    return GetFileAttributesW(system_path(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace platform

namespace {

// Keeps the console's interrupt handler, which runs on a thread of its own,
// away from file_to_remove while it changes.
SRWLOCK interrupt_lock = SRWLOCK_INIT;
std::wstring file_to_remove;

// Ctrl-C, Ctrl-Break, a closed console: the file goes once its handle closes,
// as the process ends. The lock stays taken, so that the program cannot
// rename the file now; the system's own handler, next, ends the process.
BOOL WINAPI remove_file_and_end(DWORD /*event*/)
{
    AcquireSRWLockExclusive(&interrupt_lock);
    if (!file_to_remove.empty()) {
        DeleteFileW(file_to_remove.c_str());
    }
    return FALSE;
}

// The C runtime's errno for the failures that creating a file meets.
int errno_for(DWORD error)
{
    switch (error) {
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ENOENT;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        default:
            return EACCES;
    }
}

}  // namespace

namespace platform {

bytes::Done make_folders(const std::string& path)
{
    // Up to the nearest folder that is there (a drive's or a share's root at
    // the latest), then the missing ones made from the top down: a root
    // itself cannot be made.
    std::vector<std::string> missing{path};
    for (;;) {
        const DWORD attributes = GetFileAttributesW(system_path(missing.back()).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                return bytes::done_unless(std::strerror(missing.size() == 1 ? EEXIST : ENOTDIR));
            }
            missing.pop_back();
            break;
        }
        const std::string& below = missing.back();
        const std::size_t folder_end = below.find_last_of("/\\", below.find_last_not_of("/\\"));
        if (folder_end == std::string::npos || folder_end == 0) {
            break;  // a relative path's first folder, made in the current one
        }
        const bool drive = below[folder_end - 1] == ':';
        missing.push_back(below.substr(0, drive ? folder_end + 1 : folder_end));
    }
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
        if (CreateDirectoryW(system_path(*folder).c_str(), nullptr) == 0 && GetLastError() != ERROR_ALREADY_EXISTS) {
            return bytes::done_unless(std::strerror(errno_for(GetLastError())));
        }
    }
    return {};
}

FolderNames folder_names(const std::string& folder)
{
    FolderNames names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(system_path(folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        // A folder with nothing in it, not even . and .. (a drive's root), matches no name.
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) {
            names.reason = std::strerror(errno_for(error));
        }
        return names;
    }
    do {
        const std::string name = utf8(found.cFileName);
        if (name != "." && name != "..") {
            names.value.push_back(name);
        }
    } while (FindNextFileW(search, &found) != 0);
    const DWORD error = GetLastError();
    FindClose(search);
    if (error != ERROR_NO_MORE_FILES) {
        names.value.clear();
        names.reason = std::strerror(errno_for(error));
    }
    return names;
}

}  // namespace platform

namespace platform::os {

std::string refusal_to_replace(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(system_path(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return {};
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::strerror(EISDIR);
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return std::strerror(EACCES);
    }
    return {};
}

void start_removing_on_interrupt() { SetConsoleCtrlHandler(remove_file_and_end, TRUE); }

void stop_removing_on_interrupt() { SetConsoleCtrlHandler(remove_file_and_end, FALSE); }

void remove_on_interrupt(const std::string& path) { file_to_remove = system_path(path); }

void hold_interrupts() { AcquireSRWLockExclusive(&interrupt_lock); }

void release_interrupts() { ReleaseSRWLockExclusive(&interrupt_lock); }

// The new file gets the directory's permissions, as any new file does; the
// read-only attribute that would bind it is refused before. It is opened with
// FILE_SHARE_DELETE, which lets the interrupt handler delete it while it is open.
int create_new_file(const std::string& path, const std::string& /*replaced*/)
{
    HANDLE file =
        CreateFileW(system_path(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        errno = errno_for(GetLastError());
        return -1;
    }
    const int handle = _open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_WRONLY | _O_BINARY);
    if (handle < 0) {
        CloseHandle(file);
        DeleteFileW(system_path(path).c_str());
        errno = EMFILE;
    }
    return handle;
}

int open_for_reading(const std::string& path)
{
    return _wopen(system_path(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

long read_some(int handle, char* buffer, std::size_t capacity)
{
    return _read(handle, buffer, static_cast<unsigned>(std::min<std::size_t>(capacity, INT_MAX)));
}

bool write_all(int handle, const char* bytes, std::size_t size)
{
    if (HANDLE console = console_of(handle); console != nullptr) {
        return write_console(console, unfinished_characters[handle], {bytes, size}, false);
    }
    while (size > 0) {
        const int done = _write(handle, bytes, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
        if (done < 0) {
            return false;
        }
        bytes += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

bool sync_file(int handle) { return _commit(handle) == 0; }

// A character left unfinished on a console at its closing is shown as text that is not UTF-8 is.
bool close_file(int handle)
{
    HANDLE console = console_of(handle);
    const bool shown = console == nullptr || unfinished_characters[handle].empty() ||
                       write_console(console, unfinished_characters[handle], {}, true);
    return _close(handle) == 0 && shown;
}

std::string rename_over(const std::string& from, const std::string& to, bool replace)
{
    // Write-through: the call returns once the rename is on the disk. Without
    // MOVEFILE_REPLACE_EXISTING the move fails where a file has the name.
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (MoveFileExW(system_path(from).c_str(), system_path(to).c_str(), flags) != 0) {
        return {};
    }
    char message[256] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        GetLastError(), 0, message, sizeof message, nullptr);
    std::string reason(message, length);
    // The system's messages end in a full stop and CR LF; the error line adds its own ending.
    reason.erase(reason.find_last_not_of(" .\r\n") + 1);
    return reason.empty() ? "rename failed" : reason;
}

// The write-through rename has already put the directory on the disk.
std::string sync_directory(const std::string& /*directory*/) { return {}; }

void remove_file(const std::string& path) { _wunlink(system_path(path).c_str()); }

int process_id() { return _getpid(); }

}  // namespace platform::os
