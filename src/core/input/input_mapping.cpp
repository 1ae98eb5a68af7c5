#include "core/input/input_mapping.h"

#include "core/nodes/ptr_container.h"
#include "device/input/input_snapshot.h"

namespace {

struct ModifierPair {
    std::uint8_t left;
    std::uint8_t right;
};

constexpr ModifierPair modifier_pairs[] = {
    {VK_LWIN, VK_RWIN},
    {VK_LSHIFT, VK_RSHIFT},
    {VK_LCONTROL, VK_RCONTROL},
    {VK_LMENU, VK_RMENU},
};

pellmar::ptr_container::container_t<pellmar::inputter::key_assignment_t> assignments;

} // namespace

namespace pellmar::inputter {

std::shared_ptr<void> assign_keys(const key_assignment_t& keys)
{
    return ptr_container::push_weak(assignments, std::make_shared<key_assignment_t>(keys));
}

key_assignment_t assigned_keys()
{
    const auto newest = assignments.back();
    return newest ? *newest : key_assignment_t{};
}

std::uint8_t fold_modifier_vk(std::uint8_t key)
{
    for (const auto [left, right] : modifier_pairs)
        if (key == right)
            return left;
    return key;
}

bool is_either_key_down(std::uint8_t key)
{
    const auto is_down = [](std::uint8_t code) { return code && input_snapshot().keyDown(code); };
    return is_down(key) || is_down(mirror_modifier_vk(key));
}

} // namespace pellmar::inputter

std::uint8_t mirror_modifier_vk(std::uint8_t key)
{
    for (const auto [left, right] : modifier_pairs)
        if (key == left || key == right)
            return key == left ? right : left;
    return 0;
}

bool IsSkipInput()
{
    const auto keys = pellmar::inputter::assigned_keys();
    return pellmar::inputter::is_either_key_down(keys.skip_key) ||
           (QueryPointerState() == 0 && input_snapshot().padDown(keys.skip_pad - 1));
}
