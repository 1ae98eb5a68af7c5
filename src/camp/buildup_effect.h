#pragma once

namespace pellmar::camp {

class system_t;
class menu_node_t;

/// What the menus that strengthen a valet play when they have done so: a flash over the screen
/// and two rising auras at its lower right, which sound as they rise; inside a battle the flash
/// and the sounds alone.
class buildup_effect_t {
public:
    virtual ~buildup_effect_t() = default;

    void play(system_t& system, menu_node_t& menu);
};

} // namespace pellmar::camp
