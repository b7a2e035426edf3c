#include <cerrno>
#include <cstring>

#include "platform/platform.h"
#include "platform/system.h"

namespace platform {

bytes::Done write_output(std::string_view text)
{
    return bytes::done_unless(os::write_all(os::output_handle, text.data(), text.size()) ? std::string()
                                                                                         : std::strerror(errno));
}

bytes::Done finish_output()
{
    return bytes::done_unless(os::close_file(os::output_handle) ? std::string() : std::strerror(errno));
}

bytes::Done write_final_output(std::string_view text)
{
    bytes::Done written = write_output(text);
    return written.made() ? finish_output() : written;
}

void write_error(std::string_view text) { os::write_all(os::error_handle, text.data(), text.size()); }

namespace {

// Runs step with the interrupt handler kept out; keeps step's errno.
template <typename Step>
auto holding_interrupts(Step step)
{
    os::hold_interrupts();
    auto result = step();
    const int step_errno = errno;
    os::release_interrupts();
    errno = step_errno;
    return result;
}

// Writes the bytes to a new file beside target, syncs it and renames it over
// target. Returns the reason on failure, when nothing is left behind.
std::string put_in_place(const std::string& target, const std::uint8_t* bytes, std::size_t size, bool replace)
{
    std::string temporary;
    int handle = -1;
    for (int attempt = 0; handle < 0; ++attempt) {
        temporary = target + "." + std::to_string(os::process_id()) + "-" + std::to_string(attempt) + ".tmp";
        handle = holding_interrupts([&] {
            const int created = os::create_new_file(temporary, target);
            if (created >= 0) {
                os::remove_on_interrupt(temporary);
            }
            return created;
        });
        if (handle < 0 && (errno != EEXIST || attempt == 99)) {
            return std::strerror(errno);
        }
    }
    // The bytes reach the disk before the name does, so that a crash of the
    // machine never leaves an empty or partial file under the old name.
    const bool written = os::write_all(handle, reinterpret_cast<const char*>(bytes), size) && os::sync_file(handle);
    const int write_errno = errno;
    std::string reason;
    if (!os::close_file(handle) || !written) {
        reason = std::strerror(written ? errno : write_errno);
    } else {
        // An interrupt comes before the rename, and removes the temporary
        // file, or after it, when there is nothing to remove.
        reason = holding_interrupts([&] {
            std::string failure = os::rename_over(temporary, target, replace);
            if (failure.empty()) {
                os::remove_on_interrupt("");
            }
            return failure;
        });
    }
    if (!reason.empty()) {
        holding_interrupts([&] {
            os::remove_on_interrupt("");
            os::remove_file(temporary);
            return 0;
        });
    }
    return reason;
}

// replace_file's steps; returns the reason, or "" once done.
std::string replaced_file(const std::string& directory, const char* name, const std::uint8_t* bytes, std::size_t size,
                          bool replace)
{
    const std::string target = directory + "/" + name;
    // The rename below would replace a file the user may not write, so refuse it first.
    std::string reason = replace ? os::refusal_to_replace(target) : std::string();
    if (!reason.empty()) {
        return reason;
    }
    os::start_removing_on_interrupt();
    reason = put_in_place(target, bytes, size, replace);
    os::stop_removing_on_interrupt();
    if (!reason.empty()) {
        return reason;
    }
    reason = os::sync_directory(directory);
    if (!reason.empty()) {
        return reason + " (the new file is in place, but may not survive a crash)";
    }
    return {};
}

}  // namespace

bytes::Done replace_file(const std::string& directory, const char* name, const std::uint8_t* bytes, std::size_t size,
                         bool replace)
{
    return bytes::done_unless(replaced_file(directory, name, bytes, size, replace));
}

}  // namespace platform
