#pragma once

/// The toolkit's part in the life of the program.
namespace ui {

/// Loads what all menus share, so that the first to open does not have to.
void start_toolkit();

/// Before the screen's own update: menu input, help balloons and all that advances.
void update_toolkit(double dt);

/// Over the screen: the menus of the registry, and then the balloons that nobody has drawn.
void draw_toolkit();

/// Forgets every shared picture, table and setting. Safe without `start_toolkit`.
void release_toolkit();

} // namespace ui
