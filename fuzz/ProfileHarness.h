#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvanta::fuzz {

// Feeds one input to the settings file reader and writer as the file's contents: reads
// values, writes one, and checks that it reads back and that nothing else of the file was
// lost. Returns what went wrong, or "" when every check holds.
std::string CheckProfileInput(const std::uint8_t* data, std::size_t size);

}  // namespace orvanta::fuzz
