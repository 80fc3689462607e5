#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace orvanta {

// A settings file in the initialization-file format ("[Section]" lines, "key=value" lines),
// read and written one value at a time the way profile strings are:
// - section and key names are matched without regard to (ASCII) case; the first section and
//   the first key of a name count;
// - every read and every write goes to the file itself, so nothing is cached between calls;
// - a write changes only the line of its key (a key written again keeps its place), appends
//   a new key after the last key of its section, and a new section at the end of the file;
//   every other byte (comments, blank lines, other keys and sections, line ends) stays;
// - the file is replaced as a whole through a private file in its folder, so a failure never
//   leaves half a file; a symbolic link in its place is replaced itself, never written
//   through.
class ProfileFile final {
public:
    explicit ProfileFile(std::string path) : m_path(std::move(path)) {}

    const std::string& path() const { return m_path; }

    // The value with the blanks around it and one pair of enclosing quotes removed; nullopt
    // when the file, the section or the key is missing or the file cannot be read.
    std::optional<std::string> readString(std::string_view section, std::string_view key) const;

    // The value as a whole number: decimal, or hexadecimal after "0x" / "0X", with an optional
    // sign, in 32 bits. Anything else (also a missing value) gives fallback.
    std::int32_t readInteger(std::string_view section, std::string_view key,
                             std::int32_t fallback) const;

    // Any number but 0 is true, 0 is false; anything else gives fallback.
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;

    // Sets key to value, creating the section, the file and its folder when missing. Returns 0
    // or the errno value of the refusal (EINVAL for a name or value that cannot be stored).
    SysError writeString(std::string_view section, std::string_view key, std::string_view value);

    // Writes "1" or "0".
    SysError writeBool(std::string_view section, std::string_view key, bool value);

    // A value text as readInteger understands it.
    static std::optional<std::int32_t> ParseInteger(std::string_view text);

private:
    std::string m_path;
};

}  // namespace orvanta
