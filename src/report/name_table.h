// Team names to numbers for the passes over a whole list of games (the analysis, travel).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace slatewick {

// Team names to numbers, numbered from 0 in order of first appearance. A name of up to 8 bytes
// (every name a file or the editor gives) is one 64-bit word, which is several times quicker to
// look up than a text; anything longer goes to a map of texts.
//
// A list of millions of names must cost a few words a name: the words are kept once, by number,
// and the open-addressed table holds only 32-bit numbers into them. Growing the table rebuilds it
// from the words, so the old table is let go before the new one is made and no name is copied.
class NameTable {
public:
    // most: how many names there can be at most (two for each game). The words are reserved for
    // that many at once, which costs only what the names fill, and never moved.
    explicit NameTable(size_t most = 0) : slots_(64, kEmpty) { words_.reserve(most); }

    // The number of name; a new name takes the next number.
    uint32_t Find(std::string_view name) {
        const uint32_t fresh = static_cast<uint32_t>(words_.size());
        if (name.size() > 8 || name.find('\0') != std::string_view::npos) {
            const auto [it, added] = long_.emplace(name, fresh);
            if (added) words_.push_back(kLongWord);
            return it->second;
        }
        // The name's bytes, zero-filled: one word for each name, since a name holds no zero byte.
        uint64_t word = 0;
        std::memcpy(&word, name.data(), name.size());
        for (size_t i = Hash(word);; i = (i + 1) & (slots_.size() - 1)) {
            const uint32_t id = slots_[i];
            if (id == kEmpty) {
                slots_[i] = fresh;
                words_.push_back(word);
                if (++used_ * 2 > slots_.size()) Grow();
                return fresh;
            }
            if (words_[id] == word) return id;
        }
    }

    size_t size() const { return words_.size(); }

private:
    static constexpr uint32_t kEmpty = UINT32_MAX;
    // The word of a name kept in the map of long names: a zero first byte before other bytes,
    // which no short name's word has (a short name has no zero byte, the empty one is all zero).
    static constexpr uint64_t kLongWord = ~uint64_t{0xff};

    size_t Hash(uint64_t word) const {
        return static_cast<size_t>((word * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
    }
    void Grow() {
        const size_t size = slots_.size() * 2;
        std::vector<uint32_t>().swap(slots_);
        slots_.assign(size, kEmpty);
        for (uint32_t id = 0; id < words_.size(); ++id) {
            if (words_[id] == kLongWord) continue;
            size_t i = Hash(words_[id]);
            while (slots_[i] != kEmpty) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = id;
        }
    }

    std::vector<uint64_t> words_;  // by number
    std::vector<uint32_t> slots_;  // numbers, or kEmpty
    size_t used_ = 0;
    std::unordered_map<std::string_view, uint32_t> long_;
};

}  // namespace slatewick
