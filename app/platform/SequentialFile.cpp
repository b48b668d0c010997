/*
 * Reads a regular file through one buffer, allocated on first open and kept across later opens.
 * pos_ and end_ mark the unread octets. Fill replaces the whole buffer with the next read, so
 * nothing left unread survives a Fill. NextOctet, SkipToDigit, Append and Skip all consume through
 * that window. PeekStart reads with pread at absolute offsets and so leaves the file offset and
 * the buffer untouched.
 */
#include "app/platform/SequentialFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vendral::platform {

bool SequentialFile::Open(const std::string& path) {
    Close();
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    // Non-blocking, so that naming a pipe nobody writes to does not wait for
    // a writer; only regular files are kept, and they read as usual.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Turning O_NONBLOCK back off lets later reads wait for data as ordinary reads do.
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    fd_ = fd;
    if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
    // Resetting both marks discards anything left in the buffer from a previous file.
    pos_ = end_ = 0;
    return true;
}

void SequentialFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    pos_ = end_ = 0;
}

bool SequentialFile::Fill() {
    if (fd_ < 0) return false;
    pos_ = end_ = 0;
    for (;;) {
        ssize_t got = ::read(fd_, buffer_.get(), kBufferSize);
        // A read interrupted by a signal is retried rather than taken as the end.
        if (got < 0 && errno == EINTR) continue;
        // Zero means the end of the file and a negative count means an error. Both return false
        // and leave the buffer empty.
        if (got <= 0) return false;
        end_ = static_cast<size_t>(got);
        return true;
    }
}

bool SequentialFile::SkipToDigit() {
    for (;;) {
        for (; pos_ < end_; ++pos_) {
            char c = buffer_[pos_];
            if (c >= '0' && c <= '9') return true;
        }
        if (!Fill()) return false;
    }
}

bool SequentialFile::Append(std::string& out, size_t n) {
    while (n > 0) {
        if (pos_ == end_ && !Fill()) return false;
        size_t take = std::min(n, end_ - pos_);
        out.append(buffer_.get() + pos_, take);
        pos_ += take;
        n -= take;
    }
    return true;
}

bool SequentialFile::Skip(size_t n) {
    while (n > 0) {
        if (pos_ == end_ && !Fill()) return false;
        size_t take = std::min(n, end_ - pos_);
        pos_ += take;
        n -= take;
    }
    return true;
}

bool SequentialFile::PeekStart(std::string& out, size_t n) const {
    out.assign(n, '\0');
    size_t have = 0;
    while (fd_ >= 0 && have < n) {
        // Each retry reads from offset `have`, so a short read continues where the last one
        // stopped.
        ssize_t got = ::pread(fd_, out.data() + have, n - have, static_cast<off_t>(have));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        have += static_cast<size_t>(got);
    }
    out.resize(have);
    return have == n;
}

}  // namespace vendral::platform
