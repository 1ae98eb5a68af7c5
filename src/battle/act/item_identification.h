#pragma once

#include "battle/act/suborder.h"
#include "corex/basic_string.h"

#include <cstdint>
#include <functional>

// Making a kind of item known all over the field at once: on the floor and in the hands of
// enemies. It changes what the items are, and so works without any actor.

namespace pellmar::data {
struct item_t;
}

namespace pellmar::battle::act {

/// The line under a floor object's actor becomes `text`.
class footer_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    serial_t unit = 0;
    wstring_t text;
};

/// Asked of each item that is not yet known, by its id.
using item_filter_t = std::function<bool(std::int32_t item_id)>;
/// Told of each floor item that `identify_items` made known.
using identified_visitor_t = std::function<void(const litem_t&, const data::item_t&)>;

/// Whether the record can still be made known: it is no item, it awaits appraisal, or its kind
/// is not known at sight.
bool can_be_identified(const data::item_t& item);

/// Makes known every item on the floor and on enemies that `accept` chooses, and tells `visit`
/// of those on the floor.
void identify_items(system_t& system, const item_filter_t& accept,
                    const identified_visitor_t& visit);
/// The item footer of a use: the same, where each floor item made known shows its new name
/// under its actor in `action`.
void identify_items_footer(system_t& system, action_t& action, const item_filter_t& accept);

} // namespace pellmar::battle::act
