#pragma once

#include "camp/itemlike.h"
#include "data/text/text_tables.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pellmar::camp {

class balloon_viewer_t;
class dynamic_youkon_viewer_t;

/// The lists of the party's valets, one row a valet in the order of the unit table.
struct valetslike_menu_t {
    /// A valet's row; what it describes stays known weakly while the balloon shows it.
    class data_t : public itemlike_data_t {
    public:
        data_t(system_t* system, const itemlike_menu_t* parent, std::int32_t valet_id,
               std::int32_t info_kind);

        void describe(pieces_t& pieces, std::int32_t mode) const override;
        void on_focus(pieces_t& pieces) const override;
        /// The panels beside the list; `viewer` is the balloon to describe the valet in.
        virtual void describe_parts(pieces_t& parts, balloon_viewer_t* viewer) const = 0;

        mutable std::vector<std::weak_ptr<void>> shown_parts;
        std::weak_ptr<node_t> parent;
        std::int32_t key_id;
        std::int32_t valet_id;
        std::int32_t info_kind; ///< 1 build-up, 2 youkon, 3 youriki.
    };

    /// Fills the list with the valets that are no guests.
    class plugin_t : public itemlike_plugin_t {
    public:
        explicit plugin_t(system_t& system) : system(&system) {}

        void on_attach(position_t& position) override;
        text_id caption_text_id() const override { return 133; }
        void populate(widget::menu::menu_t& widget, itemlike_menu_t& menu) override;
        virtual std::unique_ptr<itemlike_data_t> make_row(itemlike_menu_t& menu,
                                                          std::int32_t valet_id) = 0;

        system_t* system;
    };
};

struct base_valets_menu_t {
    /// A row keyed and labelled by its valet.
    class data_t : public valetslike_menu_t::data_t {
    public:
        using valetslike_menu_t::data_t::data_t;

        row_key_t key() const override { return {valet_id, 0}; }
        wstring_t label() const override;
        bool is_enabled() const override { return true; }
    };
    class plugin_t : public valetslike_menu_t::plugin_t {
    public:
        using valetslike_menu_t::plugin_t::plugin_t;
    };
};

/// A valet row of kind `Kind` (the line of the sheet that it underlines); a copy shows none of
/// the panels that the original shows.
template <class Row, std::int32_t Kind>
class valet_row_t : public base_valets_menu_t::data_t {
public:
    valet_row_t(system_t* system, const itemlike_menu_t* parent, std::int32_t valet_id)
        : base_valets_menu_t::data_t(system, parent, valet_id, Kind)
    {
    }

    std::unique_ptr<itemlike_data_t> clone() const override
    {
        auto copy = std::make_unique<Row>(static_cast<const Row&>(*this));
        copy->shown_parts.clear();
        return copy;
    }
};

/// The valet list whose rows are `Row`s, under the menu texts `Title` and `Subtitle`.
template <class Row, text_id Title, text_id Subtitle>
class valet_plugin_t : public base_valets_menu_t::plugin_t {
public:
    using base_valets_menu_t::plugin_t::plugin_t;

    wstring_t title() const override { return bt_menu_text(Title); }
    wstring_t subtitle() const override { return bt_menu_text(Subtitle); }
    std::unique_ptr<itemlike_data_t> make_row(itemlike_menu_t& menu,
                                              std::int32_t valet_id) override
    {
        return std::make_unique<Row>(system, &menu, valet_id);
    }
};

/// The valets with their youkon; a row opens the youkon commands.
struct youkon_menu_t {
    class data_t : public valet_row_t<data_t, 2> {
    public:
        using valet_row_t::valet_row_t;

        wstring_t right_text() const override;
        result_id decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                         const inputter::state_t& state, bool flag) const override;
        void describe_parts(pieces_t& parts, balloon_viewer_t* viewer) const override;
    };

    class plugin_t : public valet_plugin_t<data_t, 56, 150> {
    public:
        explicit plugin_t(system_t& system);

        /// Selects the party's pool in the youkon counter while the list is open.
        std::shared_ptr<void> pending_youkon;
    };
};

/// The valet's sheet with `info_kind`'s line underlined, kept in `parts`.
void add_valet_sheet(system_t& system, itemlike_data_t::pieces_t& parts, std::int32_t valet_id,
                     std::int32_t info_kind);

} // namespace pellmar::camp
