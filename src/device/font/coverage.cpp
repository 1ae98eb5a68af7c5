#include "device/font/coverage.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kLevels = 64;

std::array<std::uint8_t, kLevels> alpha_by_level(int gammaPercent)
{
    std::array<std::uint8_t, kLevels> alphas{};
    for (int level = 1; level < kLevels; ++level) {
        const double raised = std::pow(double(level) / kLevels, gammaPercent / 100.0) * kLevels;
        const int shown =
            gammaPercent > 0 ? std::min(kLevels - 1, static_cast<int>(raised)) : level;
        alphas[level] = shown * 4 + 3;
    }
    return alphas;
}

} // namespace

int CoverageGammaPercent(const LOGFONTW& lf)
{
    if (lf.lfQuality == NONANTIALIASED_QUALITY || lf.lfWeight >= kBoldFontWeight)
        return 0;
    const double gamma = std::max(lf.lfHeight - 25.0, 0.0) / 10 * 0.4 + 0.6;
    return gamma >= 1 ? 0 : static_cast<int>(gamma * 100);
}

platform::Image ConvertCoverage(const platform::coverage_t& coverage, int gammaPercent)
{
    // Empty texels are white too, so that filtering draws no dark rim around a glyph.
    constexpr D3DCOLOR white = 0xFFFFFF;

    const auto alphas = alpha_by_level(gammaPercent);
    platform::Image image(coverage.size.cx, coverage.size.cy);
    std::ranges::transform(coverage.pixels, image.pixels.begin(), [&](std::uint8_t covered) {
        return with_alpha(white, alphas[covered / 4]);
    });
    return image;
}
