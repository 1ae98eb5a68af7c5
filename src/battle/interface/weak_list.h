#pragma once

#include <memory>
#include <vector>

namespace pellmar::Interface {

/// Things that count for as long as someone else holds them. Dead entries are dropped from the
/// back whenever the list is used.
template <class T>
class weak_list_t {
public:
    /// False, with nothing added, when `entry` is dead already.
    bool add(std::weak_ptr<T> entry)
    {
        if (entry.expired())
            return false;
        trim();
        entries_.push_back(std::move(entry));
        return true;
    }

    bool any() const
    {
        trim();
        return !entries_.empty();
    }

    /// The live entry that was added last, or null.
    std::shared_ptr<T> newest() const { return any() ? entries_.back().lock() : nullptr; }

    /// The live entries, the oldest first.
    std::vector<std::shared_ptr<T>> live() const
    {
        std::erase_if(entries_, [](const auto& entry) { return entry.expired(); });
        return {entries_.begin(), entries_.end()};
    }

private:
    void trim() const
    {
        while (!entries_.empty() && entries_.back().expired())
            entries_.pop_back();
    }

    mutable std::vector<std::weak_ptr<T>> entries_;
};

using watch_list_t = weak_list_t<const void>;

} // namespace pellmar::Interface
