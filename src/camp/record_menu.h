#pragma once

#include "camp/itemlike.h"
#include "data/valet/valets.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pellmar::camp {

/// The compendium of valets: a list of the catalogue's kinds, and one of every valet the party has
/// or has had, sorted by name.
class record_menu_t : public menu_node_t {
public:
    /// One kind of valet with its level, youriki rank and youkon.
    class data_t : public itemlike_data_t {
    public:
        enum state_t : std::int32_t { no_data, has_data, in_party };
        struct stats_t {
            std::int32_t level = 0;
            std::int32_t rank = 0;
            std::int32_t youkon = 0;
        };

        data_t(system_t* system, std::int32_t id, bool recorded, std::int32_t state)
            : itemlike_data_t(system), id(id), recorded(recorded), state(state), unit(id)
        {
        }

        row_key_t key() const override { return {}; }
        wstring_t right_text() const override { return right; }
        bool is_enabled() const override { return true; }
        std::uint32_t text_colour(bool enabled) const override;
        void describe(pieces_t& pieces, std::int32_t mode) const override;
        void on_focus(pieces_t& pieces) const override { describe(pieces, 0); }
        result_id decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                         const inputter::state_t& state, bool flag) const override;
        virtual stats_t row_stats() const = 0;
        virtual void describe_detail(pieces_t& pieces, balloon_viewer_t& viewer) const = 0;
        /// Writes `right` from the stats, or the "no data" text.
        void make_right_text();

        wstring_t right;
        std::int32_t id;
        bool recorded;
        std::int32_t state;
        std::int32_t unit;
    };

    /// A kind that may be one of the party's valets.
    class active_data_t : public data_t {
    public:
        using data_t::data_t;
        wstring_t label() const override;
        stats_t row_stats() const override;
        void describe_detail(pieces_t& pieces, balloon_viewer_t& viewer) const override;
        std::unique_ptr<itemlike_data_t> clone() const override;
    };

    /// A kind the party once had, as the records keep it.
    class inactive_data_t : public data_t {
    public:
        using data_t::data_t;
        wstring_t label() const override;
        stats_t row_stats() const override;
        void describe_detail(pieces_t& pieces, balloon_viewer_t& viewer) const override;
        std::unique_ptr<itemlike_data_t> clone() const override;

        std::int32_t experience = 0;
        std::int32_t rank = 0;
        std::int32_t youriki = 0;
        data::youkon_t youkon{};
        bool has_record = false;
    };

    class plugin_t : public itemlike_plugin_t {
    public:
        plugin_t(system_t& system, bool sorted);

        int menu_width() const override { return -1; }
        wstring_t title() const override { return title_; }
        wstring_t subtitle() const override { return header_; }
        void populate(widget::menu::menu_t& widget, itemlike_menu_t& menu) override;

        system_t* system;
        bool sorted;
        std::vector<std::unique_ptr<data_t>> rows;

    private:
        void list_catalogue();
        void list_sorted();

        wstring_t title_;
        wstring_t header_;
    };

    record_menu_t(const std::shared_ptr<record_menu_t>& self, system_t& system,
                  const chain_t& ancestors);

    void build() override;
    void decide(menu2::CMenu2Item* item, const any::CAny& payload, const inputter::state_t& state,
                bool flag) override;
    void on_focus(menu2::CMenu2Item* item, pieces_t& pieces) override;

    std::shared_ptr<void> balloon_token;
    position_t position;
};

/// The valets' records, beside `menu`. False when it did not open.
bool open_record_menu(menu_node_t& menu, const inputter::state_t& state);

} // namespace pellmar::camp
