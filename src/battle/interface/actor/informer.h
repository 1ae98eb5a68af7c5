#pragma once

#include "battle/interface/types.h"

#include <map>

namespace pellmar::Interface {

struct actorinf_t;

/// Where a unit is shown, and how large. Lengths are in world units.
class action_informer_t {
public:
    virtual ~action_informer_t() = default;

    virtual const actorinf_t* info() const = 0;
    /// The middle of the unit's square, where its body stands.
    virtual const D3DXVECTOR3& center() const = 0;
    /// Its north-western cell.
    virtual const D3DXVECTOR3& position() const = 0;
    virtual D3DXVECTOR2 body_scale() const = 0;
    virtual float radius() const = 0;
    virtual float height() const = 0;
    /// The size that the unit came onto the floor with.
    virtual float base_scale() const = 0;
    virtual float body_factor() const = 0;
};

/// The last answers of an actor that is gone.
class residuum_t final : public action_informer_t {
public:
    explicit residuum_t(const action_informer_t& actor);

    const actorinf_t* info() const override { return info_; }
    const D3DXVECTOR3& center() const override { return center_; }
    const D3DXVECTOR3& position() const override { return position_; }
    D3DXVECTOR2 body_scale() const override { return body_scale_; }
    float radius() const override { return radius_; }
    float height() const override { return height_; }
    float base_scale() const override { return base_scale_; }
    float body_factor() const override { return body_factor_; }

    std::int32_t age = 0; ///< In turns.

private:
    const actorinf_t* info_;
    D3DXVECTOR3 center_;
    D3DXVECTOR3 position_;
    D3DXVECTOR2 body_scale_;
    float radius_;
    float height_;
    float base_scale_;
    float body_factor_;
};

using residuum_map_t = std::map<UNIT_ID, residuum_t>;

} // namespace pellmar::Interface
