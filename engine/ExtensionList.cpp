#include "engine/ExtensionList.h"

#include "platform/Utf8.h"

namespace orvanta {

namespace {

// Sort key of a character: capitals count as their small letters, and ё sorts right after
// е as in the Russian alphabet.
std::uint32_t FoldCase(char32_t cp) {
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 0x0410 && cp <= 0x042F)) {
        cp += 32;
    } else if (cp >= 0x0400 && cp <= 0x040F) {
        cp += 80;
    }
    if (cp == 0x0451) {
        return 0x0435 * 2 + 1;
    }
    return static_cast<std::uint32_t>(cp) * 2;
}

char32_t Next(std::string_view text, std::size_t& pos) {
    const auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
        ++pos;
        return b;
    }
    char32_t cp;
    if (utf8::Decode(text, pos, cp)) {
        return cp;
    }
    ++pos;
    return 0x110000 + b;  // an invalid byte sorts after every character
}

}  // namespace

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const std::uint32_t ca = FoldCase(Next(a, i));
        const std::uint32_t cb = FoldCase(Next(b, j));
        if (ca != cb) {
            return ca < cb;
        }
    }
    if (i < a.size() || j < b.size()) {
        return j < b.size();  // the shorter one first
    }
    return a < b;
}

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
