#pragma once

#include <cstddef>
#include <cstdint>

namespace orvanta::fuzz {

// Feeds one input to the report reader. When it is taken for a report, checks that what was
// read is no larger than the input and that a report written from it reads back the same.
// Aborts on a violation; returns 0.
int RunReportInput(const std::uint8_t* data, std::size_t size);

}  // namespace orvanta::fuzz
