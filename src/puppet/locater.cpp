#include "puppet/locater.h"

#include "device/model/frame.h"

namespace pellmar::puppet {
namespace {

class model_locater_t final : public locater_t {
public:
    model_locater_t(std::weak_ptr<const void> owner, const D3DObjectFrame* frame)
        : owner_(std::move(owner)), frame_(frame)
    {
    }

    D3DXMATRIX matrix() const override
    {
        if (owner_.expired())
            return D3DXMatrixIdentity();
        return frame_->combined;
    }

    std::unique_ptr<locater_t> clone() const override
    {
        return std::make_unique<model_locater_t>(owner_, frame_);
    }

private:
    std::weak_ptr<const void> owner_;
    const D3DObjectFrame* frame_;
};

} // namespace

D3DXVECTOR3 locater_t::position() const
{
    return D3DXVec3TransformCoord({0, 0, 0}, matrix());
}

D3DXVECTOR3 locater_t::direction() const
{
    return D3DXVec3TransformNormal({0, 0, -1}, matrix());
}

bool locater_t::decompose(D3DXVECTOR3& scale, D3DXQUATERNION& rotation,
                          D3DXVECTOR3& translation) const
{
    if (D3DXMatrixDecompose(scale, rotation, translation, matrix()))
        return true;
    scale = {1, 1, 1};
    rotation = {0, 0, 0, 1};
    translation = {0, 0, 0};
    return false;
}

D3DXVECTOR3 locater_t::scale() const
{
    D3DXVECTOR3 scale, translation;
    D3DXQUATERNION rotation;
    decompose(scale, rotation, translation);
    return scale;
}

D3DXQUATERNION locater_t::rotation() const
{
    D3DXVECTOR3 scale, translation;
    D3DXQUATERNION rotation;
    decompose(scale, rotation, translation);
    return rotation;
}

D3DXVECTOR3 locater_t::translation() const
{
    D3DXVECTOR3 scale, translation;
    D3DXQUATERNION rotation;
    decompose(scale, rotation, translation);
    return translation;
}

std::unique_ptr<locater_t> make_model_locater(std::weak_ptr<const void> owner,
                                              const D3DObjectFrame* frame)
{
    if (!frame)
        return nullptr;
    return std::make_unique<model_locater_t>(std::move(owner), frame);
}

} // namespace pellmar::puppet
