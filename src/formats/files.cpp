#include "formats/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "formats/text.h"

namespace slatewick {

namespace {

std::string Reason(const std::string& path, int err) { return path + ": " + std::strerror(err); }

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder);
    path.push_back(kPathSeparator);
    path.append(name);
    return path;
}

bool IsPlainFileName(std::string_view name) {
    if (name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string_view::npos;
}

bool IsBlankFileName(std::string_view name) { return name.find_first_not_of(' ') == std::string_view::npos; }

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    // Iterative glob with one back-tracking point: linear enough for file names.
    size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        // A star is a wildcard even where the name holds a star of its own.
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
            ++n;
            ++p;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<std::string> ListFolder(const std::string& folder, std::string_view pattern, std::string* error) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        if (error) *error = Reason(folder, errno);
        return names;
    }
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != ".." && MatchesWildcard(name, pattern)) names.emplace_back(name);
        errno = 0;
    }
    if (errno != 0 && error) *error = Reason(folder, errno);
    ::closedir(dir);
    return names;
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

namespace {

std::string KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

}  // namespace

std::string NotAFileKind(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return KindOfMode(st.st_mode);
}

bool ReadWholeFile(const std::string& path, std::string* contents, std::string* error) {
    return ReadWholeFile(path, contents, error, ReadLimits{});
}

bool ReadWholeFile(const std::string& path, std::string* contents, std::string* error, const ReadLimits& limits,
                   bool* tooLong) {
    contents->clear();
    if (tooLong) *tooLong = false;
    // Without O_NONBLOCK, opening a named pipe waits for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (limits.regularOnly ? O_NONBLOCK : 0));
    if (fd < 0) {
        if (error) *error = Reason(path, errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        if (error) *error = Reason(path, err);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (error) *error = Reason(path, EISDIR);
        return false;
    }
    if (limits.regularOnly && !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (error) *error = path + ": is " + KindOfMode(st.st_mode) + ", not a file";
        return false;
    }
    if (limits.regularOnly) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto tooMuch = [&] {
        ::close(fd);
        contents->clear();
        contents->shrink_to_fit();
        if (tooLong) *tooLong = true;
        if (error) *error = path + ": more than " + std::to_string(limits.maxBytes) + " bytes";
        return false;
    };
    if (S_ISREG(st.st_mode) && st.st_size > 0) {
        if (static_cast<uint64_t>(st.st_size) > limits.maxBytes) return tooMuch();
        contents->reserve(static_cast<size_t>(st.st_size));
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            contents->clear();
            if (error) *error = Reason(path, err);
            return false;
        }
        if (static_cast<size_t>(n) > limits.maxBytes - contents->size()) return tooMuch();
        contents->append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// ---- temporary files and the signals that end the command-line tool --------------------------

namespace {

// The temporary files of writes under way, for the signal handler: plain pointers to the
// writers' own path texts, set and cleared with atomic operations only.
constexpr int kTemporarySlots = 16;
std::atomic<const char*> g_temporaries[kTemporarySlots];

int RememberTemporary(const char* path) {
    for (int i = 0; i < kTemporarySlots; ++i) {
        const char* none = nullptr;
        if (g_temporaries[i].compare_exchange_strong(none, path)) return i;
    }
    return -1;  // more writes at once than slots: this one is not cleaned up on a signal
}

void ForgetTemporary(int slot) {
    if (slot >= 0) g_temporaries[slot].store(nullptr);
}

void RemoveTemporaries() {
    for (auto& slot : g_temporaries) {
        if (const char* path = slot.load()) ::unlink(path);
    }
}

extern "C" void RemoveTemporariesAndDie(int sig) {
    RemoveTemporaries();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

std::atomic<const char*> g_cutShortMessage{nullptr};
std::atomic<size_t> g_cutShortLength{0};

extern "C" void EndOnCutShortInput(int) {
    if (const char* message = g_cutShortMessage.load()) {
        const ssize_t told = ::write(STDERR_FILENO, message, g_cutShortLength.load());
        (void)told;  // if even this fails, the status still tells
    }
    RemoveTemporaries();
    ::_exit(2);
}

// The folder part of a path ("." when it has none) and the name after it.
void SplitPath(const std::string& path, std::string* folder, std::string* name) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        *folder = ".";
        *name = path;
    } else {
        *folder = slash == 0 ? "/" : path.substr(0, slash);
        *name = path.substr(slash + 1);
    }
}

// Follows symbolic links from path to what they finally name, which need not exist (a dangling
// link is written through by creating its file). False with errno set on a loop or a failure.
bool FollowLinks(const std::string& path, std::string* target) {
    std::string current = path;
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT) return false;
            *target = current;
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            *target = current;
            return true;
        }
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n < 0) return false;
        link.resize(static_cast<size_t>(n));
        if (!link.empty() && link[0] != '/') {
            std::string folder, name;
            SplitPath(current, &folder, &name);
            link = JoinPath(folder, link);
        }
        current = std::move(link);
    }
    errno = ELOOP;
    return false;
}

}  // namespace

void RemoveTemporariesOnSignals() {
    struct sigaction action {};
    action.sa_handler = RemoveTemporariesAndDie;
    sigemptyset(&action.sa_mask);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        // A signal the caller's parent set to be ignored (nohup) stays ignored.
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        ::sigaction(sig, &action, nullptr);
    }
}

void EndWithMessageOnCutShortInput(const char* message) {
    g_cutShortLength.store(std::strlen(message));
    g_cutShortMessage.store(message);
    struct sigaction action {};
    action.sa_handler = EndOnCutShortInput;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, nullptr);
}

// ---- the atomic writer -------------------------------------------------------------------------

AtomicFileWriter::AtomicFileWriter(std::string path, const WriteSink* sink)
    : path_(std::move(path)), target_(path_), sink_(sink) {
    Prepare();
}

void AtomicFileWriter::Prepare() {
    if (path_.empty()) {
        FailWith("(no file name): a file needs a name to be written");
        return;
    }
    if (!FollowLinks(path_, &target_)) {
        if (errno == ELOOP) {
            FailWith(path_ + ": " + std::strerror(ELOOP) +
                     ": the symbolic links here lead round in a loop (or more than 40 deep); nothing is written");
        } else {
            Fail(errno);
        }
        return;
    }
    std::string name;
    SplitPath(target_, &folder_, &name);

    struct stat target {};
    const bool exists = ::stat(target_.c_str(), &target) == 0;
    if (exists && S_ISDIR(target.st_mode)) {
        Fail(EISDIR);
        return;
    }
    // Renaming over a device or a pipe would put a plain file in its place.
    if (exists && !S_ISREG(target.st_mode)) {
        FailWith(path_ + ": is " + KindOfMode(target.st_mode) + ", not a file, and is not replaced");
        return;
    }
    // A rename gives the new file this name only; the file's other names would keep the old bytes.
    if (exists && target.st_nlink > 1) {
        FailWith(path_ + ": has " + std::to_string(target.st_nlink) +
                 " names (hard links); replacing it would part them, so it is left as it is. "
                 "Write to another name, or remove the other links first");
        return;
    }
    // The rename in Commit() would replace a write-protected file as readily as any other; a
    // file the user may not write is refused, as writing into it in place would be.
    if (exists && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
        Fail(errno);
        return;
    }

    // NAME.XXXXXX beside the target; a name near the longest the folder takes is cut for it.
    long nameMax = ::pathconf(folder_.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0) nameMax = 255;
    constexpr size_t kSuffix = 7;  // ".XXXXXX"
    std::string base = name;
    if (base.size() + kSuffix > static_cast<size_t>(nameMax)) base.resize(static_cast<size_t>(nameMax) - kSuffix);
    temp_ = JoinPath(folder_, base + ".XXXXXX");
    fd_ = ::mkstemp(temp_.data());
    if (fd_ < 0) {
        const int err = errno;
        temp_.clear();
        if (err == EACCES || err == EROFS || err == EPERM) {
            FailWith(path_ + ": " + std::strerror(err) + ": no new file can be made in the folder " + folder_ +
                     ", where the file is written before it replaces the old one");
        } else {
            Fail(err);
        }
        return;
    }
    slot_ = RememberTemporary(temp_.c_str());

    // mkstemp creates 0600 for this user. The new file takes the owner, group and permissions of
    // the file it replaces, or the permissions a normal create would give.
    mode_t mode = 0;
    if (exists) {
        struct stat made {};
        if (::fstat(fd_, &made) != 0) {
            Fail(errno);
            return;
        }
        if ((made.st_uid != target.st_uid || made.st_gid != target.st_gid) &&
            ::fchown(fd_, target.st_uid, target.st_gid) != 0) {
            FailWith(path_ + ": " + std::strerror(errno) + ": it belongs to user " + std::to_string(target.st_uid) +
                     ", group " + std::to_string(target.st_gid) +
                     ", which the replacement could not keep, so it is left as it is");
            return;
        }
        mode = target.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    const int changed = sink_ && sink_->chmod ? sink_->chmod(fd_, mode) : ::fchmod(fd_, mode);
    if (changed != 0) Fail(errno);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
    Forget();
}

void AtomicFileWriter::Forget() {
    ForgetTemporary(slot_);
    slot_ = -1;
}

void AtomicFileWriter::Fail(int err) {
    if (error_ == 0 && message_.empty()) error_ = err != 0 ? err : EIO;
}

void AtomicFileWriter::FailWith(std::string message) {
    if (error_ == 0 && message_.empty()) message_ = std::move(message);
}

bool AtomicFileWriter::Write(std::string_view bytes) {
    if (error_ != 0 || !message_.empty() || fd_ < 0) return false;
    const bool ok = sink_ && sink_->write ? sink_->write(fd_, bytes.data(), bytes.size())
                                          : WriteAll(fd_, bytes.data(), bytes.size());
    if (!ok) Fail(errno);
    return ok;
}

bool AtomicFileWriter::Commit(std::string* error) {
    auto failed = [&] { return error_ != 0 || !message_.empty(); };
    if (!failed() && fd_ >= 0 && ::fsync(fd_) != 0) Fail(errno);
    if (fd_ >= 0 && ::close(fd_) != 0) Fail(errno);
    fd_ = -1;
    if (!failed() && ::rename(temp_.c_str(), target_.c_str()) != 0) {
        const int err = errno;
        if (err == EACCES || err == EPERM || err == EROFS) {
            FailWith(path_ + ": " + std::strerror(err) + ": the folder " + folder_ +
                     " does not let the new file take the old one's name");
        } else {
            Fail(err);
        }
    }
    if (failed()) {
        if (error) *error = message_.empty() ? Reason(path_, error_) : message_;
        return false;
    }
    committed_ = true;
    Forget();
    // The rename lives in the folder: until the folder is synced, a power loss may undo it.
    // A folder this user may write but not read cannot be opened to be synced, and some file
    // systems cannot sync a folder at all; there is nothing more to be done there.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return true;
    const int synced = sink_ && sink_->syncFolder ? sink_->syncFolder(dir) : ::fsync(dir);
    const int err = errno;
    ::close(dir);
    if (synced != 0 && err != EINVAL && err != ENOTSUP && err != EROFS) {
        if (error) {
            *error = path_ + ": written, but the folder " + folder_ + " could not be synced (" + std::strerror(err) +
                     "): the new file may not survive a power loss";
        }
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error,
                         const WriteSink* sink) {
    AtomicFileWriter writer(path, sink);
    writer.Write(bytes);
    return writer.Commit(error);
}

}  // namespace slatewick
