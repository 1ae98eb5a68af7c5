#pragma once

#include "camp/node.h"

#include <cstdint>
#include <memory>

namespace pellmar::camp {

/// The commands for one valet of the youkon list: distribute youkon to it, take all of its youkon
/// back, or go back.
class youkon_sub_menu_t : public menu_node_t {
public:
    youkon_sub_menu_t(const std::shared_ptr<youkon_sub_menu_t>& self, system_t& system,
                      const chain_t& ancestors, std::int32_t valet_id);

    void build() override;
    void decide(menu2::CMenu2Item* item, const any::CAny& payload, const inputter::state_t& state,
                bool flag) override;
    void on_focus(menu2::CMenu2Item* item, pieces_t& pieces) override;
    /// Offers taking back as the valet's youkon now allows, without building the menu again, so
    /// that a notice over it keeps the input.
    void follow_youkon();

    std::int32_t valet_id;
    position_t position;

private:
    void take_back(menu2::CMenu2Item* item);
};

/// Opens the youkon distribution grid for `valet_id` as `parent`'s child; false when it did not.
bool open_distribute_menu(menu_node_t& parent, std::int32_t valet_id);

} // namespace pellmar::camp
