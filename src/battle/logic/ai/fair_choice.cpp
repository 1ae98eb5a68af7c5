#include "battle/logic/ai/fair_choice.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellmar::battle::logic {

std::unique_ptr<fair_choice_memory_t> fair_choice_memory_t::make(std::int32_t generation)
{
    auto memory = std::make_unique<fair_choice_memory_t>();
    memory->generation = generation;
    return memory;
}

void fair_choice_memory_t::assign(std::unique_ptr<fair_choice_memory_t>& owner,
                                  std::unique_ptr<fair_choice_memory_t> made)
{
    owner = std::move(made);
}

void fair_choice_memory_t::refresh(std::int32_t current)
{
    if (generation != current) {
        generation = current;
        history.clear();
    }
}

std::uint8_t fair_choice_memory_t::record(std::uint8_t outcome, std::int32_t current)
{
    refresh(current);
    ++counter;
    history[outcome] = counter;
    if (run != 0 && outcome == last) {
        ++run;
    } else {
        last = outcome;
        run = 1;
    }
    return outcome;
}

bool streak_test(double q, std::int32_t limit)
{
    if (q <= 0.15 || q >= 0.85)
        return limit >= 1;
    if ((q > 0.15 && q <= 0.30) || (q >= 0.70 && q < 0.85))
        return limit >= 2;
    if (q > 0.45 && q < 0.55)
        return limit >= 3;
    return false;
}

namespace {

struct walk_t {
    bool past_end = false;
    std::size_t index = 0;
};

double total_of(const std::vector<fair_choice_entry_t>& entries)
{
    double total = 0;
    for (const fair_choice_entry_t& entry : entries)
        total += entry.weight;
    return total;
}

walk_t walk(const std::vector<fair_choice_entry_t>& entries, double total, xorshift64_t& local)
{
    const double u = Xorshift::canonical(local);
    double x = u * std::nextafter(total, std::numeric_limits<double>::infinity());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (x < entries[i].weight)
            return {false, i};
        x -= entries[i].weight;
    }
    return {true, entries.size() - 1};
}

} // namespace

std::uint8_t fair_choice(fair_choice_memory_t& memory, xorshift64_t& engine,
                         std::vector<fair_choice_entry_t> entries, std::uint8_t default_outcome,
                         std::int32_t generation)
{
    std::erase_if(entries, [](const fair_choice_entry_t& entry) { return !(entry.weight > 0); });
    if (entries.empty())
        return default_outcome;
    if (entries.size() == 1)
        return memory.record(entries.front().outcome, generation);

    xorshift64_t local = engine;
    engine.next();

    std::ranges::stable_sort(entries, [](const fair_choice_entry_t& a, const fair_choice_entry_t& b) {
        if (a.weight != b.weight)
            return a.weight > b.weight;
        return a.outcome > b.outcome;
    });
    double total = total_of(entries);
    const walk_t first = walk(entries, total, local);
    if (first.past_end)
        return memory.record(entries.back().outcome, generation);
    const std::uint8_t v = entries[first.index].outcome;
    const double q = entries[first.index].weight / total;

    if (memory.run == 0)
        return memory.record(v, generation);

    if (q < 0.5 && v == memory.last) {
        if (streak_test(q, memory.run)) {
            std::erase_if(entries, [v](const fair_choice_entry_t& entry) { return entry.outcome == v; });
            if (entries.empty())
                return default_outcome;
            total = total_of(entries);
            const walk_t again = walk(entries, total, local);
            return memory.record(entries[again.index].outcome, generation);
        }
    } else if (q > 0.5 && v != memory.last) {
        memory.refresh(generation);
        std::int32_t age = std::numeric_limits<std::int32_t>::max();
        for (const auto& [outcome, at] : memory.history)
            if (outcome != v)
                age = std::min(age, memory.counter - at);
        if (streak_test(q, age))
            return memory.record(memory.last, generation);
    }
    return memory.record(v, generation);
}

} // namespace pellmar::battle::logic
