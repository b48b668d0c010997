// Sequential input of one file through a large buffer: one system call per
// buffer, never per record or per octet. Reads fail when fewer octets remain
// than asked for.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vendral::platform {

class SequentialFile {
public:
    static constexpr size_t kBufferSize = 128 * 1024;

    SequentialFile() = default;
    ~SequentialFile() { Close(); }
    SequentialFile(const SequentialFile&) = delete;
    SequentialFile& operator=(const SequentialFile&) = delete;

    // Opens a regular file for reading; false when it is missing, unreadable
    // or not a regular file.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // Next octet; false at the end of the file or on a read error.
    bool NextOctet(unsigned char& octet) {
        if (pos_ == end_ && !Fill()) return false;
        octet = static_cast<unsigned char>(buffer_[pos_++]);
        return true;
    }

    // Skips octets up to the first decimal digit, which stays unread; false
    // when the file ends first.
    bool SkipToDigit();

    // Appends the next n octets to `out`; false when fewer remain (what was
    // there is consumed and appended).
    bool Append(std::string& out, size_t n);

    // The octets read into the buffer and not yet taken, and taking some of
    // them, so that a caller can look at a record where it lies instead of
    // copying it out.
    std::string_view Buffered() const { return {buffer_.get() + pos_, end_ - pos_}; }
    void Advance(size_t n) { pos_ += n < end_ - pos_ ? n : end_ - pos_; }

    // Consumes the next n octets without keeping them; false when fewer remain.
    bool Skip(size_t n);

    // The first n octets of the file, whatever has been read so far; false
    // when the file holds fewer.
    bool PeekStart(std::string& out, size_t n) const;

private:
    bool Fill();

    int fd_ = -1;
    std::unique_ptr<char[]> buffer_;
    size_t pos_ = 0;
    size_t end_ = 0;
};

}  // namespace vendral::platform
