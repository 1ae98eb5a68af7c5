#pragma once

#include "battle/unit/object.h"
#include "data/item/item.h"

#include <limits>

namespace pellmar::battle {

/// The two floor objects that hurt whoever stands on them, and that the AI steers round.
namespace zone_id {
enum : std::int32_t { first = 1015, second = 1016 };
}

/// Where an exit leads, when that is not a floor by number.
namespace exit_target {
enum : std::int32_t {
    next = no_int_value + 1,
    skip = no_int_value + 2,
    exit = no_int_value + 3,
    second_exit = no_int_value + 5,
    retreat = no_int_value + 7,
    rescue = no_int_value + 8,
};
}

} // namespace pellmar::battle

namespace pellmar::battle::unit {

/// Something that lies on one cell of the floor. A row that `is_item` makes an `litem_t`, and one
/// that `is_trap_like` an `ltrap_t`.
class lower_t : public object_t {
public:
    explicit lower_t(const creation_t& creation) : object_t(creation, 1) {}

    lower_ptr shared_self() { return std::static_pointer_cast<lower_t>(shared_from_this()); }

    void store(binary_writer_t& writer) const override;
};

/// A trap, an exit, a fixture or a zone.
class ltrap_t final : public lower_t {
public:
    static constexpr std::int32_t unlimited = std::numeric_limits<std::int32_t>::max();

    explicit ltrap_t(const creation_t& creation, std::int32_t target = 0, bool hidden = false,
                     std::int32_t remain = unlimited);

    /// With what it has left, if it is limited.
    wstring_t log_name() const override;
    void store(binary_writer_t& writer) const override;

    std::int32_t target; ///< An `exit_target` or a number; 0 for none.
    bool hidden;         ///< It has not been discovered.
    std::int32_t remain; ///< Turns or uses.
};

class litem_t final : public lower_t {
public:
    litem_t(const creation_t& creation, const data::item_t& item) : lower_t(creation), item(item) {}

    wstring_t name() const override;
    wstring_t log_name() const override;
    wstring_t display_name() const override;
    void store(binary_writer_t& writer) const override;

    data::item_t item;
};

} // namespace pellmar::battle::unit
