#pragma once

#include "battle/interface/hud/widget_drawers.h"
#include "battle/interface/types.h"
#include "corex/basic_string.h"

#include <array>
#include <memory>
#include <vector>

namespace pellmar::widget {
class font_text_t;
class gradation_box_t;
class image_box_t;
class image_text_t;
} // namespace pellmar::widget

// The floor number, the caption banners, and the making of the player's part of the HUD.

namespace pellmar::Interface {

/// The dungeon floor at the top right corner, below the TP.
class floor_drawer_t : public widgets_drawer_t {
public:
    floor_drawer_t(const std::shared_ptr<floor_drawer_t>& self, core::core_t& core,
                   std::int32_t floor, bool build);
    ~floor_drawer_t() override;

    std::shared_ptr<widget::image_box_t> frame;
    std::shared_ptr<widget::image_text_t> floor_number;
    std::int32_t floor = 1;
};

/// A band across the upper middle of the screen with one or two lines. It fades in, shows the
/// newest caption while whoever asked for it holds its link, and fades out when none is left.
class caption_drawer_t : public widgets_drawer_t, public advancer::node_t {
public:
    struct entry_t {
        wstring_t title;
        wstring_t subtitle;
        bool flag = false; ///< Of the wide panel.
        watch_t link;
    };

    enum class state_t { idle, fading_in, showing, fading_out };

    caption_drawer_t(const std::shared_ptr<caption_drawer_t>& self, core::core_t& core,
                     bool wide);
    ~caption_drawer_t() override;

    /// Does nothing for two empty lines.
    void push(const wstring_t& title, const wstring_t& subtitle, const watch_t& link, bool flag);
    /// Lets the captions of this title that have no subtitle go.
    void drop_links(const wstring_t& title);

    void advance(const advancer::state_t& step) override;

    std::vector<entry_t> entries;
    state_t state = state_t::idle;
    /// All that the panel shows, faded as one.
    std::shared_ptr<draw::has_children_t> group;
    std::array<std::shared_ptr<widget::gradation_box_t>, 2> backdrop;
    std::array<std::shared_ptr<widget::font_text_t>, 2> lines;
    bool current_flag = false;
    const bool wide;

private:
    void show_entry(const entry_t& entry);
    void show_line(std::size_t index, D3DXVECTOR2 at, std::uint32_t height, int horizontal,
                   const wstring_t& text);
    void check_entries();
    void fade_out(double dt);
};

} // namespace pellmar::Interface
