#include "engine/Plan.h"

#include <algorithm>

#include "engine/NameOrder.h"
#include "engine/Transliterate.h"

namespace orvanta {

std::string_view Plan::base(std::size_t i) const {
    const PlanEntry& e = m_entries[i];
    const std::string_view name = m_names.at(e.nameOffset, e.nameLength);
    return m_kind == PlanKind::Conversion ? name.substr(0, e.baseLength) : name;
}

std::string_view Plan::dotExtension(std::size_t i) const {
    const PlanEntry& e = m_entries[i];
    if (m_kind == PlanKind::Conversion) {
        return m_names.at(e.nameOffset, e.nameLength).substr(e.baseLength);
    }
    return e.extension < m_stored.size() ? std::string_view(m_stored[e.extension])
                                         : std::string_view();
}

void Plan::sourceName(std::size_t i, std::string& out) const {
    const PlanEntry& e = m_entries[i];
    if (m_kind == PlanKind::Conversion) {
        out.assign(m_names.at(e.nameOffset, e.nameLength));
        return;
    }
    TransliterateInto(base(i), out);
    out.append(dotExtension(i));
}

void Plan::targetName(std::size_t i, std::string& out) const {
    const PlanEntry& e = m_entries[i];
    if (m_kind == PlanKind::Conversion) {
        if (e.verdict == Verdict::Unchanged) {
            out.assign(m_names.at(e.nameOffset, e.nameLength));
            return;
        }
        TransliterateInto(base(i), out);
        out.append(dotExtension(i));
        return;
    }
    out.assign(base(i));
    out.append(dotExtension(i));
}

std::string Plan::sourceName(std::size_t i) const {
    std::string out;
    sourceName(i, out);
    return out;
}

std::string Plan::targetName(std::size_t i) const {
    std::string out;
    targetName(i, out);
    return out;
}

PlanEntry& Plan::add(std::string_view name) {
    PlanEntry entry;
    entry.nameOffset = m_names.add(name);
    entry.nameLength = static_cast<std::uint16_t>(std::min(name.size(), NameArena::kMaxName));
    entry.baseLength = entry.nameLength;
    m_entries.push_back(entry);
    return m_entries.back();
}

void Plan::sortByName() {
    // Sorted by key first, the full comparison only for equal keys; the keys live only while
    // sorting.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> order;
    order.reserve(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        order.emplace_back(NaturalKey(storedName(i)), static_cast<std::uint32_t>(i));
    }
    const NaturalLess less;
    std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) {
            return a.first < b.first;
        }
        return less(storedName(a.second), storedName(b.second));
    });
    std::vector<PlanEntry> sorted;
    sorted.reserve(m_entries.size());
    for (const auto& [key, index] : order) {
        sorted.push_back(m_entries[index]);
    }
    order.clear();
    order.shrink_to_fit();
    m_entries.swap(sorted);
}

void Plan::clear() {
    m_names.clear();
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_extensions.reset();
    m_stored.assign(1, std::string());
    m_database = DatabaseFacts{};
}

Plan::Counts Plan::counts() const {
    Counts c;
    for (const PlanEntry& e : m_entries) {
        switch (e.verdict) {
            case Verdict::Unchanged:
                ++c.unchanged;
                break;
            case Verdict::Rename:
                ++c.toRename;
                break;
            case Verdict::WillFail:
                ++c.willFail;
                break;
            case Verdict::AlreadyRestored:
                ++c.alreadyRestored;
                break;
        }
        if (e.result == Result::Renamed) {
            ++c.renamed;
        } else if (e.result == Result::Failed) {
            ++c.failed;
        }
    }
    return c;
}

}  // namespace orvanta
