#pragma once

#include "camp/itemlike.h"

#include <cstdint>
#include <memory>

namespace pellmar::info {
struct skillinf_t;
}

namespace pellmar::camp {

/// The menus of the tools that work on another item: `tool_id` is the tool.
std::unique_ptr<itemlike_plugin_t> make_appraise_plugin(system_t& system, std::int32_t tool_id);
std::unique_ptr<itemlike_plugin_t> make_extra_plugin(system_t& system, std::int32_t tool_id);
std::unique_ptr<itemlike_plugin_t> make_transfer_plugin(system_t& system, std::int32_t tool_id);

/// The same for a tool that lies underfoot rather than in the bag.
std::unique_ptr<itemlike_plugin_t> make_appraise_plugin(system_t& system, const data::item_t& tool);
std::unique_ptr<itemlike_plugin_t> make_extra_plugin(system_t& system, const data::item_t& tool);
std::unique_ptr<itemlike_plugin_t> make_transfer_plugin(system_t& system, const data::item_t& tool);

/// The bag's items that can change places with `target`, which lies underfoot.
std::unique_ptr<itemlike_plugin_t> make_swap_plugin(system_t& system, const data::item_t& target);

/// The food menu that the cooking skill `skill` opens on the bag's items.
std::unique_ptr<itemlike_plugin_t> make_food2sweets_plugin(system_t& system,
                                                           const info::skillinf_t* skill);

} // namespace pellmar::camp
