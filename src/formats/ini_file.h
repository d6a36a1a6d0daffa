// Plain INI files as other programs write them: "[Section]" lines and "key=value" lines, names
// compared without regard to case, values stored as typed (no escaping). A value with blanks at
// its edges is written in double quotes, which reading takes off, so every value without a line
// break reads back byte for byte. A UTF-8 byte order mark before the first line is passed over.
#pragma once

#include <string>
#include <string_view>

#include "formats/files.h"

namespace slatewick {

// The value of the key in the section of the INI text, or the fallback when either is absent.
// Blanks around names and values are not part of them.
std::string IniReadValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view fallback);

// The INI text with the key set: the first matching key line is replaced, or a line is added at
// the end of the section, or the section is appended. Every other line stays byte for byte.
std::string IniWriteValue(std::string_view text, std::string_view section, std::string_view key,
                          std::string_view value);

// An INI file on disk. Every write takes effect in the file at once.
class IniFile {
public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    // A missing or unreadable file reads as empty.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;

    // Creates the file and the section when missing. On failure *error is
    // "Unable to write to <path>" followed by the reason on a line of its own.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value,
                     std::string* error, const WriteSink* sink = nullptr) const;

private:
    std::string path_;
};

}  // namespace slatewick
