#include "battle/interface/actor/motion_table.h"

#include "battle/interface/types.h"

#include <vector>

namespace pellmar::Interface {
namespace {

/// Every number from `damage` up to `run` is a way of being hit.
std::vector<motion_entry_t> build_motion_table()
{
    std::vector<motion_entry_t> table(motion_no::run + 1);
    table[motion_no::stand] = {"STAND", 6, false};
    table[motion_no::weary] = {"HUNGRY", 7, false};
    table[motion_no::hungry] = {"HUNGRY", 6, false};
    table[motion_no::freeze] = {"FREEZE", 1, false};
    table[motion_no::hug] = {"HUG", 5, false};
    table[motion_no::flinch] = {"DAMAGE", 0, true};
    table[motion_no::dead] = {"DEAD", 2, true};
    table[motion_no::ready] = {"READY", 3, true};
    table[motion_no::charge] = {"CHARGE", 3, true};
    table[motion_no::cast] = {"CAST", 3, true};
    for (std::int32_t motion = motion_no::damage; motion < motion_no::run; ++motion)
        table[motion] = {"DAMAGE", 0, true};
    table[motion_no::run] = {"RUN", 5, false};
    return table;
}

} // namespace

const motion_entry_t& motion_entry(std::int32_t motion)
{
    static const std::vector<motion_entry_t> table = build_motion_table();
    // A negative number reads as a large one, and so as no motion.
    const auto index = static_cast<std::uint32_t>(motion);
    return index < table.size() ? table[index] : table[motion_no::none];
}

} // namespace pellmar::Interface
