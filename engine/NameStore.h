#pragma once

// Compact storage for the names of a plan: a million names should cost little more than
// the names themselves.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace orvanta {

// Names packed into fixed blocks, so that growing never copies what is stored and a name's
// view stays valid for the arena's life. A name is found again by its offset.
class NameArena {
public:
    static constexpr std::size_t kBlockBits = 20;
    static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;
    static constexpr std::size_t kMaxName = 4096;  // far above any file name
    // Each block takes a full block's room among the offsets, whatever its own size.
    static constexpr std::size_t kFirstBlockSize = kMaxName;

    // Stores a copy of name (at most kMaxName bytes) and returns its offset.
    std::uint32_t add(std::string_view name);
    std::string_view at(std::uint32_t offset, std::size_t length) const {
        return {m_blocks[offset >> kBlockBits].get() + (offset & (kBlockSize - 1)), length};
    }
    // Whether another name of the given length still fits (offsets are 32 bits).
    bool hasRoomFor(std::size_t length) const;
    void clear();
    std::size_t bytesReserved() const { return m_reserved; }

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_capacity = 0;  // of the last block
    std::size_t m_used = 0;      // in the last block
    std::size_t m_reserved = 0;
};

// A set of names kept as 62-bit hashes with a small state each, in one open-addressed table.
// Two different names share a hash with a chance of about one in 4·10^18 per pair; where the
// set is only used to predict, that is harmless, since the run itself never replaces a file.
class NameSet {
public:
    enum class State : std::uint8_t { Absent = 0, Present = 1, Added = 2, Freed = 3 };

    static std::uint64_t Hash(std::string_view name);

    State find(std::string_view name) const { return findHash(Hash(name)); }
    State findHash(std::uint64_t hash) const;
    void set(std::string_view name, State state) { setHash(Hash(name), state); }
    void setHash(std::uint64_t hash, State state);
    // Removes the name (no effect when absent).
    void erase(std::string_view name);
    void reserve(std::size_t count);
    void clear();
    std::size_t size() const { return m_live; }

private:
    static constexpr std::uint64_t kEmpty = 0;
    static constexpr std::uint64_t kTombstone = 1;
    static constexpr int kStateShift = 62;
    static constexpr std::uint64_t kHashMask = (std::uint64_t{1} << kStateShift) - 1;

    std::size_t slotOf(std::uint64_t hash) const;
    void grow(std::size_t capacity);

    std::vector<std::uint64_t> m_slots;
    std::size_t m_live = 0;
    std::size_t m_used = 0;  // live and tombstones
};

}  // namespace orvanta
