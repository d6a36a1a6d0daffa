/*
 * Puts buffered C++ streams over raw file descriptors and makes each one on first use. A stream
 * holds a pointer to a stream buffer kept in an optional beside it, so the buffer is emplaced
 * first and, being declared earlier, is destroyed later. Output gathers in a fixed array until
 * that fills, is flushed or the console is destroyed. Direct writes flush the array first, so
 * bytes reach standard output in the order they were given.
 */
#include "cli/process_console.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ios>
#include <system_error>

namespace slatewick {

namespace {

// One write may take only part of the data, so the rest is offered again until nothing is left. A
// call interrupted by a signal is repeated; size 0 succeeds without a call.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

FdOutputBuffer::FdOutputBuffer(int fd) : fd_(fd), buffer_(new char[kSize]) { setp(buffer_.get(), buffer_.get() + kSize); }

bool FdOutputBuffer::Drain() {
    const bool ok = WriteAll(fd_, pbase(), static_cast<size_t>(pptr() - pbase()));
    // The buffer is emptied even when the write failed, so a later flush does not send bytes again
    // that partly went out.
    setp(buffer_.get(), buffer_.get() + kSize);
    return ok;
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
    if (!Drain()) return traits_type::eof();
    // An eof argument asks only for the flush; not_eof turns it into a value that does not read as
    // failure.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize FdOutputBuffer::xsputn(const char* s, std::streamsize n) {
    const auto size = static_cast<size_t>(n);
    if (size <= static_cast<size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), s, size);
        pbump(static_cast<int>(n));
        return n;
    }
    // More than the buffer has room for goes out in one write, after what the buffer holds.
    if (!Drain() || !WriteAll(fd_, s, size)) return 0;
    return n;
}

int FdOutputBuffer::sync() { return Drain() ? 0 : -1; }

FdInputBuffer::FdInputBuffer(int fd) : fd_(fd), buffer_(new char[kSize]) { setg(buffer_.get(), buffer_.get(), buffer_.get()); }

FdInputBuffer::int_type FdInputBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    ssize_t n;
    do {
        n = ::read(fd_, buffer_.get(), kSize);
    } while (n < 0 && errno == EINTR);
    if (n < 0) throw std::system_error(errno, std::generic_category(), "standard input");
    if (n == 0) return traits_type::eof();
    setg(buffer_.get(), buffer_.get(), buffer_.get() + n);
    return traits_type::to_int_type(*gptr());
}

ProcessConsole::ProcessConsole(int in, int out, int err) : inFd_(in), outFd_(out), errFd_(err) {}

ProcessConsole::~ProcessConsole() { Flush(); }

std::istream& ProcessConsole::In() {
    if (!in_) in_.emplace(&inBuffer_.emplace(inFd_));
    return *in_;
}

std::ostream& ProcessConsole::Out() {
    if (!out_) out_.emplace(&outBuffer_.emplace(outFd_));
    return *out_;
}

std::ostream& ProcessConsole::Err() {
    if (!err_) {
        err_.emplace(&errBuffer_.emplace(errFd_));
        err_->setf(std::ios_base::unitbuf);  // each message goes out whole, as it is written
    }
    return *err_;
}

bool ProcessConsole::WriteOut(std::string_view bytes) {
    if (out_ && !out_->flush()) return false;
    return WriteAll(outFd_, bytes.data(), bytes.size());
}

bool ProcessConsole::Flush() {
    if (err_) err_->flush();
    return !out_ || static_cast<bool>(out_->flush());
}

}  // namespace slatewick
