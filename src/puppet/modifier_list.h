#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace pellmar::puppet {

/// Values that others contribute to one property of a puppet. Each counts for as long as its
/// contributor holds it, who may change it at any time.
template <class T>
class modifier_list_t {
public:
    using values_t = std::vector<std::shared_ptr<T>>;

    /// A new contribution.
    [[nodiscard]] std::shared_ptr<T> add(const T& value)
    {
        auto shared = std::make_shared<T>(value);
        push(shared);
        return shared;
    }

    /// Null is ignored.
    void push(const std::shared_ptr<T>& value)
    {
        while (!entries_.empty() && entries_.back().expired())
            entries_.pop_back();
        if (!value)
            return;
        entries_.push_back(value);
        version_ = std::max(version_ + 1, 1u);
    }

    /// Adds the contributions of another list; with `unique`, none counts twice afterwards.
    void merge(const values_t& values, bool unique)
    {
        for (const auto& value : values)
            push(value);
        if (!unique)
            return;
        values_t kept;
        for (auto& value : snapshot())
            if (std::ranges::find(kept, value) == kept.end())
                kept.push_back(std::move(value));
        entries_.assign(kept.begin(), kept.end());
    }

    /// The live contributions, oldest first.
    values_t snapshot() const
    {
        values_t values;
        for (const auto& entry : entries_)
            if (auto value = entry.lock())
                values.push_back(std::move(value));
        return values;
    }

    /// Folds the live values, oldest first, into `result`, and forgets the others.
    template <class Result, class Combine>
    Result reduce(Result result, Combine combine)
    {
        std::erase_if(entries_, [](const auto& entry) { return entry.expired(); });
        for (const auto& entry : entries_)
            result = combine(result, *entry.lock());
        return result;
    }

    /// Changes with every addition, and is never 0.
    std::uint32_t version() const { return version_; }

private:
    std::vector<std::weak_ptr<T>> entries_;
    std::uint32_t version_ = 1;
};

} // namespace pellmar::puppet
