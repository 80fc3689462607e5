#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/NameOrder.h"

namespace orvanta {

// The distinct extensions (without dot) of the files whose names change, in case-insensitive
// order, with the empty string at position 0. The position of an extension in the finished
// list is its extension number. Every spelling is its own entry: on a case-sensitive file
// system "txt" and "TXT" are different names and each must come back as it was.
class ExtensionList {
public:
    // Empties the list and puts the empty string at position 0.
    void reset();

    // Adds an extension (no effect when the same spelling is there) and returns a key that
    // numberOf() turns into its final position once all extensions are added.
    std::uint32_t add(std::string_view extension);

    // Call once after the last add(); positions are final from then on.
    void finish();

    std::uint32_t numberOf(std::uint32_t key) const { return m_numberOfKey[key]; }

    std::size_t size() const { return m_sorted.size(); }
    const std::string& at(std::size_t position) const { return m_sorted[position]; }
    const std::vector<std::string>& entries() const { return m_sorted; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    // Spellings are distinct by their bytes, so a file's extension is found by a plain hash
    // look-up; only a new spelling needs the ordered set.
    std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> m_keyOf;
    std::map<std::string, std::uint32_t, CaseInsensitiveLess> m_keys;  // spelling -> key
    std::vector<std::string> m_sorted;
    std::vector<std::uint32_t> m_numberOfKey;
};

}  // namespace orvanta
