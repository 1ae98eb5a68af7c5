#pragma once

#include <bitset>

/// Which of the device's lights are spoken for. The field, the battle's own lights and the light
/// effects all take theirs from here, so that none of them overwrites another's.
class LightSlots {
public:
    static constexpr int count = 8;
    static constexpr int none = -1;

    static constexpr bool is_slot(int slot) { return slot >= 0 && slot < count; }

    /// The first free slot from `first` on, or `none`.
    int find_free(int first = 0) const
    {
        for (int slot = first; is_slot(slot); ++slot)
            if (!taken_[slot])
                return slot;
        return none;
    }

    /// Numbers that are no slot are ignored.
    void set_taken(int slot, bool taken)
    {
        if (is_slot(slot))
            taken_[slot] = taken;
    }

private:
    std::bitset<count> taken_;
};

inline LightSlots light_slots;
