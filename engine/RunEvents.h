#pragma once

#include <cstddef>
#include <cstdint>

namespace orvanta {

// The passes over the names that report their progress.
enum class Pass : std::uint8_t {
    Preview,       // a conversion's names are looked at
    DatabaseLoad,  // a name database is read
    Conversion,    // files are renamed
    Restore,       // files are renamed back
};

// Told what a pass is doing while it goes: the progress window, the terminal's progress bar
// and the tests listen here. Every call has a default that does nothing, so a listener takes
// only what it needs.
class RunEvents {
public:
    virtual ~RunEvents() = default;

    // A pass begins; total is the number of entries it expects to go through.
    virtual void passStarted(Pass, std::size_t /*total*/) {}
    // Before the entry at index is worked on (its result is in the plan once the next
    // entry starts or the pass ends).
    virtual void entryStarted(std::size_t /*index*/) {}
    // A step of the pass the disk may take long over is going on (called every few
    // milliseconds until it ends).
    virtual void waiting() {}
    virtual void passFinished(Pass) {}
};

}  // namespace orvanta
