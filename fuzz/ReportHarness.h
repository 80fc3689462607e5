#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvanta::fuzz {

// Feeds one input to the report reader. When it is taken for a report, checks that what was
// read is no larger than the input and that a report written from it reads back the same.
// Returns what went wrong, or "" when every check holds.
std::string CheckReportInput(const std::uint8_t* data, std::size_t size);

}  // namespace orvanta::fuzz
