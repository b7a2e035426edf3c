// Everything that touches the operating system: the standard streams, reading
// a file with a bound on its size, whether a path exists, making folders, the
// names in a folder, and replacing a file whole. The programs' entry points use it; the core and the conversation
// never do. One implementation per system family. Its results have the core's
// one shape of a result that may fail, and nothing else of the core.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/made.h"

namespace platform {

// Puts the standard streams into binary mode where the system has a text mode.
void prepare_standard_streams();
// Lets a write to a pipe nobody reads any more fail like any other write,
// instead of ending the process (SIGPIPE).
void survive_closed_pipes();
// From here on, the streams named show their text, UTF-8, as its characters
// where they are a console, which Windows would otherwise show in its own
// code page; a file or a pipe still gets the bytes themselves. The console
// dialogue never asks it: it writes back the bytes typed, as typed.
enum class Utf8Streams { error, output_and_error };
void show_utf8_on_consoles(Utf8Streams streams);

// The value of an environment variable, "" where it is not set.
std::string environment_variable(const char* name);
// The language the user chose for the system's own text, as a tag such as
// de-DE: Windows' display language; "" on other systems, which say it
// through the environment.
std::string interface_language();

// Whether standard output is a terminal (a console), where bytes that are
// not text, such as a workbook's, would only garble the screen.
bool output_is_terminal();

// The command line's arguments after the program's name, in UTF-8 on every
// system (Windows gives main them in its ANSI code page). Every path that the
// functions here take is UTF-8 too.
std::vector<std::string> arguments(int argc, char** argv);

// Waits until standard input has bytes, then returns what is available, up to
// capacity. Returns 0 at the end of the input or on a read error.
std::size_t read_input(char* buffer, std::size_t capacity);

// What a bounded read gives: the bytes up to the end but at most the limit,
// or the system's reason for the failure.
using BoundedRead = bytes::Made<std::vector<std::uint8_t>>;
BoundedRead read_input_up_to(std::size_t limit);
BoundedRead read_file_up_to(const std::string& path, std::size_t limit);

// Whether anything (a file, a folder, a link) is at path.
bool exists(const std::string& path);

// Makes the folder at path and every folder above it that is missing, as
// mkdir -p does; done where it is a folder already. Otherwise the system's
// reason, such as a file in the way or a folder the user may not write.
bytes::Done make_folders(const std::string& path);

// The names of everything in folder (files, folders, links), without . and
// .., in no particular order; or the system's reason it cannot be listed.
using FolderNames = bytes::Made<std::vector<std::string>>;
FolderNames folder_names(const std::string& folder);

// Writes all of text to standard output, or gives the system's reason.
bytes::Done write_output(std::string_view text);
// Closes standard output after the last write, the moment a file system that
// writes late (over a network) reports a failure, or gives the system's reason.
bytes::Done finish_output();
// Writes text as all that standard output gets, then closes it: done when
// all of it arrived, otherwise the system's reason.
bytes::Done write_final_output(std::string_view text);
void write_error(std::string_view text);

// Replaces directory/name with exactly these bytes, all or nothing, and durably:
// the bytes go to a new file beside it, which is synced to the disk and only
// then renamed over the old one; the directory is synced after the rename.
// Gives the system's reason where it could not. When the
// write fails an existing file keeps its bytes and nothing is left behind;
// when only the directory sync fails, the new file is in place. The new file
// takes the old one's permissions (and owner and group, where the process may
// set them); a file without any write permission is not replaced. An
// interrupt (SIGINT, SIGTERM, SIGHUP; Ctrl-C or a closed console on Windows)
// before the rename removes the temporary file, then ends the process.
// Unless replace, a file is put only where none is at the moment of the
// rename; one that came meanwhile is kept, and the reason says it exists.
bytes::Done replace_file(const std::string& directory, const char* name, const std::uint8_t* bytes, std::size_t size,
                         bool replace = true);

}  // namespace platform
