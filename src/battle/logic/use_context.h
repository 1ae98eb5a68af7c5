#pragma once

#include "battle/fwd.h"

#include <functional>
#include <optional>

namespace pellmar::data {
struct item_t;
}

namespace pellmar::battle::logic {

/// One use of a skill or an item, as its caller asks for it. Begin with one of the makers.
struct use_context_t {
    static use_context_t for_skill(const info::skillinf_t& row,
                                   std::weak_ptr<unit_t> preferred_target = {});
    /// The entry of the bag at `index`.
    static use_context_t for_bag_item(std::size_t index, const info::skillinf_t& row,
                                      std::int32_t argument = 0);
    static use_context_t for_floor_item(const std::shared_ptr<litem_t>& item,
                                        const info::skillinf_t& row, std::int32_t argument = 0);
    /// An item that flies by the skill `throw_row`, and does what `item_row` says where it hits.
    static use_context_t for_thrown_item(const std::shared_ptr<litem_t>& item,
                                         const info::skillinf_t& throw_row,
                                         const info::skillinf_t* item_row,
                                         std::shared_ptr<const void> throw_parameters);
    /// A floor object's own skill. Without `hits` it only goes through the motions.
    static use_context_t for_trigger(serial_t trigger, const info::unitinf_t& trigger_row,
                                     const info::skillinf_t& row, bool hits);

    /// The row whose effects are carried out.
    const info::skillinf_t* main_row() const { return second_row ? second_row : first_row; }
    /// The row that the use is shown as.
    const info::skillinf_t* effective_row() const { return third_row ? third_row : main_row(); }
    /// The first row, if the use is that of an item.
    const info::skillinf_t* head_row() const;

    const info::skillinf_t* first_row = nullptr; ///< It decides the aim.
    const info::skillinf_t* second_row = nullptr;
    const info::skillinf_t* third_row = nullptr;

    std::int32_t item_id = 0;                  ///< Of the item that is used; 0 for a skill.
    std::optional<std::size_t> item_index;     ///< Where it is in the bag.
    std::weak_ptr<litem_t> floor_item;         ///< Or where it lies.
    std::shared_ptr<data::item_t> thrown_item; ///< A copy of it. Nobody reacts to such a use.
    /// Kept until the flight of the item has been shown.
    std::shared_ptr<const void> throw_parameters;
    std::int32_t throw_origin = 0;
    bool thrown = false; ///< It is announced as an answer, unless it has a text of its own.

    serial_t trigger_id = 0; ///< The floor object whose skill it is.
    /// The row on whose behalf the skill is used; the unit that stands as its user takes no part.
    const info::unitinf_t* scripted = nullptr;
    bool scripted_hits = true; ///< Such a use does affect its targets.

    bool reaction = false;          ///< It is itself a reaction, and draws no counterattack.
    std::int32_t source_id = 0;     ///< The partner, item or object in whose name it is used.
    std::int32_t argument = 0;      ///< What a menu chose: the companion to summon.
    std::int32_t text_override = 0; ///< What announces it: 0 the usual text, -1 none.
    std::weak_ptr<unit_t> preferred_target;

    /// May add to the presentation of the use, when that is otherwise complete.
    std::function<void(act::action_t&)> order_hook;
};

} // namespace pellmar::battle::logic
