#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvanta::fuzz {

// Feeds one input to the name database reader and, with the folder check satisfied, to a
// whole database load and restore in a private folder. Aborts when the program touches a
// file outside that folder or leaves a name that is not a plain file name. Returns 0.
// Feeds one input to the name database reader, and to a whole load and restore in a sandbox
// folder. Returns what went wrong (a file outside the folder touched, more read than the
// input holds), or "" when every check holds.
std::string CheckDatabaseInput(const std::uint8_t* data, std::size_t size);

}  // namespace orvanta::fuzz
