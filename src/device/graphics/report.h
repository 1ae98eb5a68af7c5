#pragma once

#include "platform/basic_types.h"
#include "platform/gfx/format.h"

#include <string_view>

/// A format's name, and in `bits` its bits per pixel; "Unknown" and 0 for a
/// code that is none.
const char *D3DFormatName(D3DFORMAT format, int *bits = nullptr);

/// Writes the memory report to the log.
void D3D_DispInfo();

namespace D3DApp {

/// Writes the renderer and the desktop's mode to the log.
void ReportAdapter();

/// Writes the screen mode and the sizes of the back and depth buffers to the
/// log.
void ReportDisplayMode();

} // namespace D3DApp

/// Logs `operation: reason` when `result` is a failure. Returns `result`.
HRESULT LogDeviceFailure(const char *operation, HRESULT result);

/// Logs the reason and the quoted name of a texture, plane or file when
/// `result` is a failure, with `unnamed` in place of an empty name. Returns
/// `result`.
HRESULT LogObjectFailure(std::u16string_view name, HRESULT result,
                         std::u16string_view unnamed = u"no name");

/// What stands in LogObjectFailure for a missing path.
inline constexpr std::u16string_view kMissingPath = u"(NILL)";
