#include "core/round_shadow.h"
#include "corex/files/file_names.h"
#include "device/graphics/file_texture.h"
#include "platform/mesh/bounds.h"
#include "puppet/locater.h"
#include "puppet/pieces.h"

#include <cmath>

namespace pellmar::puppet {
namespace {

/// Shadows lie this high above the ground, so that the ground does not cut through them.
constexpr float ground_clearance = 0.2f;
/// A shadow fainter than this is not drawn.
constexpr std::uint32_t faintest_alpha = 8;

/// All puppet shadows are one batch, for as long as any of them lives.
std::shared_ptr<core::ROUND_SHADOW::shadow_t> shared_batch(render::container_t& ground_nodes)
{
    static std::weak_ptr<core::ROUND_SHADOW::shadow_t> live;
    if (auto batch = live.lock())
        return batch;
    auto batch = std::make_shared<core::ROUND_SHADOW::shadow_t>(
        graphic::make_file_texture(CreateFileName(file_row::picture, u"battle\\shadow")));
    live = batch;
    ground_nodes.push(batch);
    return batch;
}

} // namespace

implement_t::shadow_t::shadow_t(render::container_t& ground_nodes, const D3DXVECTOR3& offset,
                                std::vector<std::unique_ptr<locater_t>> anchors, float density,
                                float size)
    : offset(offset), density(density), size(size), batch_(shared_batch(ground_nodes)),
      anchors_(std::move(anchors)), has_offset_(offset.x != 0 || offset.y != 0 || offset.z != 0)
{
    square_ = graphic::shadow_quad();
}

implement_t::shadow_t::~shadow_t() = default;

void implement_t::shadow_t::set_alpha(int alpha)
{
    alpha_ = alpha;
    // In single precision, as the factor is; held far below the integer's limit, so that a huge
    // darkness cannot overflow the conversion.
    const float scaled = std::max(0.0f, std::trunc(static_cast<float>(alpha) * alpha_factor_));
    const int strength = static_cast<int>(std::min(scaled, 1e6f));
    copies_ = strength / 255 + 1;
    const D3DCOLOR colour = (static_cast<D3DCOLOR>(strength / copies_) << 24) | 0xFFFFFF;
    if (colour == colour_)
        return;
    colour_ = colour;
    for (vertex_t& corner : square_)
        corner.colour = colour;
}

void implement_t::shadow_t::update(const D3DXVECTOR3& given, float scale)
{
    D3DXVECTOR3 point = given;
    if (!anchors_.empty()) {
        std::vector<D3DXVECTOR3> points;
        for (const auto& anchor : anchors_)
            points.push_back(anchor->position());
        if (points.size() == 1) {
            point = points[0];
        } else if (points.size() == 2) {
            point = {(points[0].x + points[1].x) / 2, points[0].y, (points[0].z + points[1].z) / 2};
        } else {
            point = D3DXComputeBoundingSphere(points).centre;
        }
        point.y = std::max(given.y, 1.0f);
    }
    if (has_offset_) {
        point.x += offset.x;
        point.z += offset.z;
    }
    const bool moved = !(point == last_point_);
    last_point_ = point;
    if (scale != last_scale_) {
        last_scale_ = scale;
        alpha_factor_ = std::min(1.5f, std::cbrt(scale * size)) * density / 100;
        set_alpha(alpha_);
        rebuild(point, scale);
    } else if (moved) {
        rebuild(point, scale);
    }
    if ((colour_ >> 24) > faintest_alpha && batch_->revision() != revision_) {
        revision_ = batch_->revision();
        batch_->append(square_, copies_);
    }
}

void implement_t::shadow_t::rebuild(const D3DXVECTOR3& point, float scale)
{
    const float side = scale * size;
    const D3DXMATRIX place = D3DXMatrixScaling(side, 0, side) *
                             D3DXMatrixTranslation(point.x, ground_clearance, point.z);
    const auto& unit = graphic::shadow_quad();
    for (std::size_t i = 0; i < square_.size(); ++i) {
        square_[i].position = D3DXVec3TransformCoord(unit[i].position, place);
        if (has_offset_)
            square_[i].position.y += offset.y;
    }
}

} // namespace pellmar::puppet
