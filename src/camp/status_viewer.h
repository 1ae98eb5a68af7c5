#pragma once

#include "camp/base_viewer.h"
#include "camp/node.h"
#include "core/nodes/advancer.h"
#include "data/query/io_records.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

struct D3DFont_UserIcon;

namespace pellmar::data {
struct item_t;
}

namespace pellmar::camp {

/// A panel in a frame of its own (none when the rectangle is empty).
class base_status_viewer_t : public base_viewer_t {
public:
    base_status_viewer_t(const std::shared_ptr<base_viewer_t>& self, system_t& system, float left,
                         float top, float right, float bottom);

    float width;
};

/// What the status panel is to show a player wearing: per player id, an item put on or taken off.
struct equipment_preview_entry_t {
    const data::item_t* item = nullptr;
    std::int32_t sign = 0; ///< Above 0 better, below 0 worse.
    /// 0 none; 1 put `item` on; -1 take it off; 2 put it on without colouring.
    std::int32_t mode = 0;
};
using equipment_preview_t = std::unordered_map<std::int32_t, equipment_preview_entry_t>;

/// The party's level and the two players' values and equipment, at the right of the camp screen.
/// A remark token underlines a value row; a preview token shows the values with an item put on
/// or off. Both last while they are held.
class status_viewer_t : public base_status_viewer_t,
                        public on_switch_player_t,
                        public advancer::node_t {
public:
    /// While it lives, one value row (0 to 3) is underlined.
    struct remarkable_t {
        ~remarkable_t();
        std::weak_ptr<status_viewer_t> viewer;
        std::int32_t row = 0;
    };
    /// One player's values under a preview.
    struct equipment_t {
        std::int32_t serial = 0;
        status_sheet_t sheet;
    };
    using preview_token_t = std::shared_ptr<std::vector<std::shared_ptr<equipment_t>>>;

    /// The pitch of the panel's lines and its width, in units of the 1280 x 720 screen.
    static constexpr float line_height = 20.0f;
    static constexpr float panel_width = 246.0f;
    /// Where the panel's frame begins; its border reaches a few units further out.
    static constexpr float panel_left = 970.0f;
    /// The colours of a value that a preview raises or lowers.
    static constexpr std::uint32_t gain_colour = 0xFF6AB5FF;
    static constexpr std::uint32_t loss_colour = 0xFFFF796A;

    status_viewer_t(const std::shared_ptr<status_viewer_t>& self, system_t& system);
    ~status_viewer_t() override;

    /// Builds the header and both blocks again; the first call also listens for player switches.
    void refresh();
    void rebuild();
    std::shared_ptr<remarkable_t> remark(std::int32_t row);
    preview_token_t preview(const equipment_preview_t& preview);

    void on_switch_player() override { refresh(); }
    void advance(const advancer::state_t& state) override;

    struct player_block_t {
        std::vector<std::shared_ptr<void>> built;
        std::int32_t shown_serial = 0;
        std::deque<std::weak_ptr<equipment_t>> previews;
        std::vector<std::weak_ptr<remarkable_t>> remarks;
        std::int32_t player_id = 0;
        std::int32_t remarked_row = 4; ///< 4: none.
        bool values_shown = true;
    };

    std::shared_ptr<D3DFont_UserIcon> picture;
    std::vector<std::shared_ptr<void>> header;
    std::int32_t recorded_active_player = 0;
    std::array<player_block_t, 2> blocks; ///< Players 10 and 20.
    bool first_refresh = true;

private:
    void build_header();
    void rebuild_block(player_block_t& block, std::int32_t player);
};

std::shared_ptr<status_viewer_t> make_status_viewer(system_t& system);

/// For both players, what they now wear in the slot that `item` would take.
equipment_preview_t make_equipment_preview(const data::item_t& item);
void set_preview_item(equipment_preview_t& preview, std::int32_t player, const data::item_t& item,
                      std::int32_t sign);
void set_preview_unequip(equipment_preview_t& preview, std::int32_t player);
/// `which`: bit 0 for player 10, bit 1 for player 20.
void set_preview_item_for(equipment_preview_t& preview, std::uint32_t which,
                          const data::item_t& item);

} // namespace pellmar::camp
