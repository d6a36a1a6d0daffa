// File-system access for the data layer: path building, folder listings, whole-file reads and
// writes that never leave a half-written file behind.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace slatewick {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// folder + separator + name, with no test for a separator already at the folder's end.
std::string JoinPath(std::string_view folder, std::string_view name);

// A name the user typed for a file in the team data folder: it must not leave that folder.
// Refuses path separators of any platform, "." and "..". (Empty names are the caller's business.)
bool IsPlainFileName(std::string_view name);

// A typed file name that names nothing: empty, or blanks only (" .sch" is no name a user would
// find again).
bool IsBlankFileName(std::string_view name);

// What the user is told when a typed file name is refused by IsPlainFileName.
inline constexpr const char* kNotAPlainFileName =
    "A file name cannot contain a path separator (\\ or /) and cannot be \".\" or \"..\": "
    "files are written to the team data folder.";

// Case-insensitive wildcard match, '*' any run of bytes, '?' one byte.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

// Names of the folder's entries that match the wildcard, in the order the platform returns them.
// Files and sub-folders alike; "." and ".." never. A folder that cannot be read gives nothing,
// and *error (when given) says why: "folder: reason".
std::vector<std::string> ListFolder(const std::string& folder, std::string_view pattern,
                                    std::string* error = nullptr);

// Whether anything (file, folder, link) stands at the path.
bool PathExists(const std::string& path);

// Reads a whole file. On failure returns false and fills *error with "path: reason".
bool ReadWholeFile(const std::string& path, std::string* contents, std::string* error);

// The most of one input file (a series list, a Retrosheet season) a program holds in memory: the
// windows and the command-line tool alike. A real season is some hundred kilobytes, a million
// games under 30 MB.
inline constexpr size_t kMostInputBytes = size_t{256} << 20;

struct ReadLimits {
    size_t maxBytes = SIZE_MAX;  // a longer input fails (and *tooLong is set) once this is passed
    bool regularOnly = false;    // refuse a pipe, a device or a folder without waiting on it
};

// The same within limits. A pipe or device is read as far as it goes, but never past maxBytes.
bool ReadWholeFile(const std::string& path, std::string* contents, std::string* error,
                   const ReadLimits& limits, bool* tooLong = nullptr);

// What stands at a path that is not a regular file, for messages: "a folder", "a named pipe",
// "a device", "a socket"; empty for a regular file or nothing at all.
std::string NotAFileKind(const std::string& path);

// Ends the process as SIGINT, SIGTERM or SIGHUP would, but first removes the temporary files of
// the atomic writes still under way. For programs whose writes are not undone otherwise (the
// command-line tool); installing it twice does no harm.
void RemoveTemporariesOnSignals();

// For a program that maps input files into memory: when another program cuts such a file short
// while it is read (SIGBUS), the process writes `message` to standard error, removes the
// temporary files of writes under way and ends with status 2, rather than crashing. The message
// must outlive the program.
void EndWithMessageOnCutShortInput(const char* message);

// Where a write sends its bytes and how it finishes; tests replace a step to make it fail.
struct WriteSink {
    // Writes all of the bytes to the open descriptor; returns false with errno set on failure.
    std::function<bool(int fd, const char* data, size_t size)> write;
    // Gives the new file its permissions; returns 0, or -1 with errno set.
    std::function<int(int fd, unsigned mode)> chmod = {};
    // Makes the folder's entries durable once the new file has its name; 0, or -1 with errno set.
    std::function<int(int folderFd)> syncFolder = {};
};

// A file written whole or not at all: bytes go to a temporary file beside the target, which
// Commit() renames over the target once everything is on disk, and the folder is synced so that
// the new name survives a power loss. Destroyed without a successful Commit(), it removes the
// temporary file and leaves the target as it was.
//
// A symbolic link is written through: the file it names is replaced (or created, when the link
// dangles) and the link stays; a loop of links is refused. A target that is not a regular file
// (a folder, a device, a pipe) is refused, and so is a file with more than one name (hard
// links), which a rename would silently part. A target the user may not write is refused. The
// replaced file's owner, group and permissions pass to the new one; when they cannot, nothing is
// replaced.
class AtomicFileWriter {
public:
    AtomicFileWriter(std::string path, const WriteSink* sink = nullptr);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool Write(std::string_view bytes);
    // False with *error = "path: reason" when any step failed, including an earlier Write.
    bool Commit(std::string* error);

private:
    void Fail(int err);
    void FailWith(std::string message);
    void Prepare();
    void Forget();

    std::string path_;    // as the caller named it, for messages
    std::string target_;  // the file really replaced: path_, or what a link at path_ names
    std::string folder_;  // the target's folder, where the temporary file goes
    std::string temp_;
    const WriteSink* sink_;
    int fd_ = -1;
    int error_ = 0;
    std::string message_;  // a reason of our own, in place of the system's text for error_
    bool committed_ = false;
    int slot_ = -1;  // where the temporary file is known to the signal handler
};

// Writes the bytes to a temporary file in the target's folder and renames it over the target
// once everything is on disk. On failure the earlier file is untouched, the temporary file is
// removed, and *error holds "path: reason".
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error,
                         const WriteSink* sink = nullptr);

}  // namespace slatewick
