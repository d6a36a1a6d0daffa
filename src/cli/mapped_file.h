// A regular file's bytes mapped rather than copied, for the command-line tool.
#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace slatewick {

// A regular file's bytes mapped rather than copied: they come straight from the system's cache,
// so a table of any size costs the command no memory of its own. Empty when the file cannot be
// mapped (not a regular file, empty, unreadable, or larger than mostBytes); the caller then reads
// it as before.
class MappedFile {
    static constexpr off_t kPopulateUpTo = off_t{1} << 30;

public:
    explicit MappedFile(const std::string& path, uint64_t mostBytes = UINT64_MAX) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
            static_cast<uint64_t>(st.st_size) <= mostBytes) {
            // The pages are mapped in at once (one call rather than a fault for every few
            // pages), unless the table is so large that reading it ahead could push itself out.
            const int populate = st.st_size <= kPopulateUpTo ? MAP_POPULATE : 0;
            void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE | populate, fd, 0);
            if (p != MAP_FAILED) {
                data_ = static_cast<const char*>(p);
                size_ = static_cast<size_t>(st.st_size);
                ::madvise(p, size_, MADV_SEQUENTIAL);
            }
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (data_) ::munmap(const_cast<char*>(data_), size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    bool mapped() const { return data_ != nullptr; }
    std::string_view bytes() const { return std::string_view(data_, size_); }

private:
    const char* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace slatewick
