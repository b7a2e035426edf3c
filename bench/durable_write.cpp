// The baseline for writing volume files: a small C++ program that only makes
// files durable, the safe way, one after another: each a new file beside its
// name, synced, renamed over any old one, and the directory synced after the
// rename. Without arguments it writes the 114 bytes of a session's OUTPUT.83P.
//   durable_write [DIR NAME SIZE [NAME SIZE]...]
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool write_durably(const std::string& directory, const std::string& name, std::size_t size)
{
    const std::vector<char> bytes(size, 0);
    const std::string path = directory + "/" + name;
    const std::string temporary = path + ".tmp";
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0 || ::write(file, bytes.data(), size) != static_cast<ssize_t>(size) || ::fsync(file) != 0 ||
        ::close(file) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
        return false;
    }
    const int folder = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return folder >= 0 && ::fsync(folder) == 0 && ::close(folder) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 1) {
        return write_durably(".", "OUTPUT.83P", 114) ? 0 : 1;
    }
    for (int at = 2; at + 1 < argc; at += 2) {
        if (!write_durably(argv[1], argv[at], std::strtoul(argv[at + 1], nullptr, 10))) {
            return 1;
        }
    }
    return 0;
}
