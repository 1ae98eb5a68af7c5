#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

/// Things drawn over everything but the frame-rate text and the cursor.
class ToplevelDrawList {
public:
    /// Lower orders are drawn first, equal ones in the order they were added.
    void add(std::int32_t order, const void* owner, std::function<void()> draw);
    /// Removes all that `owner` added.
    void remove(const void* owner);

    /// Calls the callbacks, which may add and remove entries.
    void draw() const;

private:
    struct Entry {
        std::int32_t order;
        const void* owner;
        std::function<void()> draw;
    };

    std::vector<std::shared_ptr<Entry>> entries_;
};

extern ToplevelDrawList toplevel_draw_list;
