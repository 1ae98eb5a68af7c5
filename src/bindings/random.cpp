// Random numbers, lots, and the scripts' own settings. The draws come from the generator for looks,
// so they are no part of a saved game.

#include "corex/random.h"

#include "bindings/families.h"
#include "corex/numbers.h"
#include "corex/registry.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::u16string_view settings_section = u"main";
constexpr int no_lot = -1;

struct Lot {
    int value;
    int weight;
};

std::vector<Lot> lots;

/// Equal bounds mean "from 0 up to, not including".
int random_integer(int a, int b)
{
    if (a == b)
        return a == 0 ? 0 : random_int_in_range() % a;
    const auto [low, high] = std::minmax(a, b);
    const int span = wrapping_add(wrapping_sub(high, low), 1);
    return span == 0 ? low : wrapping_add(low, random_int_in_range() % span);
}

float random_real(float a, float b)
{
    if (a == b)
        return random_float_range(0.0f, largest_float_below_one) * a;
    return random_float_range(std::min(a, b), std::max(a, b));
}

int total_weight()
{
    int total = 0;
    for (const Lot& lot : lots)
        total = wrapping_add(total, lot.weight);
    return total;
}

int draw_lot()
{
    const int total = total_weight();
    if (total <= 0)
        return no_lot;
    const int drawn = random_int_in_range() % total;
    int reached = 0;
    for (const Lot& lot : lots) {
        reached = wrapping_add(reached, lot.weight);
        if (drawn < reached)
            return lot.value;
    }
    return no_lot;
}

int read_setting(std::u16string_view name)
{
    return RegReadInt(settings_section, name).value_or(0);
}

void write_setting(std::u16string_view name, int value)
{
    RegWriteValue(settings_section, name, value);
}

} // namespace

void bindings::bind_random(script::Binder& bind)
{
    bind("_random", random_integer);
    bind("_frandom", random_real);
    bind("_clearlot", [] { lots.clear(); });
    bind("_setlot", [](int value, int weight) { lots.push_back({value, weight}); });
    bind("_totallot", total_weight);
    bind("_getlot", draw_lot);
    bind("_getregistry", read_setting);
    bind("_setregistry", write_setting);
}
