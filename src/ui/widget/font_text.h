#pragma once

#include "corex/basic_string.h"
#include "corex/format.h"
#include "device/font/font.h"
#include "ui/widget/drawing.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace pellmar::widget {

namespace text_effect {
inline constexpr int none = 0;
inline constexpr int shadow = 1;
inline constexpr int thin_outline = 2;
inline constexpr int thick_outline = 3;
} // namespace text_effect

/// Draws a text over its shadow or outline, and leaves the font as it was.
void draw_effect_text(D3DFont& font, int x, int y, D3DCOLOR color, int effect,
                      D3DCOLOR effect_color, std::uint32_t flags, std::u16string_view text);

/// A line of text. It is not stretched by its context, but takes a font of the size it comes to.
class font_text_t : public node_t,
                    public writable_position_t<font_text_t>,
                    public writable_align_t<font_text_t>,
                    public writable_color_t<font_text_t> {
public:
    static constexpr std::uint32_t default_flags =
        D3DFont::kMeasureIcons | D3DFont::kGreyIcons | D3DFont::kIconsAtEveryOffset;

    explicit font_text_t(std::uint32_t size, D3DXVECTOR2 position = {}, D3DCOLOR color = 0xFFFFFFFF,
                         double alpha = 1.0);

    const wstring_t& text() const { return text_; }
    font_text_t& set_text(const wstring_t& text);

    template <class... Args>
    font_text_t& set_text_format(std::u16string_view format, const Args&... args)
    {
        return set_text(vformat_text(format, make_format_list(args...), longest_formatted_text));
    }

    const std::shared_ptr<D3DFont_UserIcon>& icons() const { return icons_; }
    /// The sheet of its icon codes, such as one from `make_user_icon`.
    font_text_t& set_icons(const std::shared_ptr<D3DFont_UserIcon>& icons);

    std::uint32_t flags() const { return flags_; }
    /// The font's drawing flags.
    font_text_t& set_flags(std::uint32_t flags);

    void prepare(const draw::context_t& context) override;
    void draw(const draw::context_t& context) override;

    /// As of the last `prepare`: the font, which may be null, and the way from the position to
    /// the text's top left corner in screen pixels.
    const std::shared_ptr<D3DFont>& font() const { return font_; }
    D3DXVECTOR2 offset() const { return offset_; }

    std::uint32_t size; ///< The font's height, before the context's scale.
    /// 1 to 7. This and `alternate` choose the face, when a font is next needed.
    int kind = 6;
    bool alternate = false;
    int effect = text_effect::none;
    D3DCOLOR effect_color = 0xFF000000;

private:
    static constexpr std::size_t longest_formatted_text = 4095;

    void choose_font(const draw::context_t& context);
    void lay_out();

    wstring_t text_;
    std::uint32_t flags_ = default_flags;
    std::shared_ptr<D3DFont_UserIcon> icons_;
    D3DXMATRIX transform_; ///< What `height_scale_` was found for.
    float height_scale_ = 1.0f;
    std::shared_ptr<D3DFont> font_;
    int font_height_ = 0; ///< What `font_` was asked for with.
    D3DXVECTOR2 offset_;
    seen_t seen_placement_;
    seen_t seen_content_;
};

/// The width in unscaled pixels that `text` takes in the font of `size` and `kind` that a
/// `font_text_t` would take; 0 when there is no font to measure with.
float font_text_width(std::u16string_view text, std::uint32_t size, int kind = 6);

} // namespace pellmar::widget
