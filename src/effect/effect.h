#pragma once

#include "platform/gfx/rect_f.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

#include <cstdint>
#include <vector>

/// The groups, or layers, in which effects and particles are drawn. The scene chooses the blending.
namespace effect_layer {
inline constexpr int cut_out = 0;           ///< Alpha-tested, among the bodies.
inline constexpr int on_ground = 1;         ///< Blended, under the bodies; drawn twice.
inline constexpr int blended = 2;           ///< Smoke, debris and all that is dark.
inline constexpr int blended_and_added = 3; ///< Drawn with `blended` and again with `added`.
inline constexpr int added_on_ground = 4;   ///< Drawn twice, first at double brightness.
inline constexpr int added = 5;             ///< Light, at double brightness.
inline constexpr int subtracted = 6;        ///< Shadow; colours are premultiplied.
inline constexpr int unlit = 7;             ///< Without light or fog.
inline constexpr int screen = 8;            ///< Over the finished picture.
inline constexpr int none = 16;             ///< For effects that draw nothing themselves.
inline constexpr int count = 17;
} // namespace effect_layer

/// The bits of update and draw masks.
namespace effect_class {
inline constexpr std::uint32_t ordinary = 1;
inline constexpr std::uint32_t second = 2;         ///< Made while `spawnClass2` was set.
inline constexpr std::uint32_t scene = 0x80000000; ///< The ambience of a story scene.
inline constexpr std::uint32_t all = 0xFFFFFFFF;
} // namespace effect_class

/// How an effect enters the table.
enum class RegisterMode {
    none = 0,     ///< It does not: whoever asked for it registers or drives it.
    reuse = 1,    ///< In the slot freed last.
    append = 3,   ///< At the end, so that it is drawn over all older ones.
    by_group = 5, ///< Appended in the blended groups 1 and 2, where order shows.
};

/// Anything that plays by itself for a while: seen, heard or only steering others.
///
/// A registered effect belongs to the effect system, which deletes it when `Update` answers false,
/// unless an owner has marked it `kept`.
class CEffect {
public:
    explicit CEffect(int group = effect_layer::none,
                     std::uint32_t updateMask = effect_class::ordinary,
                     std::uint32_t drawMask = effect_class::ordinary, double initialTime = 0,
                     RegisterMode mode = RegisterMode::by_group);
    CEffect(const CEffect&) = delete;
    CEffect& operator=(const CEffect&) = delete;
    virtual ~CEffect();

    virtual void SetPosition(const D3DXVECTOR3&) {}
    virtual void SetScale(float) {}
    virtual void SetColor(D3DCOLOR) {}
    /// 0..255. Many effects take 0 as the request to finish.
    virtual void SetAlpha(int) {}
    virtual void SetEnable(bool) {}

    /// `time` includes `dt` already, and the first call has a `dt` of 0. False ends the effect.
    virtual bool Update(double dt) = 0;
    virtual bool Draw() { return true; }
    /// Appends the areas of the world's x-y plane that the effect covers.
    virtual void CollectRects(std::vector<RECTF>&) const {}

    /// Does nothing when it is registered already.
    void Register(RegisterMode mode = RegisterMode::reuse);
    void Unregister();

    /// Holds the effect back for a while.
    CEffect& delayed(double seconds) { return startAt(-seconds); }
    CEffect& startAt(double initialTime)
    {
        time = initialTime;
        return *this;
    }

    int slot = -1;
    const int group;
    bool registered = false;
    bool started = false;     ///< It has been updated, and so may be drawn.
    bool kept = false;        ///< It has an owner: the system unregisters it but never deletes it.
    std::uint32_t updateMask; ///< Its time runs while this shares a bit with the system's.
    std::uint32_t drawMask;
    int volume;        ///< Of its sounds, in percent.
    double time;       ///< Seconds since it started; negative while it waits.
    float emitAge = 0; ///< A head start for the particles it emits while it is rolled forward.
};
