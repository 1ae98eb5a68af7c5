#pragma once

#include "effect/kit/kit.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The portrait that flashes across the screen when a special skill starts.

namespace efEffect {

struct CutInArgs {
    int imageId = 10;
    int letter = -1;        ///< Below 0 names the image effect\cutNNN, else effect\cutinNN plus a letter.
    int secondImageId = 0;  ///< 0 for none.
    float opacity = 1;
    Vec3 offset{};          ///< Where a cut-in without a layout shows its images, in pixels.
    Vec2 scale{1, 1};
    bool mirror = false;    ///< Flips the images left to right.
    bool longSound = false;
};

/// Flies in, drifts and flies out with a trail of after-images, over speed lines and a flash.
/// It draws itself over the finished picture. Without a layout of its own it stays, still, until
/// the effects are cleared.
class CCutIn : public CEffect {
public:
    static constexpr int trail_length = 10;

    explicit CCutIn(const CutInArgs& args);
    ~CCutIn() override;

    bool Update(double dt) override;
    bool Draw() override;

    /// Lays out the flight: in along `entry`, out along `exit`, or along `entry` again.
    void Layout(const Vec3& entry, const std::optional<Vec3>& exit = std::nullopt);

    bool hasImage() const { return imageA_ != nullptr; }
    bool hasSecondImage() const { return imageB_ != nullptr; }
    const Vec2& offsetA() const { return offsetA_; }
    const Vec3& trailA(int entry) const { return trailA_[entry]; }

private:
    struct Segment {
        double duration;
        Easing curve; ///< Null holds the keys.
    };
    struct Image {
        const std::shared_ptr<D3DTexture>* texture;
        const Vec2* scale;
        const Vec2* offset;
        const std::array<Vec3, trail_length>* positions;
        const std::array<Vec2, trail_length>* scales;
    };

    std::shared_ptr<D3DTexture> Load(const std::u16string& name);
    /// The steps of the trail that fall into this update.
    Ticks ticks(double dt) const;
    void PlanFlight(const Vec3& in, const Vec3& out, float reach);
    void AddSpeedLines(const Vec2& centre, float turn, float reach);
    void AddFlash(const Vec2& centre, float turn, float reach) const;
    void Shift();
    void DrawImage(const Image& image) const;

    float screenScale_;
    Vec2 scaleA_{1, 1};
    Vec2 scaleB_{1, 1};
    Vec2 offsetA_{0, 0};
    Vec2 offsetB_{0, 0};
    Vec4 tint_{1, 1, 1, 1};
    float opacity_;
    bool mirror_;
    bool flashOn_ = true;
    EffectResourceList resources_;
    std::shared_ptr<D3DTexture> imageA_;
    std::shared_ptr<D3DTexture> imageB_;
    std::array<std::unique_ptr<CBillboard>, 2> planes_;
    double trailInterval_ = 1.0 / 15;
    std::array<Vec3, trail_length> trailA_{};
    std::array<Vec3, trail_length> trailB_{};
    std::array<Vec2, trail_length> trailScaleA_{};
    std::array<Vec2, trail_length> trailScaleB_{};
    float fadeA_ = 0; ///< The images fade out, and flash white, as it rises.
    float planeDepth_ = 5;
    std::vector<Segment> segments_;
    std::vector<Vec3> keysA_;
    std::vector<Vec3> keysB_;
    std::vector<float> fadeKeys_;
};

/// Lays out the flight of a cut-in: its key positions, its trail and its speed lines and flash.
void fx_cutin_layout(CCutIn& cutIn, const Vec3& entry,
                     const std::optional<Vec3>& exit = std::nullopt);

/// The image of a cut-in: effect\cut010, effect\cutin07b and the like.
std::u16string cut_in_image_name(int imageId, int letter);

/// A cut-in of the first kind of image, in the second update class.
CCutIn& fx_cutin_scaled(int imageId, int letter, float scale, int side, bool longSound);

} // namespace efEffect
