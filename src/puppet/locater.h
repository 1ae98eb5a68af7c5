#pragma once

#include "platform/math/matrix.h"
#include "platform/math/quaternion.h"

#include <memory>

struct D3DObjectFrame;

namespace pellmar::puppet {

/// Follows one named point of a puppet, such as a hand. It may be kept for any time: once the
/// puppet is gone it lies at the origin.
class locater_t {
public:
    virtual ~locater_t() = default;

    virtual D3DXMATRIX matrix() const = 0;
    virtual std::unique_ptr<locater_t> clone() const = 0;

    D3DXVECTOR3 position() const;
    /// Where the point's -z axis leads.
    D3DXVECTOR3 direction() const;

    /// False, and parts that change nothing, for a matrix that cannot be split.
    bool decompose(D3DXVECTOR3& scale, D3DXQUATERNION& rotation, D3DXVECTOR3& translation) const;
    D3DXVECTOR3 scale() const;
    D3DXQUATERNION rotation() const;
    D3DXVECTOR3 translation() const;
};

/// A locater of a model's frame, which lives for as long as `owner` does. Null for no frame.
std::unique_ptr<locater_t> make_model_locater(std::weak_ptr<const void> owner,
                                              const D3DObjectFrame* frame);

} // namespace pellmar::puppet
