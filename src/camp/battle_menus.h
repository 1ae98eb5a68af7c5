#pragma once

namespace pellmar::camp {

/// Lets the battle open the camp's battle menu and its shortcut menus.
void connect_battle_menus();

} // namespace pellmar::camp
