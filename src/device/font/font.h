#pragma once

#include "corex/language/font_desc.h"
#include "device/font/user_icon.h"
#include "platform/basic_types.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

/// Draws and measures text, a grapheme cluster at a time. Every caller has a font of its own, with
/// its own colour, scale and flags; fonts with equal descriptions share their glyphs.
///
/// Texts may hold markup: "[ff8080]" sets the colour and "[]" puts it back, "{1f}" is an icon, and
/// "<90:0,50>" turns and moves the glyphs up to "<>". An opener written twice stands for itself.
///
/// Main thread only.
class D3DFont {
public:
    using SDesc = FontDesc;
    struct SSharedObject;

    // Flags of a description and of `drawFlags`.
    static constexpr std::uint32_t kIgnoreColorTags = 0x100;
    static constexpr std::uint32_t kHideIcons = 0x200; ///< They still take their room.
    static constexpr std::uint32_t kIconsAtEveryOffset = 0x400;
    static constexpr std::uint32_t kGreyIcons = 0x800; ///< As light as the text, not white.
    static constexpr std::uint32_t kMeasureIcons = 0x10000;
    static constexpr std::uint32_t kTransformTags = 0x2000000;
    static constexpr std::uint32_t kNoMarkup = 0x4000000;

    /// Makes a font; `out` is null after a failure. A `textureSize` of 0 suits the glyph cache to
    /// the font's height.
    static HRESULT Acquire(std::shared_ptr<D3DFont>& out, SDesc desc,
                           std::uint32_t textureSize = 0);

    /// Forgets the shared glyphs and the icon sheets, when the device goes.
    static void ReleaseAll();

    /// `text` without its tags, cut to what a buffer of `capacity` units holds beside a terminator.
    static std::u16string FitText(std::size_t capacity, std::u16string_view text,
                                  std::uint32_t drawFlags);

    D3DFont(std::shared_ptr<SSharedObject> shared, std::uint32_t drawFlags);

    /// Draws with the device's present blend states, the first line's top left corner at (x, y).
    HRESULT Draw(int x, int y, std::u16string_view text);
    /// Draws every glyph once at each offset, as outlines and shadows need.
    HRESULT Draw(int x, int y, std::span<const D3DXVECTOR2> offsets, std::u16string_view text);

    /// The unscaled extent. Each line that holds anything counts as `height()` pixels high.
    SIZE Measure(std::u16string_view text, int* lineCount = nullptr) const;
    SIZE Measure(std::u16string_view text, std::uint32_t flags, int* lineCount = nullptr) const;
    /// The same for text in the language's code page.
    SIZE MeasureA(std::string_view text) const;

    /// The description after scaling, with only its creation flags.
    const SDesc& desc() const;
    /// The em size in pixels.
    int height() const;
    /// The height of a glyph's cell, which has room for accents and tails.
    int lineHeight() const;
    /// The advance of a full-width character or an icon.
    int emWidth() const;
    /// The sheet that this font's icon codes draw from.
    const D3DFont_UserIcon& icons() const { return userIcon ? *userIcon : global_user_icon(); }

    std::shared_ptr<SSharedObject> shared;
    std::uint32_t drawFlags = 0;
    D3DCOLOR color = 0xFFFFFFFF;
    /// When not 0, the next draw starts in this colour. Copy `lastColor` here to let a colour tag
    /// reach from one draw into the next.
    D3DCOLOR carriedColor = 0;
    D3DCOLOR lastColor = 0xFFFFFFFF; ///< The colour in effect at the end of the last draw.
    std::shared_ptr<D3DFont_UserIcon> userIcon;
    float scaleX = 1;
    float scaleY = 1;
};
