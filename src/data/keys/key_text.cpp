// What a command's bindings are called on screen.

#include "data/keys/key_config.h"

#include "corex/format.h"
#include "device/input/input_names.h"

#include <set>

namespace pellmar::data {

namespace {

std::u16string name_on(int device, const overlapable_t& member)
{
    if (device == key_device::keyboard)
        return member.key() == 0 ? std::u16string() : GetKeyNameByVirtualKey(member.key());
    // A byte of 0 or above 0x7F names no button.
    return member.pad() <= 0 ? std::u16string() : GetPadButtonName(member.pad() - 1);
}

} // namespace

bool accept_every_binding(std::uint32_t)
{
    return true;
}

wstring_t key_config_binding_text(const key_config_t& table, int device, int id,
                                  const key_filter_t& filter)
{
    if (id == 0 || (device != key_device::keyboard && device != key_device::pad))
        return {};
    if (device == key_device::keyboard && key_command::is_cursor(id)) {
        const std::uint8_t key = table.key_of(id);
        return key == 0 ? wstring_t() : wstring_t(GetKeyNameByVirtualKey(key));
    }
    std::u16string text;
    std::set<std::u16string> named;
    table.for_each_member([&](const overlapable_t& member, int member_id) {
        if (member_id != id || !filter(0))
            return false;
        std::u16string name = name_on(device, member);
        if (name.empty() || !named.insert(name).second)
            return false;
        text = text.empty() ? std::move(name) : format_text(u"%s / %s", text, name);
        return false;
    });
    return text;
}

wstring_t key_config_binding_text(int device, int id, const key_filter_t& filter)
{
    return key_config_binding_text(key_config_instance(), device, id, filter);
}

} // namespace pellmar::data
