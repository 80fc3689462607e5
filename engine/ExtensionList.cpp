/*
 * Distinct extension spellings are found by a byte-exact hash look-up and kept in a
 * case-insensitive ordered map. Once finish() has run, each provisional key, which is the order of
 * first arrival, is mapped to its position in that order.
 */
#include "engine/ExtensionList.h"

namespace orvanta {

void ExtensionList::reset() {
    m_keyOf.clear();
    m_keys.clear();
    m_sorted.clear();
    m_numberOfKey.clear();
    add("");
    finish();
}

std::uint32_t ExtensionList::add(std::string_view extension) {
    const auto found = m_keyOf.find(extension);
    if (found != m_keyOf.end()) {
        return found->second;
    }
    // The key is the number of spellings added before this one.
    const auto key = static_cast<std::uint32_t>(m_keys.size());
    m_keys.emplace(std::string(extension), key);
    m_keyOf.emplace(std::string(extension), key);
    return key;
}

void ExtensionList::finish() {
    m_sorted.clear();
    m_sorted.reserve(m_keys.size());
    m_numberOfKey.assign(m_keys.size(), 0);
    for (const auto& [spelling, key] : m_keys) {
        m_numberOfKey[key] = static_cast<std::uint32_t>(m_sorted.size());
        m_sorted.push_back(spelling);
    }
}

}  // namespace orvanta
