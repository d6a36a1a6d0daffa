// The command-line tool's own standard streams: file descriptors 0, 1 and 2 behind streams made
// only when a command first uses them.
#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string_view>

#include "cli/cli.h"

namespace slatewick {

// Writes to a file descriptor through a buffer of its own; a write that fails leaves the stream
// bad, as a full disk or a closed pipe should.
class FdOutputBuffer final : public std::streambuf {
public:
    explicit FdOutputBuffer(int fd);
    // Writes what the buffer holds; false when it could not all be written.
    bool Drain();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    static constexpr size_t kSize = 1 << 13;
    int fd_;
    std::unique_ptr<char[]> buffer_;
};

// Reads a file descriptor through a buffer of its own. A read that fails (standard input a
// folder, a device error) throws, which leaves the stream bad rather than merely at its end, so
// the failure is told and not taken for an empty input.
class FdInputBuffer final : public std::streambuf {
public:
    explicit FdInputBuffer(int fd);

protected:
    int_type underflow() override;

private:
    static constexpr size_t kSize = 1 << 16;
    int fd_;
    std::unique_ptr<char[]> buffer_;
};

class ProcessConsole final : public CliConsole {
public:
    explicit ProcessConsole(int in = 0, int out = 1, int err = 2);
    ~ProcessConsole() override;
    ProcessConsole(const ProcessConsole&) = delete;
    ProcessConsole& operator=(const ProcessConsole&) = delete;

    std::istream& In() override;
    std::ostream& Out() override;
    std::ostream& Err() override;
    // Straight to the descriptor, after whatever Out() holds.
    bool WriteOut(std::string_view bytes) override;
    // Writes what the streams hold; false when standard output could not take it.
    bool Flush();

private:
    int inFd_, outFd_, errFd_;
    std::optional<FdInputBuffer> inBuffer_;
    std::optional<FdOutputBuffer> outBuffer_, errBuffer_;
    std::optional<std::istream> in_;
    std::optional<std::ostream> out_, err_;
};

}  // namespace slatewick
