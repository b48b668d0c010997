#pragma once

#include <stdexcept>
#include <string>

namespace vendral {

// The one error the library raises: a setter of the record class refusing a value.
class MarcClassError : public std::runtime_error {
public:
    explicit MarcClassError(const std::string& text) : std::runtime_error(text) {}
    int code() const noexcept { return 380; }
    const char* source() const noexcept { return "MarcClass"; }
};

}  // namespace vendral
