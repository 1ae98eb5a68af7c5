#pragma once

#include "ui/widget/drawing.h"
#include "ui/widget/image_tables.h"

#include <memory>
#include <optional>
#include <string_view>

class D3DTexture;

namespace pellmar::widget {

/// A piece of a picture, ready to draw. One that could not be found is empty.
struct image_t {
    image_t() = default;
    explicit image_t(const imageinf_t* record);
    /// All of a texture. `pivot` leads from the position to its top left corner; none centres it.
    explicit image_t(std::shared_ptr<D3DTexture> picture, std::optional<D3DXVECTOR2> pivot = {});
    /// The same for a picture's name, such as "battle\ch010".
    explicit image_t(std::u16string_view name, std::optional<D3DXVECTOR2> pivot = {});

    /// `local`, scaled about the origin and moved.
    RECTF placed(D3DXVECTOR2 position, D3DXVECTOR2 scale) const;

    std::shared_ptr<D3DTexture> texture;
    RECTF local; ///< Relative to the position.
    RECTF uv;
};

class image_box_t : public node_t,
                    public writable_position_t<image_box_t>,
                    public writable_scale_t<image_box_t, D3DXVECTOR2>,
                    public writable_color_t<image_box_t>,
                    public writable_round_t<image_box_t> {
public:
    explicit image_box_t(std::int32_t image_id, D3DXVECTOR2 position = {}, double alpha = 1.0,
                         float scale = 1.0f);
    explicit image_box_t(image_t image, D3DXVECTOR2 position = {}, double alpha = 1.0,
                         float scale = 1.0f);

    void draw(const draw::context_t& context) override;

    /// What it covers, in the space that its position is given in.
    RECTF rect() const { return image.placed(position(), scale()); }

    image_t image;
};

/// An image uncovered as far as its value lies in its range, which is 0 to 1 at first.
class image_gauge_t : public node_t,
                      public writable_position_t<image_gauge_t>,
                      public writable_scale_t<image_gauge_t, D3DXVECTOR2>,
                      public writable_color_t<image_gauge_t>,
                      public writable_round_t<image_gauge_t>,
                      public writable_value_t<image_gauge_t>,
                      public writable_range_t<image_gauge_t>,
                      public writable_dir_t<image_gauge_t> {
public:
    image_gauge_t(std::int32_t image_id, directional_t direction, D3DXVECTOR2 position = {},
                  float scale = 1.0f, double alpha = 1.0);

    void draw(const draw::context_t& context) override;

    /// What it covers when full.
    RECTF rect() const { return image.placed(position(), scale()); }

    image_t image;
};

} // namespace pellmar::widget
