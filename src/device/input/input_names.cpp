#include "device/input/input_names.h"

#include "corex/format.h"
#include "corex/language/catalog.h"
#include "device/input/input_snapshot.h"
#include "platform/host/host.h"
#include "platform/host/key_names.h"

#include <algorithm>
#include <optional>

namespace {

int sided_key(int key)
{
    switch (key) {
    case VK_SHIFT: return VK_LSHIFT;
    case VK_CONTROL: return VK_LCONTROL;
    case VK_MENU: return VK_LMENU;
    default: return key;
    }
}

bool is_sided_modifier(int key)
{
    return key == VK_LWIN || key == VK_RWIN || (key >= VK_LSHIFT && key <= VK_RMENU);
}

std::u16string_view without_leading_blanks(std::u16string_view text)
{
    return text.substr(std::min(text.find_first_not_of(u" \t"), text.size()));
}

/// "Shift" for "Left Shift"; nothing for a name that does not begin with a side.
std::optional<std::u16string_view> without_side(std::u16string_view name)
{
    name = without_leading_blanks(name);
    for (const std::u16string_view side : {u"Left ", u"Right "})
        if (name.starts_with(side) && name.size() > side.size())
            return without_leading_blanks(name.substr(side.size()));
    return std::nullopt;
}

std::u16string translated(std::u16string_view key, std::u16string_view fallback)
{
    const char16_t* const text = GetKeyedCatalogText(catalog_t::keyboard, key);
    return std::u16string(text && *text ? text : fallback);
}

} // namespace

std::u16string GetKeyNameByVirtualKey(std::uint32_t code)
{
    if (code == 0)
        return {};
    const int key = sided_key(static_cast<int>(code));
    const std::u16string name =
        platform::has_host() ? platform::host().key_name(key) : platform::standard_key_name(key);
    if (name.empty()) {
        const std::u16string coded = format_text(u"_Vk%02X", key);
        return translated(coded, std::u16string_view(coded).substr(1));
    }
    if (const auto bare = without_side(name); bare && is_sided_modifier(key))
        return std::u16string(*bare);
    return translated(name, name);
}

std::u16string GetPadButtonName(int index)
{
    if (index == -1)
        return {};
    const catalog_t catalog =
        input_snapshot().joystick ? catalog_t::pad_dinput : catalog_t::pad_xinput;
    const std::u16string_view text = catalog_text(catalog, index);
    return text.empty() ? format_text(u"%d", index) : std::u16string(text);
}
