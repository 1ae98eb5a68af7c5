#pragma once

#include "platform/gfx/device.h"
#include "platform/gfx/types.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

#include <cstdint>
#include <memory>
#include <mutex>

class D3DTexture;

/// The one holder of the graphics device, with copies of the camera that was
/// last set through it.
class D3DApplication {
public:
  static constexpr std::uint32_t kSupportsFullScreen = 1;
  static constexpr std::uint32_t kSupportsWindow = 2;

  /// Replaces the holder by a new one without a device. `context` must outlive
  /// it. False, and no holder, when the context does not offer OpenGL 3.3.
  static bool Create(platform::GraphicsContext &context);

  /// Releases the device and all that lives on it. Textures, planes, surfaces
  /// and effects that are still held stay valid objects, without a picture.
  static void Destroy();

  /// The holder, or null while there is none.
  static D3DApplication *Get();

  /// Changes the screen mode or size, telling the device handlers before and
  /// after. Given parameters replace the held ones.
  static HRESULT Reset(const D3DPRESENT_PARAMETERS *parameters = nullptr);

  /// Shows the frame; a failure is logged.
  static HRESULT Present();

  explicit D3DApplication(platform::GraphicsContext &context);

  platform::GraphicsContext &context;
  std::unique_ptr<platform::GraphicsDevice>
      device; ///< Null until D3DApp::SetDevice succeeds.
  D3DPRESENT_PARAMETERS presentParameters;
  D3DDEVTYPE deviceType = D3DDEVTYPE_HAL;
  std::uint32_t supportFlags = 0;
  D3DCAPS9 caps;
  D3DADAPTER_IDENTIFIER9 adapterIdentifier;

  float fieldOfView = 0.0f;
  float aspect = 0.0f;
  float nearZ = 0.0f;
  float farZ = 0.0f;
  D3DXVECTOR3 eye{0.0f, 0.0f, 0.0f};
  D3DXVECTOR3 lookAt{0.0f, 0.0f, 1.0f};
  D3DXVECTOR3 up{0.0f, 1.0f, 0.0f};
  D3DXVECTOR3 viewDirection{0.0f, 0.0f,
                            1.0f}; ///< Unit vector from `eye` to `lookAt`.
  D3DXMATRIX world;
  D3DXMATRIX view;
  D3DXMATRIX projection;
  D3DVIEWPORT9 viewport;
};

/// Operations on the holder. Those that need a device fail with E_FAIL when
/// there is none.
namespace D3DApp {

/// The device, or null.
platform::GraphicsDevice *GetDevice();

/// The device, for drawing code, which only runs while there is one.
platform::GraphicsDevice &Device();

/// Fills the holder's caps, device type, support flags and adapter identifier.
HRESULT QueryDeviceCaps();

/// Creates the device, replacing any other, and reports it to the log.
HRESULT SetDevice(const D3DPRESENT_PARAMETERS *parameters);

HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DXMATRIX &matrix);
HRESULT SetViewport(const D3DVIEWPORT9 &viewport);
HRESULT SetPerspective(float fieldOfView, float aspect, float nearZ,
                       float farZ);
HRESULT SetView(const D3DXVECTOR3 &eye, const D3DXVECTOR3 &lookAt,
                const D3DXVECTOR3 &up);

inline constexpr int kBeforeReset = 0;
inline constexpr int kAfterReset = 1;

/// Called with (kBeforeReset, 0) and then with (kAfterReset, whether the reset
/// worked).
using DeviceHandlerCallback = void (*)(int phase, int success, void *context);

void AddDeviceHandler(DeviceHandlerCallback callback, void *context);
/// Removes the first such entry; false when there is none. A handler may do
/// this during a reset.
bool RemoveDeviceHandler(DeviceHandlerCallback callback, void *context);

} // namespace D3DApp

/// Draws into a texture from now on, or with null into the back buffer. The
/// viewport becomes the whole target.
HRESULT D3D_SetRenderTarget(const D3DTexture *texture);

/// Binds a texture's image, or nothing, to a stage; a failure is logged.
HRESULT D3D_SetTexture(std::uint32_t stage, const D3DTexture *texture);

/// Guards the lists of textures, planes, surfaces and effects, and the image
/// cache.
std::recursive_mutex &GraphicsLock();
