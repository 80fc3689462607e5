#include "engine/Plan.h"

#include <algorithm>
#include <cstddef>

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

void Plan::sortByName(const std::function<void()>& pump) {
    // The entries are sorted by their names' places in the order, eight bytes at a time: by
    // the first eight, then each run of equal keys by the next eight, and so on; the full
    // comparison only orders what the first kKeyBytes bytes cannot tell apart. Names with a
    // long common beginning ("Документ 1.txt", "Документ 2.txt"...) are thus sorted by
    // numbers, not by comparing names. The keys live only while sorting, 12 bytes per entry.
    constexpr std::size_t kKeyBytes = 64;
    constexpr std::size_t kWorkPerPump = std::size_t{1} << 14;
#pragma pack(push, 4)
    struct Keyed {
        std::uint64_t key;
        std::uint32_t index;
    };
#pragma pack(pop)
    static_assert(sizeof(Keyed) == 12);
    std::size_t work = 0;
    auto worked = [&] {
        if (pump && ++work == kWorkPerPump) {
            work = 0;
            pump();
        }
    };
    const std::size_t count = m_entries.size();
    std::vector<Keyed> order(count);
    for (std::size_t i = 0; i < count; ++i) {
        order[i] = {NaturalKey(storedName(i)), static_cast<std::uint32_t>(i)};
        worked();
    }
    const auto byKey = [&](const Keyed& a, const Keyed& b) {
        worked();
        return a.key < b.key;
    };
    const NaturalLess less;
    const auto byName = [&](const Keyed& a, const Keyed& b) {
        worked();
        return less(storedName(a.index), storedName(b.index));
    };

    struct Span {
        std::size_t begin;
        std::size_t end;
        std::size_t skip;  // bytes of the names' places that the span's entries share
    };
    std::vector<Span> spans{{0, count, 0}};
    while (!spans.empty()) {
        const Span span = spans.back();
        spans.pop_back();
        const auto first = order.begin() + static_cast<std::ptrdiff_t>(span.begin);
        const auto last = order.begin() + static_cast<std::ptrdiff_t>(span.end);
        if (span.skip > 0) {
            for (auto it = first; it != last; ++it) {
                it->key = NaturalKey(storedName(it->index), span.skip);
                worked();
            }
        }
        std::sort(first, last, byKey);
        for (auto run = first; run != last;) {
            auto runEnd = run + 1;
            while (runEnd != last && runEnd->key == run->key) {
                ++runEnd;
            }
            if (runEnd - run > 1) {
                if (run->key != 0 && span.skip + 8 < kKeyBytes) {
                    spans.push_back({static_cast<std::size_t>(run - order.begin()),
                                     static_cast<std::size_t>(runEnd - order.begin()),
                                     span.skip + 8});
                } else {
                    std::sort(run, runEnd, byName);
                }
            }
            run = runEnd;
        }
    }

    // The entries move to their places along the permutation's cycles, without a copy of
    // the plan; a moved entry's key is marked done by pointing at its own place.
    for (std::size_t i = 0; i < count; ++i) {
        if (order[i].index == i) {
            continue;
        }
        const PlanEntry held = m_entries[i];
        std::size_t place = i;
        for (;;) {
            const std::size_t from = order[place].index;
            order[place].index = static_cast<std::uint32_t>(place);
            if (from == i) {
                m_entries[place] = held;
                break;
            }
            m_entries[place] = m_entries[from];
            place = from;
            worked();
        }
    }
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
