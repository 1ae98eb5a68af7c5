#pragma once

// The display part of the launcher's general page without its controls: the stored screen mode,
// the resolution list it offers, and what each choice of the player writes.

#include "system/display_modes.h"

#include <optional>
#include <string>
#include <vector>

/// What the last refresh found.
struct display_choice_t {
    /// The list that the resolution box shows: window sizes, or the full-screen modes.
    display_mode_list_t resolutions;
    /// The entry of the configured mode, when the list holds it.
    std::optional<std::size_t> selected;
    /// The adapter of the largest full-screen mode.
    std::uint32_t best_adapter = 0;
    /// The desktop mode of adapter 0.
    D3DDISPLAYMODE desktop{};
    /// The back-buffer format that the lists are made for.
    D3DFORMAT format = D3DFMT_X8R8G8B8;
};

extern display_choice_t DisplayChoice;

/// Reads the display settings, rebuilds both lists and the resolution list, and finds the
/// configured mode in it. A configured full-screen mode that is not offered is replaced by the
/// nearest smaller one in the settings in force, not in the store.
void RefreshDisplaySettings();

/// How the resolution box shows an entry of the resolution list.
std::u16string resolution_item_text(const display_mode_entry_t& entry);

/// Whether the full-screen list holds modes of more than one adapter; the adapters, ascending.
std::vector<std::uint32_t> full_screen_adapters();

/// The player's choices. Each writes what it changes and leaves the refresh to the caller.
void choose_resolution(std::size_t index);
void choose_highest_resolution(std::uint32_t adapter);
void choose_standard_settings();
void restore_resolution();
void choose_full_screen(bool full_screen);
/// The page's reset of everything but the pad and the network.
void reset_display_settings();
