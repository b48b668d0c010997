// The character-level text forms walk a text from its last character to its
// first and replace in place, so that nothing written is looked at again as
// input. This keeps the part not yet visited as the input itself and the part
// already written reversed, so that writing in front of it, or just behind
// its first octets, costs no copy of the rest: long fields stay linear.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace vendral::display {

class BackwardText {
public:
    explicit BackwardText(std::string_view in) : in_(in), left_(in.size()) { out_.reserve(in.size() + 16); }

    // Octets not yet visited; the walk's position is the last of them.
    size_t Left() const { return left_; }
    // The unvisited octet at 1-based position p, 1 <= p <= Left().
    unsigned char At(size_t p) const { return static_cast<unsigned char>(in_[p - 1]); }
    std::string_view Unvisited() const { return in_.substr(0, left_); }
    // Octet i of the written part counted from its front; -1 past its end.
    int Ahead(size_t i) const {
        return i < out_.size() ? static_cast<unsigned char>(out_[out_.size() - 1 - i]) : -1;
    }

    // Takes the last n unvisited octets out of the text.
    void Consume(size_t n) { left_ -= std::min(n, left_); }
    // Puts s in front of the written part.
    void Write(std::string_view s) {
        const size_t at = out_.size();
        out_.resize(at + s.size());
        std::reverse_copy(s.begin(), s.end(), out_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    void Write(char c) { out_.push_back(c); }
    // Removes the first n octets of the written part.
    void DropAhead(size_t n) { out_.resize(out_.size() - std::min(n, out_.size())); }
    // Puts s behind the first i octets of the written part (at its end when
    // it is shorter).
    void InsertAhead(size_t i, std::string_view s) {
        const size_t at = out_.size() - std::min(i, out_.size());
        out_.insert(at, s.size(), '\0');
        std::reverse_copy(s.begin(), s.end(), out_.begin() + static_cast<std::ptrdiff_t>(at));
    }

    std::string Result() const {
        std::string r(in_.substr(0, left_));
        r.append(out_.rbegin(), out_.rend());
        return r;
    }

private:
    std::string_view in_;
    size_t left_;
    std::string out_;
};

// The subfield delimiter just taken from the walk, shown as `shown` with a
// blank before it (unless it opens the text or a blank stands there) and a
// blank after its code (unless one follows).
inline void ShowDelimiter(BackwardText& t, char shown) {
    if (t.Ahead(1) != ' ') t.InsertAhead(1, " ");
    t.Write(shown);
    if (t.Left() >= 1 && t.At(t.Left()) != ' ') t.Write(' ');
}

}  // namespace vendral::display
