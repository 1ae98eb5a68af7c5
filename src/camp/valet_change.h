#pragma once

#include "camp/facility.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace pellmar::Interface {
class query_msgbox_t;
}

namespace pellmar::camp {

class menu_node_t;

/// Asks whether `menu` is to change valet `valet_id` (question text `question`, which names the
/// valet). On yes `action` runs and what the valet gained is told, with its sheet and youkon
/// table beside the notice; then the menu closes with `close_after`, else it builds again. On no
/// nothing changes. Answers the question box.
std::weak_ptr<Interface::query_msgbox_t>
confirm_valet_change(menu_node_t& menu, std::int32_t valet_id, text_id question,
                     std::function<void()> action, bool close_after);

/// Gives the party back all youkon of the valet's three parts, up to the party's limit; what lies
/// above the limit is lost. Linked valets follow.
void take_back_youkon(std::int32_t valet_id);

} // namespace pellmar::camp
