// The baseline for a completed session: a small C++ program that only makes
// a 114-byte OUTPUT.83P durable, the safe way: a new file beside it, synced,
// renamed over the old one, and the directory synced after the rename.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

int main()
{
    static const char bytes[114] = {};
    const int file = ::open("OUTPUT.83P.tmp", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0 || ::write(file, bytes, sizeof bytes) != sizeof bytes || ::fsync(file) != 0 || ::close(file) != 0 ||
        std::rename("OUTPUT.83P.tmp", "OUTPUT.83P") != 0) {
        return 1;
    }
    const int directory = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return directory >= 0 && ::fsync(directory) == 0 && ::close(directory) == 0 ? 0 : 1;
}
