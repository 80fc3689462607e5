#pragma once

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

// The first bytes of a name's place in that order, as a number: when two keys differ, they
// order their names as NaturalLess does; when they are equal, only NaturalLess can tell.
// Sorting many names by key first spares most of the full comparisons.
std::uint64_t NaturalKey(std::string_view name);

}  // namespace orvanta
