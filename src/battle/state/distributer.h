#pragma once

#include "battle/gameid.h"
#include "corex/random.h"

#include <algorithm>
#include <vector>

namespace pellmar::battle {

/// A weighted random choice among values, drawn from a stream of its own. The range is where a
/// draw falls; its upper end is one below the total weight.
template <class Value>
class distributer_t {
public:
    struct entry_t {
        double weight = 0;
        Value value{};
    };

    explicit distributer_t(const xorshift64_t& selection) : selection(selection) {}
    virtual ~distributer_t() = default;

    /// A total of 0 or less leaves the range as it was.
    virtual void set_total(double total)
    {
        if (total > 0) {
            lower = 0.0;
            upper = total - 1;
        }
    }

    /// Mixes the entries, puts the heaviest first, and takes up their total.
    void prepare()
    {
        if (entries.size() >= 3) {
            for (std::uint32_t i = 1; i < entries.size(); ++i) {
                const std::uint32_t j = Xorshift::uniform_up_to(selection, i);
                std::swap(entries[i], entries[j]);
            }
        }
        if (entries.size() >= 2) {
            std::size_t heaviest = 0;
            for (std::size_t i = 1; i < entries.size(); ++i) {
                if (entries[i].weight >= entries[heaviest].weight)
                    heaviest = i;
            }
            std::swap(entries.front(), entries[heaviest]);
        }
        double total = 0;
        for (const entry_t& entry : entries)
            total += entry.weight;
        set_total(total);
    }

    xorshift64_t selection;
    double lower = 0.0;
    double upper = 1.0;
    std::vector<entry_t> entries;
};

/// The same, with a second stream that decides whether a choice is made at all.
template <class Value>
class hitcheck_distributer_t : public distributer_t<Value> {
public:
    hitcheck_distributer_t(const xorshift64_t& selection, const xorshift64_t& hit_check)
        : distributer_t<Value>(selection), hit_check(hit_check)
    {
    }

    void set_total(double total) override
    {
        distributer_t<Value>::set_total(total);
        threshold = total > 0 ? 0.1 : 0.0;
    }

    xorshift64_t hit_check;
    double threshold = 0.5;
};

/// The races that come onto a floor.
class race_distributer_t final : public hitcheck_distributer_t<gameid::RACE_ID> {
public:
    /// Both streams are cut from the battle's seeds.
    explicit race_distributer_t(const xorshift128_t& seeds);
};

} // namespace pellmar::battle
