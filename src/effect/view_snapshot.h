#pragma once

#include "field/device_fog.h"
#include "platform/math/matrix.h"

#include <optional>

/// A point of the world as the screen shows it.
struct ScreenPoint {
    float x = 0;
    float y = 0;
    float z = 0;
    float rhw = 1; ///< One over the distance along the view.
    float w = 1;   ///< The distance along the view.
};

/// The camera and fog under which effects are being updated or drawn. Particles and ribbons are
/// projected on the processor, with this.
struct EffectViewSnapshot {
    /// Reads the device, if there is one.
    void Capture();

    /// Nothing for a point behind the camera.
    std::optional<ScreenPoint> Project(const D3DXVECTOR3& point) const
    {
        const D3DXVECTOR4 clip = D3DXVec3Transform(point, viewProjection);
        // Mend: a point on the camera's plane (w = 0) is dropped too, as one behind it is,
        // rather than being divided by zero.
        if (!(clip.w > 0))
            return std::nullopt;
        const float rhw = 1 / clip.w;
        return ScreenPoint{(clip.x * rhw + xRatio) * halfWidth,
                           (yRatio - clip.y * rhw) * halfHeight, clip.z * rhw, rhw, clip.w};
    }

    /// The specular colour of a projected vertex, whose alpha carries the fog.
    D3DCOLOR FogSpecular(const ScreenPoint& point) const;

    /// Turns what lies in the x-y plane to face the viewer.
    D3DXQUATERNION Orientation() const;

    bool captured = false;
    DeviceFog fog;
    D3DXVECTOR3 eye;
    D3DXVECTOR3 lookAt{0, 0, 1};
    D3DXVECTOR3 viewDirection{0, 0, 1};
    D3DXVECTOR3 right{1, 0, 0};
    float yaw = 0;
    float pitch = 0; ///< Positive when looking down.
    float roll = 0;
    float distance = 1; ///< From the eye to `lookAt`.
    D3DXMATRIX viewProjection;
    float unitScale = 1; ///< Pixels to a world unit at depth 1.
    float halfWidth = 1; ///< Of the viewport.
    float halfHeight = 1;
    float xRatio = 1; ///< The viewport's centre, in half widths and half heights.
    float yRatio = 1;
};

inline EffectViewSnapshot EffectView;

/// `specular` with the fog's factor at a depth as its alpha; unchanged without fog.
D3DCOLOR fog_factor(const DeviceFog& fog, float depth, D3DCOLOR specular);
