#pragma once

#include "platform/gfx/effect.h"

#include <memory>
#include <string>
#include <string_view>

/// A shader effect that is shared by path. At most one is current, between its
/// Begin and End.
class D3DEffect : public std::enable_shared_from_this<D3DEffect> {
public:
  D3DEffect();
  D3DEffect(const D3DEffect &) = delete;
  D3DEffect &operator=(const D3DEffect &) = delete;
  ~D3DEffect();

  /// The effect that has begun, or null.
  static D3DEffect *Current();

  /// Takes the shaders from every effect, when the device goes.
  static void ReleaseAll();

  /// Takes the built-in effect (see platform::RegisterEffectSource) that is
  /// named like the path's file without its extension. No file is read. The
  /// compiler's complaints go to the log.
  HRESULT Load(std::u16string_view effectPath);

  /// Makes this the current effect, ending one that was left open. Passes are
  /// begun on `effect`.
  HRESULT Begin();
  /// Also ends a pass that is still open.
  HRESULT End();

  std::u16string path;
  std::u16string name; ///< For the log; the file's name unless set.
  std::unique_ptr<platform::Effect> effect;

private:
  void EndLeftOpen();
};

/// Loads a new effect; `out` is null after a failure.
HRESULT create_registered_resource(std::shared_ptr<D3DEffect> &out,
                                   std::u16string_view path);

/// The oldest living effect with that path, ignoring case, or null.
std::shared_ptr<D3DEffect> find_registered_resource(std::u16string_view path);

/// Cleared while the texture stages must do the shading, whatever the settings
/// allow.
extern bool mesh_shaders_allowed;

/// Whether effects may be drawn with: there is a device, the "ShaderEnable"
/// setting is on, and `mesh_shaders_allowed` is set.
bool CanUsePixelShader20();
bool CanUseVertexShader20();
