#pragma once

#include "ui/widget/images.h"

#include <memory>
#include <optional>
#include <vector>

namespace pellmar::widget {

/// A number in the glyphs of a set of "btChCode". It shows nothing until something is set.
/// `align::baseline` puts the glyphs' own positions on the widget's.
class image_text_t : public node_t,
                     public writable_position_t<image_text_t>,
                     public writable_scale_t<image_text_t, float>,
                     public writable_align_t<image_text_t>,
                     public writable_color_t<image_text_t>,
                     public writable_round_t<image_text_t> {
public:
    static constexpr std::int32_t no_glyph = -1;

    struct item_t {
        float adjust; ///< Kerning before the glyph.
        const charcodeinf_t::entry_t* entry;
        std::unique_ptr<image_box_t> box;
    };

    explicit image_text_t(std::int32_t glyph_set_id, D3DXVECTOR2 position = {}, float scale = 1.0f,
                          double alpha = 1.0);

    /// It is shown as unsigned.
    image_text_t& set_number(std::int32_t number);
    /// A glyph before, or after, the digits.
    image_text_t& set_lead(std::int32_t code);
    image_text_t& set_trail(std::int32_t code);

    void prepare(const draw::context_t& context) override;
    void draw(const draw::context_t& context) override;

    /// The glyphs as of the last `prepare`.
    const std::vector<item_t>& items() const { return items_; }

private:
    struct content_t {
        std::int32_t number = -1;
        std::int32_t lead = no_glyph;
        std::int32_t trail = no_glyph;

        bool operator==(const content_t&) const = default;
    };

    image_text_t& set_content(std::int32_t content_t::*field, std::int32_t value);
    std::vector<std::int32_t> codes() const;
    void build_row();
    void append_glyph(std::int32_t previous, std::int32_t code);
    D3DXVECTOR2 row_start() const;
    void place_row();

    std::shared_ptr<const glyph_set_t> glyphs_;
    std::optional<content_t> content_;
    std::vector<item_t> items_;
    float pen_ = 0.0f; ///< The width of the row, and its extent about the glyphs' positions.
    float top_ = 0.0f;
    float bottom_ = 0.0f;
    seen_t seen_content_;
    seen_t seen_placement_;
    seen_t seen_colour_;
};

} // namespace pellmar::widget
