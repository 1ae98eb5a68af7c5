#pragma once

#include <cstdint>
#include <string>

/// What to call a key on screen: the layout's name for it, translated by the "keyboard" catalog.
/// Modifiers lose their side ("Shift"); a key without a name shows its code ("VkE7").
std::u16string GetKeyNameByVirtualKey(std::uint32_t code);

/// What to call the pad's button `index`: its catalog text, else its number. Empty for -1.
std::u16string GetPadButtonName(int index);
