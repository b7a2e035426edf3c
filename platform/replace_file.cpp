#include <cerrno>
#include <cstring>

#include "platform/platform.h"
#include "platform/system.h"

namespace platform {

std::string write_output(std::string_view text)
{
    return os::write_all(os::output_handle, text.data(), text.size()) ? std::string() : std::strerror(errno);
}

std::string finish_output() { return os::close_file(os::output_handle) ? std::string() : std::strerror(errno); }

void write_error(std::string_view text) { os::write_all(os::error_handle, text.data(), text.size()); }

std::string replace_file(const std::string& directory, const char* name, const std::uint8_t* bytes, std::size_t size)
{
    const std::string target = directory + "/" + name;
    // The rename below would replace a file the user may not write, so refuse it first.
    std::string reason = os::refusal_to_replace(target);
    if (!reason.empty()) {
        return reason;
    }

    std::string temporary;
    int handle = -1;
    for (int attempt = 0; handle < 0; ++attempt) {
        temporary = target + "." + std::to_string(os::process_id()) + "-" + std::to_string(attempt) + ".tmp";
        handle = os::create_new_file(temporary, target);
        if (handle < 0 && (errno != EEXIST || attempt == 99)) {
            return std::strerror(errno);
        }
    }
    // The bytes reach the disk before the name does, so that a crash of the
    // machine never leaves an empty or partial file under the old name.
    const bool written = os::write_all(handle, reinterpret_cast<const char*>(bytes), size) && os::sync_file(handle);
    const int write_errno = errno;
    if (!os::close_file(handle) || !written) {
        reason = std::strerror(written ? errno : write_errno);
    } else {
        reason = os::rename_over(temporary, target);
    }
    if (!reason.empty()) {
        os::remove_file(temporary);
        return reason;
    }
    reason = os::sync_directory(directory);
    if (!reason.empty()) {
        return reason + " (the new file is in place, but may not survive a crash)";
    }
    return {};
}

}  // namespace platform
