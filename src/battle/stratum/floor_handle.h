#pragma once

#include "battle/stratum/floor_model.h"
#include "platform/basic_types.h"

#include <functional>
#include <memory>

namespace pellmar::stratum {

enum class floor_mode : std::int32_t {
    random = 0,
    plain = 1,        ///< One room, of the size that the room row gives.
    plain_random = 2, ///< One room, of a size drawn within the configured bounds.
};

/// A battle's hold on its floor: empty at first, and built at most once.
class floor_handle_t {
public:
    /// The containers are those of the battle's frame core, for the floor's overlays.
    floor_handle_t(draw::container_t& draw_nodes, advancer::container_t& advance_nodes)
        : draw_nodes_(draw_nodes), advance_nodes_(advance_nodes)
    {
    }

    /// Builds the floor of a seed and a row of "btRoom". `plain_size` gets the inner size of a
    /// plain floor, and zeros for a random one. False as for `create_model`.
    bool build_floor(const xorshift128_t& seed, floor_mode mode, std::uint32_t room_id,
                     SIZE& plain_size);
    bool build_plain_floor(SIZE inner_size);

    /// False when there is a model already, or when `make_map` throws.
    bool create_model(const std::function<ROGUE::CRogueMap()>& make_map);

    explicit operator bool() const { return model_ != nullptr; }
    implement_t* get() const { return model_.get(); }
    implement_t& operator*() const { return *model_; }
    implement_t* operator->() const { return model_.get(); }

private:
    draw::container_t& draw_nodes_;
    advancer::container_t& advance_nodes_;
    std::unique_ptr<implement_t> model_;
};

} // namespace pellmar::stratum
