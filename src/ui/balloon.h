#pragma once

#include "device/graphics/guards.h"
#include "platform/basic_types.h"
#include "platform/math/color.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class D3DFont;
class D3DTexture;
struct FontDesc;

namespace balloon_flag {
inline constexpr std::uint32_t drawn = 0x1;  ///< In this frame.
inline constexpr std::uint32_t hidden = 0x4; ///< `DrawBalloons` passes it over; `Draw` does not.
inline constexpr std::uint32_t no_frame = 0x100;
inline constexpr std::uint32_t unconfined = 0x10000; ///< It may leave the 16:9 area.
inline constexpr std::uint32_t tail_on_top = 0x1000000;
inline constexpr std::uint32_t tail_at_bottom = 0x2000000;
inline constexpr std::uint32_t centred = 0x4000000;      ///< On the anchor, not above or below it.
inline constexpr std::uint32_t keep_slashes = 0x8000000; ///< Without this, "/" breaks the line.
} // namespace balloon_flag

enum class BalloonPhase {
    created,     ///< Answering true refuses the balloon.
    before_draw, ///< Answering true skips the balloon's own drawing.
    after_draw,  ///< Comes with the origin of the contents.
    destroyed,
};

/// A speech balloon in screen pixels that points at an anchor. While it lives it is drawn once a
/// frame: by its owner, or else by `DrawBalloons`.
class CBalloon {
public:
    using Callback = std::function<bool(CBalloon&, BalloonPhase, POINT origin)>;

    /// Use `CreateBalloon` or `CreateCustomBalloon`.
    CBalloon(std::shared_ptr<D3DTexture> frameTexture, POINT anchor, std::uint32_t flags);
    CBalloon(const CBalloon&) = delete;
    CBalloon& operator=(const CBalloon&) = delete;
    ~CBalloon();

    void Draw();
    /// One line in the balloon's font, with a shadow unless it is black.
    void DrawText(int x, int y, std::u16string_view text, D3DCOLOR color);

    /// Moves `rect`, which must lie at the origin, to its place by the anchor.
    void Place();
    /// Sizes the balloon for contents that its owner draws, and places it.
    void FitContent(int width, int height);

    /// One of the four by four cells of `frameTexture`: the thickness of the frame.
    SIZE CellSize() const;

    std::shared_ptr<D3DTexture> frameTexture;
    std::shared_ptr<D3DTexture> image; ///< An optional picture in the lower left.
    std::shared_ptr<D3DFont> font;     ///< Null in a custom balloon.
    double contentGate = 0.0;          ///< While negative, only the frame is drawn.
    bool hideTail = false;
    std::uint32_t flags;
    int anchorX;
    int anchorY;
    RECT rect;
    int lineHeight = 1;
    std::optional<std::u16string> title; ///< Even an empty one takes a line.
    std::u16string body;
    D3DCOLOR frameColor = 0xFFFFFFFF;
    Callback callback; ///< It must not destroy the balloon that calls it.

private:
    bool Notify(BalloonPhase phase, POINT origin = {});
    void DrawFrame() const;
    void DrawTail() const;
    void DrawContents();
    POINT ContentOrigin() const;
};

using BalloonPtr = std::unique_ptr<CBalloon>;

/// The states a balloon's text is drawn in, without depth and without fully clear pixels. A help
/// balloon draws all of itself in them.
class BalloonTextStates {
public:
    BalloonTextStates();

private:
    render_state_guard states_[5];
};

/// A balloon sized for its text; `desc` null takes the menu font in bold. Null when the picture or
/// the font cannot be had.
BalloonPtr CreateBalloon(int anchorX, int anchorY, std::u16string_view text,
                         const FontDesc* desc = nullptr, std::uint32_t flags = 0);

/// A balloon whose contents the callback draws. Null without the picture, or when refused.
BalloonPtr CreateCustomBalloon(int anchorX, int anchorY, int contentWidth, int contentHeight,
                               CBalloon::Callback callback = {}, std::uint32_t flags = 0);

/// `text` with every kind of line break made "\n".
std::u16string FormatBalloonText(std::u16string_view text, std::uint32_t flags);

/// Calls `visit` for every live balloon, oldest first.
void ForEachBalloon(const std::function<void(CBalloon&)>& visit);

/// Draws the balloons that are neither hidden nor drawn yet in this frame.
void DrawBalloons();
