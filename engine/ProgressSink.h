#pragma once

#include <cstdint>
#include <string_view>

namespace orvanta {

// The progress display of a pass over the files (the progress window in the desktop
// program, a bar on the terminal in the command-line front end).
class ProgressSink {
public:
    virtual ~ProgressSink() = default;

    // title is already in the current language.
    virtual void progressOpen(std::string_view title, std::int32_t total) = 0;
    // Counts one entry; called before each entry is worked on.
    virtual void progressStep() = 0;
    virtual void progressClose() = 0;
};

}  // namespace orvanta
