#include "formats/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

std::vector<std::string> ListFolder(const std::string& folder, std::string_view pattern) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..") continue;
        if (MatchesWildcard(name, pattern)) names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool ReadWholeFile(const std::string& path, std::string* contents, std::string* error) {
    contents->clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = Reason(path, errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (error) *error = Reason(path, EISDIR);
        return false;
    }
    if (st.st_size > 0) contents->reserve(static_cast<size_t>(st.st_size));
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
        contents->append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

AtomicFileWriter::AtomicFileWriter(std::string path, const WriteSink* sink)
    : path_(std::move(path)), target_(path_), sink_(sink) {
    struct stat link {};
    if (::lstat(path_.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* real = ::realpath(path_.c_str(), nullptr)) {
            target_ = real;
            std::free(real);
        }
    }
    struct stat target {};
    const bool exists = ::stat(target_.c_str(), &target) == 0;
    if (exists && S_ISDIR(target.st_mode)) {
        Fail(EISDIR);
        return;
    }
    // Renaming over a device or a pipe would put a plain file in its place.
    if (exists && !S_ISREG(target.st_mode)) {
        Fail(EPERM);
        return;
    }
    // The rename in Commit() would replace a write-protected file as readily as any other; a
    // file the user may not write is refused, as writing into it in place would be.
    if (exists && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
        Fail(errno);
        return;
    }
    temp_ = target_ + ".XXXXXX";
    fd_ = ::mkstemp(temp_.data());
    if (fd_ < 0) {
        temp_.clear();
        Fail(errno);
        return;
    }
    // mkstemp creates 0600. The new file takes the permissions of the file it replaces, or those
    // a normal create would give.
    if (exists) {
        ::fchmod(fd_, target.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd_, 0666 & ~mask);
    }
}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

void AtomicFileWriter::Fail(int err) {
    if (error_ == 0) error_ = err != 0 ? err : EIO;
}

bool AtomicFileWriter::Write(std::string_view bytes) {
    if (error_ != 0) return false;
    const bool ok = sink_ && sink_->write ? sink_->write(fd_, bytes.data(), bytes.size())
                                          : WriteAll(fd_, bytes.data(), bytes.size());
    if (!ok) Fail(errno);
    return ok;
}

bool AtomicFileWriter::Commit(std::string* error) {
    if (error_ == 0 && ::fsync(fd_) != 0) Fail(errno);
    if (fd_ >= 0 && ::close(fd_) != 0) Fail(errno);
    fd_ = -1;
    if (error_ == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) Fail(errno);
    if (error_ != 0) {
        if (error) *error = Reason(path_, error_);
        return false;
    }
    committed_ = true;
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error,
                         const WriteSink* sink) {
    AtomicFileWriter writer(path, sink);
    writer.Write(bytes);
    return writer.Commit(error);
}

}  // namespace slatewick
