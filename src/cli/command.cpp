/*
 * Reads inputs under a size limit, writes outputs and reports failures for the commands.
 * ReadInput, Emit and RefusesToOverwrite print their own message through Trouble before they
 * return a bool, so a caller only turns the answer into an exit status and adds no second message.
 * Usage and Trouble hand back kExitTrouble for the caller to return. Emit looks at what stands at
 * the path to choose between writing straight through and replacing a file atomically.
 */
#include "cli/command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>

namespace slatewick::cli {

namespace {

bool WriteStream(const std::string& path, std::string_view bytes, std::string* error) {
    // A named pipe that nobody reads would hold the open forever; without a reader it is refused.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && errno == ENXIO) {
        *error = path + ": a named pipe that nobody is reading; nothing written";
        return false;
    }
    // Non-blocking mode was wanted for the open alone. Left on, a full pipe would make write fail
    // with EAGAIN instead of waiting for the reader to catch up.
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    bool ok = fd >= 0;
    while (ok && !bytes.empty()) {
        // A pipe may take only part of the bytes. What it took is cut off the front and the rest
        // is offered again: of 100 bytes with 60 taken, 40 remain. An interrupted call is simply
        // repeated.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) bytes.remove_prefix(static_cast<size_t>(n));
    }
    const int err = errno;
    if (fd >= 0 && ::close(fd) != 0 && ok) ok = false;
    if (!ok) *error = path + ": " + std::strerror(err ? err : EIO);
    return ok;
}

std::string Megabytes(size_t bytes) {
    // Uses the largest unit that divides the size exactly, so the limit named in a message is
    // never rounded: 67108864 gives "64 MiB", 1572864 gives "1536 KiB" and 1500 gives "1500
    // bytes".
    if (bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

// An output that is a device, a pipe or a socket (/dev/stdout, /dev/null, a named pipe): a
// temporary file renamed over it would replace the device with a plain file, so it is written
// straight through instead.
bool IsStream(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a device counts as a stream. A path that does not
    // exist yet gives false and is then created as a file.
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

std::string Count(size_t n, const char* one, const char* many) {
    if (n == 0) return std::string("no ") + many;
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

int CommandRun::Usage(const std::string& message, const Command* command) {
    Err() << kTool << ": " << EscapeControls(message) << '\n';
    Err() << "Try '" << kTool << (command ? std::string(" ") + command->name : std::string()) << " --help'.\n";
    return kExitTrouble;
}

int CommandRun::Trouble(const std::string& message) {
    Err() << kTool << ": " << EscapeControls(message) << '\n';
    return kExitTrouble;
}

bool CommandRun::ReadInput(const std::string& path, std::string* bytes) {
    const size_t limit = limits_.maxInputBytes;
    auto tooLong = [&] {
        bytes->clear();
        bytes->shrink_to_fit();
        Trouble(Shown(path) + ": more than " + Megabytes(limit) + "; a command holds at most " + Megabytes(limit) +
                " of one input in memory, so this one is refused");
        return false;
    };
    if (path == "-") {
        bytes->clear();
        char buffer[1 << 16];
        // The last read usually comes up short and fails, yet still delivers bytes; gcount keeps
        // that final piece from being dropped.
        while (In().read(buffer, sizeof buffer) || In().gcount() > 0) {
            const auto n = static_cast<size_t>(In().gcount());
            // The size held never exceeds the limit, so the subtraction cannot wrap. With a limit
            // of 100000 and 65536 bytes held, a piece of 40000 is refused because only 34464 more
            // fit.
            if (n > limit - bytes->size()) return tooLong();
            bytes->append(buffer, n);
        }
        if (In().bad()) {
            Trouble(std::string(kStdinName) + ": cannot be read");
            return false;
        }
        return true;
    }
    std::string error;
    bool longer = false;
    if (!ReadWholeFile(path, bytes, &error, ReadLimits{limit, false}, &longer)) {
        if (longer) return tooLong();
        Trouble(error);
        return false;
    }
    return true;
}

bool CommandRun::Emit(const std::string& path, std::string_view bytes) {
    if (path == "-") {
        if (!console_.WriteOut(bytes)) {
            Trouble("standard output: cannot be written");
            return false;
        }
        return true;
    }
    std::string error;
    if (IsStream(path) ? !WriteStream(path, bytes, &error) : !WriteFileAtomically(path, bytes, &error)) {
        Trouble(error);
        return false;
    }
    return true;
}

// Help and the version, written as they stand.
int CommandRun::Print(std::string_view text) {
    return console_.WriteOut(text) ? kExitClean : Trouble("standard output: cannot be written");
}

// Writing over the file being read would lose it once the new bytes turned out wrong.
bool CommandRun::RefusesToOverwrite(const std::string& input, const std::string& output) {
    if (input == "-" || output == "-") return false;
    struct stat a {}, b {};
    // Comparing device and inode also catches the same file under another name, such as a link or
    // a different relative path. If either path cannot be examined, as with an output yet to be
    // created, there is nothing to refuse.
    if (::stat(input.c_str(), &a) != 0 || ::stat(output.c_str(), &b) != 0) return false;
    if (a.st_dev != b.st_dev || a.st_ino != b.st_ino) return false;
    Trouble(output + ": is the input file; name another output");
    return true;
}

}  // namespace slatewick::cli
