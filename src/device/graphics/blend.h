#pragma once

#include "platform/basic_types.h"
#include "platform/gfx/states.h"

#include <cstdint>
#include <memory>

namespace pellmar::graphic {

/// The ids of the blend presets. raw_blend_ex_t has those up to `multiply`.
namespace blend_id {
inline constexpr int custom = -1; ///< A record that is no preset.
inline constexpr int standard = 0;
inline constexpr int alpha = 1;
inline constexpr int add = 2;
inline constexpr int subtract = 3;
inline constexpr int invert = 4;
inline constexpr int multiply = 5;
inline constexpr int reverse_subtract = 6;
} // namespace blend_id

/// The three classic blend states.
struct raw_blend_t {
  std::uint32_t sourceBlend = D3DBLEND_SRCALPHA;
  std::uint32_t destinationBlend = D3DBLEND_INVSRCALPHA;
  std::uint32_t blendOp = D3DBLENDOP_ADD;
  int id = blend_id::custom;

  /// The shared record of a preset; that of `standard` for an id that is none.
  static const std::shared_ptr<const raw_blend_t> &preset(int id);

  HRESULT apply() const;
};

/// Reads the device's blend states into `holder`, sharing a preset from `alpha`
/// on when they are one.
bool current_blend(std::shared_ptr<const raw_blend_t> &holder);

const std::shared_ptr<const raw_blend_t> &default_raw_blend();

/// All that decides how a pixel meets the target: colour and alpha blending,
/// and what follows stage 0.
struct blend_values_t {
  bool separateAlpha = false;
  std::uint32_t blendOp = D3DBLENDOP_ADD;
  std::uint32_t sourceBlend = D3DBLEND_SRCALPHA;
  std::uint32_t destinationBlend = D3DBLEND_INVSRCALPHA;
  std::uint32_t alphaBlendOp = D3DBLENDOP_ADD;
  std::uint32_t alphaSourceBlend = D3DBLEND_ONE;
  std::uint32_t alphaDestinationBlend = D3DBLEND_ZERO;
  std::uint32_t textureFactor = 0xFFFFFFFF;
  std::uint32_t stage1ResultArg = D3DTA_CURRENT;
  std::uint32_t stage1ColorOp = D3DTOP_DISABLE;
  std::uint32_t stage1ColorArg1 = D3DTA_TEXTURE;
  std::uint32_t stage1ColorArg2 = D3DTA_CURRENT;
  std::uint32_t stage1AlphaOp = D3DTOP_DISABLE;
  std::uint32_t stage1AlphaArg1 = D3DTA_TEXTURE;
  std::uint32_t stage2ColorOp = D3DTOP_DISABLE;
  std::uint32_t stage2AlphaOp = D3DTOP_DISABLE;

  /// The device's values; without a device, those above.
  static blend_values_t read();

  HRESULT apply() const;

  bool operator==(const blend_values_t &) const = default;
};

struct raw_blend_ex_t : blend_values_t {
  int id = blend_id::custom;

  /// The shared record of a preset; that of `standard` for an id that is none.
  static const std::shared_ptr<const raw_blend_ex_t> &preset(int id);

  /// Stores the device's values in `holder`.
  static bool capture(std::shared_ptr<const raw_blend_ex_t> &holder);

  /// Makes `holder` a record of `values`, sharing a preset from `alpha` on when
  /// they are one.
  static void store(std::shared_ptr<const raw_blend_ex_t> &holder,
                    const blend_values_t &values);
};

std::shared_ptr<const raw_blend_ex_t>
make_raw_blend_ex(int id, const blend_values_t &values);

} // namespace pellmar::graphic
