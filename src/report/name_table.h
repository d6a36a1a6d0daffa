// Team names to numbers for the passes over a whole list of games (the analysis, travel).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace slatewick {

// Team names to numbers. A name of up to 8 bytes (every name a file or the editor gives) is one
// 64-bit word in an open-addressed table, which is several times quicker than hashing texts;
// anything longer goes to a map of texts.
class NameTable {
public:
    NameTable() : slots_(64) {}

    // The number of name, which becomes fresh when the name is new.
    uint32_t Find(std::string_view name, uint32_t fresh) {
        if (name.size() > 8 || name.find('\0') != std::string_view::npos) {
            return long_.emplace(name, fresh).first->second;
        }
        // The name's bytes, zero-filled: one word for each name, since a name holds no zero byte.
        uint64_t key = 0;
        std::memcpy(&key, name.data(), name.size());
        size_t i = Hash(key);
        for (;; i = (i + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[i];
            if (slot.id == kEmpty) {
                slot = {key, fresh};
                if (++used_ * 2 > slots_.size()) Grow();
                return fresh;
            }
            if (slot.key == key) return slot.id;
        }
    }

private:
    static constexpr uint32_t kEmpty = UINT32_MAX;
    struct Slot {
        uint64_t key = 0;
        uint32_t id = kEmpty;
    };
    size_t Hash(uint64_t key) const {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
    }
    void Grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old) {
            if (s.id == kEmpty) continue;
            size_t i = Hash(s.key);
            while (slots_[i].id != kEmpty) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = s;
        }
    }
    std::vector<Slot> slots_;
    size_t used_ = 0;
    std::unordered_map<std::string_view, uint32_t> long_;
};

}  // namespace slatewick
