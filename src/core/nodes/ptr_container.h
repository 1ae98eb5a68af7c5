#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace pellmar::ptr_container {

/// An ordered list of nodes that it does not keep alive. While it is walked, nodes may be added,
/// removed and destroyed, and it may be walked again; it is neither purged nor sorted then.
template <class Node>
class container_t {
public:
    static constexpr std::size_t max_size = 0x0FFFFFFF;

    /// Drops the expired entries at both ends, then appends the node unless it is null.
    void push(const std::shared_ptr<Node>& node)
    {
        purge_ends();
        if (!node)
            return;
        if (entries_.size() >= max_size)
            throw std::length_error("list too long");
        entries_.push_back(node);
        ++insertions_;
    }

    /// False when the node is not in the list.
    bool remove(const Node* node)
    {
        bool found = false;
        for (auto& entry : entries_) {
            if (node && entry.lock().get() == node) {
                entry.reset();
                found = true;
            }
        }
        return found;
    }

    void clear()
    {
        for (auto& entry : entries_)
            entry.reset();
        purge();
    }

    /// The entries, including expired ones that have not been dropped yet.
    std::size_t size() const { return entries_.size(); }
    /// Whether no node is alive.
    bool empty() const
    {
        return std::ranges::all_of(entries_, [](const auto& entry) { return entry.expired(); });
    }
    /// Grows with every node that is added.
    std::uint32_t insertions() const { return insertions_; }

    /// The newest node that is alive, or null.
    std::shared_ptr<Node> back() const
    {
        for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry)
            if (auto node = entry->lock())
                return node;
        return nullptr;
    }

    /// Calls `visit(node)` with a shared pointer to each live node; those added meanwhile are left
    /// for the next walk.
    template <class Visit>
    void for_each(Visit&& visit)
    {
        walk(entries_.size(), visit);
    }

    /// As `for_each`, but nodes added meanwhile have their turn at the end.
    template <class Visit>
    void for_each_growing(Visit&& visit)
    {
        walk(max_size, visit);
    }

    /// Sorts stably by `before(const Node&, const Node&)`, unless the list is being walked.
    template <class Before>
    bool sort(Before before)
    {
        if (depth_ != 0)
            return false;
        std::vector<std::shared_ptr<Node>> nodes;
        nodes.reserve(entries_.size());
        for (const auto& entry : entries_)
            if (auto node = entry.lock())
                nodes.push_back(std::move(node));
        std::stable_sort(nodes.begin(), nodes.end(),
                         [&](const auto& a, const auto& b) { return before(*a, *b); });
        entries_.assign(nodes.begin(), nodes.end());
        return true;
    }

private:
    struct walking_t {
        container_t& list;
        ~walking_t()
        {
            --list.depth_;
            list.purge();
        }
    };

    template <class Visit>
    void walk(std::size_t limit, Visit& visit)
    {
        ++depth_;
        const walking_t walking{*this};
        for (std::size_t i = 0; i < std::min(limit, entries_.size()); ++i)
            if (const auto node = entries_[i].lock())
                visit(node);
    }

    void purge()
    {
        if (depth_ == 0)
            std::erase_if(entries_, [](const auto& entry) { return entry.expired(); });
    }

    void purge_ends()
    {
        if (depth_ != 0)
            return;
        while (!entries_.empty() && entries_.back().expired())
            entries_.pop_back();
        const auto alive = [](const auto& entry) { return !entry.expired(); };
        entries_.erase(entries_.begin(), std::ranges::find_if(entries_, alive));
    }

    std::vector<std::weak_ptr<Node>> entries_;
    std::uint32_t insertions_ = 0;
    int depth_ = 0;
};

/// Adds a node to any list of weak references and hands it back: `box = push_weak(list, make())`.
template <class List, class Node>
std::shared_ptr<Node> push_weak(List& list, std::shared_ptr<Node> node)
{
    list.push(node);
    return node;
}

} // namespace pellmar::ptr_container
