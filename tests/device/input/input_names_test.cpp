#include "device/input/input_names.h"

#include "corex/language/catalog.h"
#include "platform/input/sdl_pads.h"
#include "support/corex/virtual_machine.h"
#include "support/device/input_rig.h"
#include "support/platform/virtual_pad.h"

#include <gtest/gtest.h>

namespace {

TEST(InputNames, AKeyGoesByItsLayoutItsCatalogOrItsCode)
{
    const platform::HeadlessHost host;
    const std::pair<int, std::u16string_view> cases[] = {
        {'Q', u"Q"},
        {VK_LEFT, u"Left"},
        {VK_SHIFT, u"Shift"},
        {VK_RCONTROL, u"Ctrl"},
        {VK_NUMPAD_ENTER, u"Num Enter"},
        {VK_LBUTTON, u"Left Click"},
        {0xE7, u"VkE7"},
        {0, u""},
    };
    for (const auto& [key, name] : cases)
        EXPECT_EQ(GetKeyNameByVirtualKey(key), name) << key;
}

TEST(InputNames, APadButtonGoesByTheCatalogOfItsKindOrItsNumber)
{
    EXPECT_EQ(GetPadButtonName(-1), u"");
    EXPECT_EQ(GetPadButtonName(pad_button::start), u"Start");
    EXPECT_EQ(GetPadButtonName(200), u"200");

    const support::virtual_machine_t machine;
    platform::HeadlessHost host;
    platform::SdlPads pads;
    const support::virtual_pad_t joystick(support::virtual_pad_t::kind_t::joystick);
    const support::input_rig_t rig(host);
    EXPECT_EQ(GetPadButtonName(7), catalog_text(catalog_t::pad_dinput, 7));
}

} // namespace
