#pragma once

#include "camp/buildup_effect.h"
#include "camp/valet_lists.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pellmar::info {
struct skillinf_t;
}

namespace pellmar::camp {

/// The youriki ranks of one valet, each with the skill it teaches: raising the rank pays youkon,
/// and the reset row sets it back to 0.
class youriki_menu_t : public menu_node_t, public buildup_effect_t {
public:
    /// A valet with its youriki rank: yellow at its limit, grey while no rank can be had.
    class data_t : public valet_row_t<data_t, 3> {
    public:
        using valet_row_t::valet_row_t;

        wstring_t right_text() const override;
        std::uint32_t text_colour(bool enabled) const override;
        result_id decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                         const inputter::state_t& state, bool flag) const override;
        void describe_parts(pieces_t& parts, balloon_viewer_t* viewer) const override;
        /// The valet and the youkon counter as they would stand at rank `to`.
        void preview_change(pieces_t& parts, balloon_viewer_t* viewer, std::int32_t from,
                            std::int32_t to) const;
    };

    using plugin_t = valet_plugin_t<data_t, 61, 164>;

    /// One rank row.
    struct skill_t {
        enum state_t : std::int32_t { available, locked, acquired, lacks_points, lacks_youkon };

        std::int32_t skill_id = 0;
        const info::skillinf_t* record = nullptr;
        std::int32_t state = available;
        std::int32_t rank = 0;
        std::int32_t rank_delta = 0;
        std::int32_t requirement = 0;
        std::int32_t cost = 0;
    };

    youriki_menu_t(const std::shared_ptr<youriki_menu_t>& self, system_t& system,
                   const chain_t& ancestors, const data_t& valet_row);

    bool is_active() const override { return false; }
    void build() override;
    void decide(menu2::CMenu2Item* item, const any::CAny& payload, const inputter::state_t& state,
                bool flag) override;
    void on_focus(menu2::CMenu2Item* item, pieces_t& pieces) override;

    /// The ranks the valet can reach, as a build finds them.
    static std::vector<skill_t> list_ranks(std::int32_t valet_id);

    static bool rows_ready;
    static std::weak_ptr<youriki_menu_t> current;

    pieces_t kept_pieces;
    std::vector<skill_t> ranks;
    position_t position;
    std::unique_ptr<itemlike_data_t> row;
    const data_t* valet_row;
    std::int32_t current_rank = 0;
    std::shared_ptr<void> passive_part;

private:
    struct restore_token_t {
        pieces_t pieces;
        std::weak_ptr<node_t> menu;
    };
    restore_token_t make_restore_token() const;
    static std::shared_ptr<youriki_menu_t> restore(restore_token_t& token);
    void notice(text_id id, const wstring_t& text, bool close_after);
    void raise(const skill_t& skill, const inputter::state_t& state);
    void ask_reset();
};

} // namespace pellmar::camp
