#pragma once

#include "effect/kit/kit.h"
#include "effect/light.h"

// Effects that change the whole picture, or only take their time.

namespace efEffect {

struct ScreenFadeArgs {
    D3DCOLOR color = 0xFF000000;
    double duration = 1.5;
    float fadeInUntil = 0.333f; ///< Shares of the duration.
    float fadeOutFrom = 0.666f;
};

/// Covers the screen with a colour whose alpha rises, holds and falls.
class CScreenFade : public Recipe<ScreenFadeArgs> {
public:
    /// How the colour is laid over the picture.
    enum Blend { blended = 2, added = 5, darkened = 6 };

    explicit CScreenFade(const Args& args);

    bool Update(double dt) override;
    bool Draw() override;

    /// The colour drawn at the present time, as `Draw` lays it.
    D3DCOLOR FillColor() const;

    int blend = blended;
};

struct FieldFadeArgs {
    double duration = 1;
    float target = 1;
    double delay = 0;
};

/// Holds a place in the table for a delay and a duration, for whatever watches it.
class CFieldFade : public Recipe<FieldFadeArgs> {
public:
    explicit CFieldFade(const Args& args);

    bool Update(double dt) override;

    float startValue = 1;
};

/// Null when there would be neither a delay nor a duration.
CFieldFade* NewFieldFade(const FieldFadeArgs& args);

struct AutoLightArgs {
    Vec3 position{};
    D3DXCOLOR color{1, 1, 1, 1};
    float intensity = 1;
    double rise = 0.05;
    double hold = 0.3;
    double fall = 0.2;
};

/// Lets a light rise and hold, then sends it into its fall and leaves it.
class CAutoLight : public Recipe<AutoLightArgs> {
public:
    explicit CAutoLight(const Args& args);

    bool Update(double dt) override;

    CLight* light = nullptr; ///< Not owned: the light ends by itself once dark.
};

CAutoLight& NewAutoLight(const AutoLightArgs& args);

} // namespace efEffect
