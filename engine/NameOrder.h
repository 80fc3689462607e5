#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orvanta {

// Orders texts without regard to the letter case of Latin and Cyrillic letters; texts that
// differ only in case are ordered by their bytes, so that each spelling stays distinct.
struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// File names in the order a file manager shows them: letter case aside, and runs of digits
// by their value ("file2" before "file10"). Names equal in that sense are ordered by their
// bytes, so the order is total and the same on every run.
struct NaturalLess {
    bool operator()(std::string_view a, std::string_view b) const;
};

// Eight bytes of a name's place in that order, from byte `skip` of it, as a number: when two
// names agree in their first `skip` bytes and their keys differ, the keys order the names as
// NaturalLess does; when the keys are equal, the next bytes or NaturalLess must tell (a key
// of 0 says that nothing past it tells). Sorting many names by key first spares most of the
// full comparisons.
std::uint64_t NaturalKey(std::string_view name, std::size_t skip = 0);

}  // namespace orvanta
