#pragma once

#include "corex/language/font_desc.h"
#include "platform/gfx/image.h"
#include "platform/glyphs/typeface.h"

/// Fonts of this weight or more count as bold.
inline constexpr int kBoldFontWeight = 600;

/// The exponent, in percent, that thickens the thin strokes of a small light font; 0 for none.
int CoverageGammaPercent(const LOGFONTW& lf);

/// White texels whose alpha is the coverage, in 64 levels.
platform::Image ConvertCoverage(const platform::coverage_t& coverage, int gammaPercent);
