#pragma once

#include "adv/sprite/sprite_data.h"
#include "platform/gfx/rect_f.h"
#include "platform/math/color.h"

#include <functional>
#include <limits>

class ISprite;

/// The bits of a sprite's `flags`.
namespace SpriteFlags {
enum : std::uint32_t {
    kShown = 0x1, ///< A CSprite with this is drawn over the frame unless its owner has drawn it.
    kMirrorX = 0x2,
    kMirrorY = 0x4,
    kPlaying = 0x8,
    kLoop = 0x10,
    kFlat = 0x400,        ///< In the world it has one depth all over, rather than standing upright.
    kLit = 0x800,         ///< In the world it is lit by the scene's lights.
    kNearestMip = 0x1000, ///< Mip levels are not blended.
    kNoCulling = 0x10000, ///< In the world it is drawn even outside the near and far limits.
    kUseDepth = 0x20000,  ///< On the screen `position.z` is its depth.
    /// On the screen it may lie between pixels; in the world it does not sink into the ground.
    kExact = 0x40000,
};
} // namespace SpriteFlags

/// All that a copy of a sprite takes over.
struct SpriteState {
    std::shared_ptr<const SpriteData> data; ///< Null until loaded.
    std::uint32_t flags = 0;

    D3DXVECTOR3 position;       ///< Pixels on the screen, units in the world. 2D moves change it.
    D3DXVECTOR3 moveOffset;     ///< What the moves of a 3D animation have added up to.
    D3DXVECTOR3 scale{1, 1, 1}; ///< In the world, z is how far it is moved towards the camera.
    float rotation = 0;
    /// Of the centre of rotation above the origin, in unscaled pixels; NaN for the middle of the
    /// first cell.
    float pivotHeight = std::numeric_limits<float>::quiet_NaN();
    float unitSize = 64;    ///< Pixels to a unit of the world.
    float layerSpacing = 1; ///< Scales the step in depth from one cell of a pattern to the next.

    D3DCOLOR color = 0xFFFFFFFF;
    float brightness = 1; ///< Of lit drawing.
    std::int32_t blendKind = SpriteBlend::kAny;
    std::uint32_t filter = 1; ///< On the screen: 1 point, 2 linear, 0 whatever the device has.

    std::int32_t pattern = -1;                  ///< The one shown; -1 for none.
    const AnimationRecord* animation = nullptr; ///< The one last played.
    std::string animationName;
    double totalTime = 0;      ///< Seconds since the animation started or came round again.
    float speed = 1;           ///< Every play sets it back to 1.
    bool manualUpdate = false; ///< UpdateAll leaves it to its owner.

    RECT bounds{};      ///< What the last screen draw covered.
    bool drawn = false; ///< Set by every draw, cleared by every advance.

    // The callbacks may play another animation and may destroy the sprite. Answering false ends
    // the advance.
    std::function<bool(ISprite&, double seconds)> onAdvance;
    std::function<bool(ISprite&, double overshoot)> onEnd;
    /// Hears the letters of the frame lists, 0 for "a". Here false also deletes the sprite, so only
    /// one that was released by its owner may answer that.
    std::function<bool(ISprite&, char letter)> onEvent;
    /// Hears each cell just before a screen draw puts it on the screen, with where it goes and the
    /// texture coordinates it shows: what the cell is drawn through may follow it.
    std::function<void(const RECTF& destination, const RECTF& uv)> onScreenCell;

protected:
    // A segment is one frame list with the frame time before it and the move after it.
    double segmentDuration = 0;
    double segmentTime = 0;
    double frameTime = 0; ///< Gathered towards the next frame.
    std::uint32_t frameMs = 0;
    D3DXVECTOR3 moveStep;
    std::uint32_t moveSteps = 0;
    std::uint32_t moveStepsDone = 0;
    bool inFrameList = false;
    std::size_t listPos = 0; ///< The next entry of the frame list.
    std::size_t pc = 0;      ///< The first operation of the next segment.
};

/// An animated picture, drawn on the screen or facing the camera in the world. Main thread only.
class ISprite : public SpriteState {
public:
    ISprite();
    ISprite(const ISprite& source);
    ISprite& operator=(const ISprite&) = delete;
    virtual ~ISprite();

    /// False, and no data, when the sprite file of that name cannot be loaded.
    bool Load(std::u16string_view name, int mipLevels = 1);

    /// Makes `target` a copy in every respect, callbacks included, but for a new serial.
    void CloneInto(ISprite& target) const;

    int serial() const { return serial_; }
    /// A reference that expires with the sprite; locking it does not keep the sprite alive.
    std::weak_ptr<ISprite> watch() const { return self_; }

    void SetFlag(std::uint32_t flag, bool on) { flags = on ? flags | flag : flags & ~flag; }

    // Animation

    /// The index of an animation, ignoring case, or -1.
    int FindAnimation(std::string_view name) const;
    const AnimationRecord* FindAnimationRecord(std::string_view name) const;

    /// Starts one of this sprite's animations `seconds` in, though no further than its first frame
    /// list goes. `newFlags` replace all flags. False, with nothing changed, for null or a record
    /// of another file; false too when an event of the first frames ended the sprite.
    bool Play(const AnimationRecord* record, double seconds, std::uint32_t newFlags);
    bool PlayByName(std::string_view name, std::uint32_t newFlags, double seconds = 0);

    /// False without data or when a callback ended it; the sprite may be gone then.
    bool Advance(double seconds);

    /// Advances every sprite but those with `manualUpdate`. Without time it only clears `drawn`.
    static void UpdateAll(double seconds);

    // Drawing

    /// With `setBlend` each cell sets the blend factors of its kind, and leaves them so.
    void DrawScreen(bool setBlend = true);
    /// What a screen draw would cover now; empty without cells.
    RECTF ScreenExtent() const;
    /// Draws the cells of one SpriteBlend kind in the world, under the caller's blend factors.
    void Draw(int pass);

    /// `bounds`; {0, 0, -1, -1} without data.
    RECT GetRect() const;
    /// Appends where `Draw` would put each cell, rotations aside; answers the depth, 0 for no cell.
    float GetScreenRects(int pass, std::vector<RECTF>& rects) const;
    /// Whether its texels miss the screen's pixels.
    bool NeedsFiltering() const;

private:
    /// Each shown cell with its placing and where a screen draw puts it.
    template <class Visit>
    void for_each_screen_cell(Visit&& visit) const;
    class Player;

    int serial_;
    unsigned plays_ = 0;
    std::shared_ptr<ISprite> self_;
};

/// The living sprites, oldest first.
const std::vector<ISprite*>& ISpriteList();

/// A new sprite of the file "sprite\NAME.spr", or null.
std::unique_ptr<ISprite> CreateSprite(std::u16string_view name, int mipLevels = 1);
