#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace menu2 {

/// An ordered list of objects that enter and leave it themselves. A walk visits every entry once,
/// whatever its callback adds, removes or moves, and may run inside another walk.
template <class T>
class CBaseContainer {
public:
    enum class Order { front_to_back, back_to_front };

    CBaseContainer() = default;
    CBaseContainer(const CBaseContainer&) = delete;
    CBaseContainer& operator=(const CBaseContainer&) = delete;

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    T& operator[](std::size_t index) const { return *entries_[index].item; }
    bool contains(const T* item) const { return index_of(item) < size(); }

    /// `size()` when the item is not in the list.
    std::size_t index_of(const T* item) const
    {
        return std::ranges::find(entries_, item, &Entry::item) - entries_.begin();
    }

    /// Moves with every insertion, removal and move.
    std::uint32_t change_stamp() const { return change_stamp_; }
    void count_change() { ++change_stamp_; }

    void push_front(T& item)
    {
        entries_.insert(entries_.begin(), Entry{&item});
        count_change();
    }

    void remove(const T& item)
    {
        std::erase_if(entries_, [&](const Entry& entry) { return entry.item == &item; });
        count_change();
    }

    void move_to_front(std::size_t index)
    {
        std::rotate(entries_.begin(), entries_.begin() + index, entries_.begin() + index + 1);
        count_change();
    }

    /// Stable. It settles changes that were counted when they were made, and counts none itself.
    template <class Before>
    void sort(Before before)
    {
        std::ranges::stable_sort(entries_, before,
                                 [](const Entry& entry) -> const T& { return *entry.item; });
    }

    /// Calls `visit(T&)` until it answers false. `settle()` runs before the order is read, at the
    /// start and after every change.
    template <class Visit, class Settle>
    void walk(Order order, Visit visit, Settle settle)
    {
        const Walk current(*this);
        settle();
        for (std::size_t step = 0; step < size();) {
            Entry& entry = entries_[order == Order::front_to_back ? step : size() - 1 - step];
            ++step;
            if (entry.visited & current.bit)
                continue;
            entry.visited |= current.bit;
            const std::uint32_t stamp = change_stamp_;
            if (!visit(*entry.item))
                return;
            if (stamp != change_stamp_) {
                settle();
                step = 0;
            }
        }
    }

    /// Calls `visit(T&)` for all.
    template <class Visit>
    void for_each(Order order, Visit visit)
    {
        const auto go_on = [&](T& item) {
            visit(item);
            return true;
        };
        walk(order, go_on, [] {});
    }

private:
    struct Entry {
        T* item;
        std::uint64_t visited = 0; ///< A bit for each walk in progress.
    };

    /// Takes the next free bit of `Entry::visited` for as long as it lives.
    struct Walk {
        explicit Walk(CBaseContainer& list)
            : list(list), bit(std::uint64_t{1} << list.depth_++ % 64)
        {
            for (Entry& entry : list.entries_)
                entry.visited &= ~bit;
        }
        ~Walk() { --list.depth_; }

        CBaseContainer& list;
        const std::uint64_t bit;
    };

    std::vector<Entry> entries_;
    std::uint32_t change_stamp_ = 1;
    unsigned depth_ = 0;
};

} // namespace menu2
