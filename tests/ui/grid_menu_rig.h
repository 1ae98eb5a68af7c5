#pragma once

#include "core/input/pointer_glide.h"
#include "corex/app_settings.h"
#include "device/font/font.h"
#include "platform/input/scripted_pads.h"
#include "support/corex/virtual_machine.h"
#include "support/device/graphics_fixture.h"
#include "support/device/input_rig.h"
#include "ui/menu2/grid_menu.h"
#include "ui/menu2/widgets.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace grid_test {

using menu2::CMenu2;
using menu2::CMenu2Item;
using menu2::GridT;
using menu2::Hit;
using menu2::Input_ID;

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 240;
inline constexpr double kFrame = 1.0 / 60.0;

/// An arrow button of a fixed size, for menus whose pictures are not loaded.
class SquareButton : public menu2::CButtonAppearance {
public:
    void Rebuild() override {}
    void Draw(const menu2::STransform&) override { ++draws; }
    RECTF GetRect(const menu2::STransform& transform) const override
    {
        return transform.Map(RECTF{-8, -8, 8, 8});
    }

    int draws = 0;
};

inline std::u16string row_text(int row)
{
    return u"Row " + std::u16string(1, static_cast<char16_t>(u'A' + row % 26));
}

/// A machine with a screen, a keyboard, a mouse and the menus' registry, run frame by frame as the
/// game's main loop runs them.
class GridMenuTest : public testing::Test {
protected:
    GridMenuTest()
    {
        AppSettings = {};
        AppSettings.ScreenWidth = kScreenWidth;
        AppSettings.ScreenHeight = kScreenHeight;
        menu2::CWidgets::Instance().Reset();
        PointerGlide.stop();
        // Whatever is down at the start counts only once it has been let go.
        frame();
    }

    ~GridMenuTest() override
    {
        menus.clear();
        menu2::CWidgets::Instance().Reset();
        PointerGlide.stop();
    }

    void frame(double seconds = kFrame)
    {
        machine.advance(seconds);
        rig.frame(seconds);
        menu2::CWidgets::Instance().Update(seconds);
        PointerGlide.update(seconds);
        graphics.clear();
        menu2::CWidgets::Instance().DrawAll();
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }

    void tap(int key)
    {
        host.press_key(key);
        frame();
        host.release_key(key);
        frame();
    }

    void point(D3DXVECTOR2 at)
    {
        host.move_pointer({static_cast<int>(at.x), static_cast<int>(at.y)});
        frame();
    }

    void click(D3DXVECTOR2 at, platform::MouseButton button = platform::MouseButton::left)
    {
        point(at);
        host.press_button(button);
        frame();
        host.release_button(button);
        frame();
    }

    /// The middle of a cell as it is now on the screen.
    D3DXVECTOR2 centre_of(CMenu2& menu, GridT cell)
    {
        const RECTF rect = menu.GetCellRect(cell);
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    /// A list of `rows` entries in one column, at the top left of the screen, that remembers
    /// what it was told.
    std::shared_ptr<CMenu2> make_list(int rows, D3DXVECTOR2 size = {120, 96},
                                      D3DXVECTOR2 position = {20, 20})
    {
        auto menu = std::make_shared<CMenu2>(position, size, [this](CMenu2&, bool decide,
                                                                    const GridT* cell, bool) {
            selections.push_back({decide, cell ? std::optional<GridT>(*cell) : std::nullopt});
        });
        for (int row = 0; row < rows; ++row)
            menu->Append(CMenu2Item(0, row_text(row), row));
        menus.push_back(menu);
        return menu;
    }

    struct Selection {
        bool decide;
        std::optional<GridT> cell;

        bool operator==(const Selection&) const = default;
    };

    support::virtual_machine_t machine;
    platform::HeadlessHost host;
    platform::ScriptedPads pads; ///< Unplugged until a test gives it a state.
    HeadlessGraphics graphics{kScreenWidth, kScreenHeight};
    support::input_rig_t rig{host};
    std::vector<std::shared_ptr<CMenu2>> menus;
    std::vector<Selection> selections;
};

} // namespace grid_test
