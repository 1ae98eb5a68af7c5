#include "ui/widget/images.h"

#include "corex/files/file_names.h"
#include "device/graphics/application.h"
#include "device/graphics/file_texture.h"
#include "device/graphics/guards.h"
#include "device/graphics/texture.h"

#include <cmath>

namespace pellmar::widget {
namespace {

constexpr std::uint32_t image_mip_levels = 2;

std::shared_ptr<D3DTexture> load_picture(std::u16string_view path)
{
    return graphic::file_texture_t(path, image_mip_levels).get();
}

/// Draws the part `uv` of a widget's image over `rect`.
template <class Widget>
void draw_image(const draw::context_t& context, const Widget& widget, const RECTF& rect,
                const RECTF& uv)
{
    const D3DCOLOR color = apply_alpha(context, widget.color(), widget.alpha());
    if (alpha_of(color) == 0)
        return;
    std::optional<graphic::sampler_filter_guard> smoothing;
    if (widget.scale() != D3DXVECTOR2(1.0f, 1.0f))
        smoothing.emplace(D3DTEXF_LINEAR);

    const auto corners = corners_of(rect);
    const auto uvs = corners_of(uv);
    std::array<graphic::screen_vertex_t, 4> vertices;
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {make_vertex(context, corners[i], color, widget.round()), uvs[i].x, uvs[i].y};

    const graphic::fvf_guard fvf(graphic::screen_vertex_t::fvf);
    const graphic::texture_bind_guard texture(widget.image.texture.get());
    D3DApp::Device().DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, vertices.data(), sizeof vertices[0]);
}

} // namespace

image_t::image_t(const imageinf_t* record)
{
    if (!record)
        return;
    RECTF source{record->left, record->top, record->right, record->bottom};
    texture = load_picture(record->path());
    // The record's rectangle is in the texture's own pixels: open edges end where the picture
    // does, and the coordinates are those pixels over the texture's size.
    if (texture && texture->textureWidth != 0 && texture->textureHeight != 0) {
        if (std::isnan(source.right))
            source.right = static_cast<float>(texture->usedWidth);
        if (std::isnan(source.bottom))
            source.bottom = static_cast<float>(texture->usedHeight);
        const auto width = static_cast<float>(texture->textureWidth);
        const auto height = static_cast<float>(texture->textureHeight);
        uv = {source.left / width, source.top / height, source.right / width,
              source.bottom / height};
    }
    const auto [x, y] = record->pivot();
    local = {x, y, x + source.right - source.left, y + source.bottom - source.top};
}

image_t::image_t(std::shared_ptr<D3DTexture> picture, std::optional<D3DXVECTOR2> pivot)
    : texture(std::move(picture))
{
    if (!texture)
        return;
    const D3DXVECTOR2 size(texture->sourceWidth, texture->sourceHeight);
    const auto [x, y] = pivot.value_or(size * -0.5f);
    local = {x, y, x + size.x, y + size.y};
    uv = texture->ToTexCoords({0.0f, 0.0f, size.x, size.y});
}

image_t::image_t(std::u16string_view name, std::optional<D3DXVECTOR2> pivot)
    : image_t(load_picture(resolve_file_name(file_row::picture, name)), pivot)
{
}

RECTF image_t::placed(D3DXVECTOR2 position, D3DXVECTOR2 scale) const
{
    return {local.left * scale.x + position.x, local.top * scale.y + position.y,
            local.right * scale.x + position.x, local.bottom * scale.y + position.y};
}

image_box_t::image_box_t(std::int32_t image_id, D3DXVECTOR2 position, double alpha, float scale)
    : image_box_t(image_t(find_imageinf(image_id)), position, alpha, scale)
{
}

image_box_t::image_box_t(image_t image, D3DXVECTOR2 position, double alpha, float scale)
    : image(std::move(image))
{
    position_ = position;
    scale_ = {scale, scale};
    alpha_ = alpha;
    round_ = true;
}

void image_box_t::draw(const draw::context_t& context)
{
    draw_image(context, *this, rect(), image.uv);
}

image_gauge_t::image_gauge_t(std::int32_t image_id, directional_t direction, D3DXVECTOR2 position,
                             float scale, double alpha)
    : image(find_imageinf(image_id))
{
    dir_ = direction;
    position_ = position;
    scale_ = {scale, scale};
    alpha_ = alpha;
    round_ = true;
}

void image_gauge_t::draw(const draw::context_t& context)
{
    draw_image(context, *this, cut_gauge(rect(), dir(), value(), range()),
               cut_gauge(image.uv, dir(), value(), range()));
}

} // namespace pellmar::widget
