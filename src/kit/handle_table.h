#pragma once
// A table of objects addressed by small integer handles.
//
// A handle packs the slot index (low 20 bits) with the slot's generation, so a
// handle kept after its object was deleted no longer finds anything even when
// the slot has been reused: calls on stale handles stay harmless no-ops.

#include <optional>
#include <utility>
#include <vector>

namespace kit::detail {

template <typename T>
class HandleTable {
  public:
    int Add(T value) {
        int index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<int>(slots_.size());
            if (index >= kMaxSlots)
                return -1;
            slots_.push_back(Slot{});
        }
        slots_[index].value.emplace(std::move(value));
        return (slots_[index].generation << kIndexBits) | index;
    }

    T* Get(int handle) {
        if (handle < 0)
            return nullptr;
        const int index = handle & (kMaxSlots - 1);
        const int generation = handle >> kIndexBits;
        if (index >= static_cast<int>(slots_.size()))
            return nullptr;
        Slot& slot = slots_[index];
        if (slot.generation != generation || !slot.value)
            return nullptr;
        return &*slot.value;
    }

    // Removes the object and hands it back so the caller can release what it holds.
    std::optional<T> Take(int handle) {
        if (Get(handle) == nullptr)
            return std::nullopt;
        const int index = handle & (kMaxSlots - 1);
        Slot& slot = slots_[index];
        std::optional<T> out = std::move(slot.value);
        slot.value.reset();
        // Generations wrap well before the sign bit so handles stay non-negative.
        slot.generation = (slot.generation + 1) & kMaxGeneration;
        free_.push_back(index);
        return out;
    }

    // Calls fn(handle, object) for every live object.
    template <typename Fn>
    void ForEach(Fn&& fn) {
        for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
            if (slots_[i].value)
                fn((slots_[i].generation << kIndexBits) | i, *slots_[i].value);
        }
    }

    // The number of live objects.
    int Count() const { return static_cast<int>(slots_.size() - free_.size()); }

    void Clear() {
        slots_.clear();
        free_.clear();
    }

  private:
    static constexpr int kIndexBits = 20;
    static constexpr int kMaxSlots = 1 << kIndexBits;
    static constexpr int kMaxGeneration = 0x3ff;
    struct Slot {
        std::optional<T> value;
        int generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<int> free_;
};

}  // namespace kit::detail
