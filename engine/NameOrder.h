#pragma once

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

}  // namespace orvanta
