/*
 * Stores plan names in two compact forms: NameArena copies name bytes into growing blocks and
 * hands back 32-bit offsets, and NameSet records only a 62-bit hash of each name with a two-bit
 * state in a linear-probing table. The arena is read back through at() with the offset and the
 * caller's own length. The set has no keys to compare, so equal hashes count as the same name.
 * Deletes leave tombstones that later inserts reuse or a rehash drops.
 */
#include "engine/NameStore.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace orvanta {

std::uint32_t NameArena::add(std::string_view name) {
    if (name.size() > kMaxName) {
        name = name.substr(0, kMaxName);
    }
    // Whatever is left in the old block stays unused; block sizes run 4096, 8192, … up to 1048576.
    if (m_blocks.empty() || m_capacity - m_used < name.size()) {
        // Blocks start small and double up to full size: a tree holds a plan per folder, and
        // most folders have only a few names.
        m_capacity = m_blocks.empty() ? kFirstBlockSize : std::min(kBlockSize, m_capacity * 2);
        m_blocks.push_back(std::unique_ptr<char[]>(new char[m_capacity]));
        m_reserved += m_capacity;
        m_used = 0;
    }
    // The block index sits above the low 20 bits and m_used stays below 2^20; e.g. block 2, used
    // 100 gives 2·2^20 + 100 = 2097252.
    const std::size_t offset = ((m_blocks.size() - 1) << kBlockBits) | m_used;
    std::memcpy(m_blocks.back().get() + m_used, name.data(), name.size());
    m_used += name.size();
    return static_cast<std::uint32_t>(offset);
}

bool NameArena::hasRoomFor(std::size_t length) const {
    // 2^32 >> 20 = 4096 blocks, the most whose index still fits above the 20 offset bits.
    constexpr std::size_t kMaxBlocks = (std::size_t{1} << 32) >> kBlockBits;
    return length <= kMaxName && (m_capacity - m_used >= length || m_blocks.size() < kMaxBlocks);
}

void NameArena::clear() {
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_capacity = 0;
    m_used = 0;
    m_reserved = 0;
}

std::uint64_t NameSet::Hash(std::string_view name) {
    // The library's string hash, spread by a finaliser so that every bit counts.
    std::uint64_t h = std::hash<std::string_view>{}(name);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    // The top two bits are left for the state; since only states 1 to 3 are ever stored, a live
    // slot never equals kEmpty or kTombstone, even for hash 0 or 1.
    return h & kHashMask;
}

std::size_t NameSet::slotOf(std::uint64_t hash) const {
    // The size is always a power of two (16 doubled, or reserve's choice), so the mask wraps the
    // probe.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = static_cast<std::size_t>(hash) & mask;
    std::size_t firstFree = SIZE_MAX;
    for (;;) {
        const std::uint64_t slot = m_slots[i];
        if (slot == kEmpty) {
            // A missing hash yields the first tombstone passed, so an insert reuses it and
            // findHash still reports Absent.
            return firstFree != SIZE_MAX ? firstFree : i;
        }
        if (slot == kTombstone) {
            if (firstFree == SIZE_MAX) {
                firstFree = i;
            }
        } else if ((slot & kHashMask) == hash) {
            return i;
        }
        i = (i + 1) & mask;
    }
}

NameSet::State NameSet::findHash(std::uint64_t hash) const {
    if (m_slots.empty()) {
        return State::Absent;
    }
    const std::uint64_t slot = m_slots[slotOf(hash)];
    if (slot == kEmpty || slot == kTombstone || (slot & kHashMask) != hash) {
        return State::Absent;
    }
    return static_cast<State>(slot >> kStateShift);
}

void NameSet::setHash(std::uint64_t hash, State state) {
    if (state == State::Absent) {
        if (!m_slots.empty()) {
            const std::size_t i = slotOf(hash);
            const std::uint64_t slot = m_slots[i];
            if (slot != kEmpty && slot != kTombstone && (slot & kHashMask) == hash) {
                // A tombstone rather than kEmpty keeps later probe chains intact; m_used still
                // counts it.
                m_slots[i] = kTombstone;
                --m_live;
            }
        }
        return;
    }
    // E.g. 16 slots with 12 used: 13·4 > 48, so rehash; with 5 live, (5+1)·2 ≤ 16 keeps 16 slots,
    // while 12 live grows to 32.
    if ((m_used + 1) * 4 > m_slots.size() * 3) {
        // Tombstones are dropped on the way; the table doubles only when the live names need it.
        grow((m_live + 1) * 2 > m_slots.size() ? std::max<std::size_t>(16, m_slots.size() * 2)
                                               : m_slots.size());
    }
    const std::size_t i = slotOf(hash);
    const std::uint64_t slot = m_slots[i];
    const bool live = slot != kEmpty && slot != kTombstone;
    if (!live) {
        ++m_live;
        if (slot == kEmpty) {
            ++m_used;
        }
    }
    m_slots[i] = hash | (static_cast<std::uint64_t>(state) << kStateShift);
}

void NameSet::erase(std::string_view name) {
    setHash(Hash(name), State::Absent);
}

void NameSet::reserve(std::size_t count) {
    std::size_t capacity = 16;
    // Smallest power of two from 16 that holds count at 3/4 load; count 100 gives 256, since 128·3
    // < 400.
    while (capacity * 3 < count * 4) {
        capacity *= 2;
    }
    if (capacity > m_slots.size()) {
        grow(capacity);
    }
}

void NameSet::clear() {
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_live = 0;
    m_used = 0;
}

void NameSet::grow(std::size_t capacity) {
    std::vector<std::uint64_t> old;
    old.swap(m_slots);
    m_slots.assign(capacity, kEmpty);
    m_used = 0;
    m_live = 0;
    for (const std::uint64_t slot : old) {
        if (slot != kEmpty && slot != kTombstone) {
            m_slots[slotOf(slot & kHashMask)] = slot;
            ++m_used;
            ++m_live;
        }
    }
}

}  // namespace orvanta
