#pragma once

#include "effect/easing.h"
#include "platform/math/matrix.h"
#include "platform/mesh/bounds.h"

#include <memory>
#include <string_view>

class CFieldMap;
class CModel;

/// A model that an effect puts among those of the field, which animates and draws it. The effect
/// places it, and fades it as a whole or from foot to top.
class EffectMeshHolder {
public:
    /// Null while none is held.
    CModel* model() const;
    explicit operator bool() const { return field_ != nullptr; }
    const platform::BoundingBox& bounds() const { return bounds_; }

    void Release() { field_.reset(); }

    /// Draws the model itself, unlit, at `world`, and leaves the device as it found it. For an
    /// effect that has hidden it from the field's own drawing.
    void DrawUnlit(const D3DXMATRIX& world) const;

    /// From 0 to 1, as a factor of the model's own alpha.
    void SetAlpha(float alpha);
    void SetAlphaGradient(float bottom, float top);

    /// Loads by a row of the file-name table. Unless `noCache`, a model that is already loaded from
    /// that file is shared, place and all. False, and logged, when there is none.
    friend bool load_effect_model(EffectMeshHolder& holder, std::u16string_view name, int fileRow,
                                  bool noCache);

private:
    void ApplyAlpha() const;

    std::shared_ptr<CFieldMap> field_;
    platform::BoundingBox bounds_;
    float alpha0_ = 1;
    float alpha1_ = 1;
    Easing gradientCurve_ = nullptr;
};

bool load_effect_model(EffectMeshHolder& holder, std::u16string_view name, int fileRow,
                       bool noCache = false);
