#include "device/font/glyph_store.h"

#include "corex/format.h"
#include "corex/language/language.h"
#include "device/font/coverage.h"
#include "device/font/typeface_cache.h"
#include "device/graphics/texture.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSmallestAtlas = 128;
constexpr int kLargestEdge = 8192;
constexpr char16_t kLastNarrow = 128;

bool is_white_space(char16_t unit)
{
    constexpr std::u16string_view others =
        u" \t\n\v\f\r\u0085\u00a0\u1680\u2028\u2029\u202f\u205f\u3000";
    return others.find(unit) != others.npos || (unit >= u'\u2000' && unit <= u'\u200a');
}

bool is_one_code_point(std::u16string_view cluster)
{
    const bool startsPair = (cluster[0] & 0xFC00) == 0xD800;
    return cluster.size() == (startsPair ? 2u : 1u);
}

} // namespace

D3DFont::SSharedObject::SSharedObject(const SDesc& normalised, std::uint32_t textureSize)
    : desc(normalised), textureSize(textureSize), gammaPercent(CoverageGammaPercent(desc.lf))
{
}

HRESULT D3DFont::SSharedObject::Create()
{
    const LOGFONTW& lf = desc.lf;
    if (lf.lfHeight < 0 || lf.lfHeight > kLargestEdge / 2)
        return E_INVALIDARG;

    typeface_ = GetTypeface(lf);
    const platform::typeface_metrics_t& metrics = typeface_->metrics();
    baselineOffset = metrics.descent - metrics.height / 8 - metrics.internal_leading;
    lineHeight = glyphLineHeight = std::max(metrics.height, 1);
    emWidth = std::max(lf.lfHeight, 1) + (lf.lfWeight >= kBoldFontWeight ? 1 : 0);

    if (desc.flags & FontDesc::ascii_atlas)
        CreateAsciiAtlas();
    const bool atlasIsEnough = asciiTexture_ && lf.lfCharSet == ANSI_CHARSET;
    return atlasIsEnough ? S_OK : CreateGlyphCache();
}

bool D3DFont::SSharedObject::Serves(const SDesc& normalised, std::uint32_t wantedSize) const
{
    return desc.flags == normalised.flags && SameTypeface(desc.lf, normalised.lf) &&
           desc.lf.lfQuality == normalised.lf.lfQuality && textureSize >= wantedSize;
}

/// Gives every printable character its rectangle in a square; false when they do not fit.
bool D3DFont::SSharedObject::LayoutAsciiAtlas(int edge)
{
    const platform::typeface_metrics_t& metrics = typeface_->metrics();
    const int gap = edge / 40 + 2;
    POINT at;
    for (char16_t unit = kFirstPrintable; unit <= kLastPrintable; ++unit) {
        const int advance =
            metrics.variable_pitch ? typeface_->advance({&unit, 1}) : metrics.average_width;
        const int width = advance + kAtlasMargins;
        if (at.x + gap + width > edge)
            at = {0, at.y + lineHeight};
        if (at.y + lineHeight > edge)
            return false;
        asciiRects_[unit - kFirstPrintable] = {at.x, at.y, at.x + width, at.y + lineHeight};
        at.x += gap + width;
    }
    return true;
}

/// When it cannot be made, the font goes on without an atlas.
void D3DFont::SSharedObject::CreateAsciiAtlas()
{
    int edge = kSmallestAtlas;
    while (edge <= kLargestEdge && !LayoutAsciiAtlas(edge))
        edge *= 2;
    if (edge > kLargestEdge ||
        FAILED(D3DTexture::CreateNew(asciiTexture_, edge, edge, D3DFMT_A8R8G8B8))) {
        asciiTexture_.reset();
        return;
    }
    asciiTexture_->SetName(format_text(u"ANSI:%s(%d)", desc.lf.face(), desc.lf.lfHeight));
    for (char16_t unit = kFirstPrintable; unit <= kLastPrintable; ++unit)
        Paint(*asciiTexture_, asciiRects_[unit - kFirstPrintable], {&unit, 1}, kAtlasMargins / 2);
}

HRESULT D3DFont::SSharedObject::CreateGlyphCache()
{
    const LOGFONTW& lf = desc.lf;
    cellWidth_ = std::max(emWidth, typeface_->metrics().widest);
    if (lf.lfItalic)
        cellWidth_ += typeface_->advance(u"  ") / 4;

    const auto edge = std::max<std::uint32_t>(textureSize, std::max(cellWidth_, glyphLineHeight));
    if (const HRESULT result = D3DTexture::CreateNew(glyphTexture_, edge, edge, D3DFMT_A8R8G8B8);
        FAILED(result))
        return result;
    glyphTexture_->SetName(format_text(u"SJIS:%s(%d,%d)", lf.face(), lf.lfWidth, lf.lfHeight));

    const int columns = edge / cellWidth_;
    const int rows = edge / glyphLineHeight;
    const RECT cell{0, 0, cellWidth_, glyphLineHeight};
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            slots_.push_back({.rect = cell.moved(column * cellWidth_, row * glyphLineHeight)});
    return S_OK;
}

Glyph D3DFont::SSharedObject::FindGlyph(std::u16string_view cluster)
{
    const char16_t unit = cluster[0];
    const bool narrow = cluster.size() == 1 && unit <= kLastNarrow;
    const bool takesHalfEm = narrow && !(desc.flags & FontDesc::proportional);

    if (asciiTexture_ && narrow && unit >= kFirstPrintable && unit <= kLastPrintable) {
        const RECT& rect = asciiRects_[unit - kFirstPrintable];
        if (takesHalfEm && glyphTexture_)
            return {asciiTexture_.get(), rect, emWidth / 2.0f};
        return {asciiTexture_.get(), rect, float(rect.width() - kAtlasMargins), kAtlasMargins};
    }
    if (!glyphTexture_)
        return {.advance = takesHalfEm ? emWidth / 2.0f : emWidth};

    const Slot& slot = FindSlot(cluster);
    return {glyphTexture_.get(), slot.rect, takesHalfEm ? emWidth / 2.0f : slot.advance};
}

void D3DFont::SSharedObject::ReadyGlyph(std::u16string_view cluster)
{
    if (glyphTexture_ && !slotByText_.contains(cluster))
        FindGlyph(cluster);
}

const D3DFont::SSharedObject::Slot& D3DFont::SSharedObject::FindSlot(std::u16string_view cluster)
{
    const auto found = slotByText_.find(cluster);
    return found != slotByText_.end() ? slots_[found->second] : RasterizeGlyph(cluster);
}

const D3DFont::SSharedObject::Slot&
D3DFont::SSharedObject::RasterizeGlyph(std::u16string_view cluster)
{
    Slot& slot = slots_[nextSlot_];
    slotByText_.erase(slot.text);
    slot.text = cluster;
    slotByText_.emplace(slot.text, nextSlot_);
    nextSlot_ = (nextSlot_ + 1) % slots_.size();

    const float shift = -desc.lf.lfHeight * pellmar::current_language().glyph_offset;
    slot.advance = MeasureAdvance(cluster, shift);
    Paint(*glyphTexture_, slot.rect, cluster, shift);
    return slot;
}

/// `shift` is what the language trims from either side of a character.
float D3DFont::SSharedObject::MeasureAdvance(std::u16string_view cluster, float shift) const
{
    const bool blank = is_white_space(cluster[0]);
    if (blank && !(desc.flags & FontDesc::proportional))
        return cluster == u" " ? emWidth / 2.0f : emWidth;

    float width = typeface_->advance(cluster);
    if (!blank && is_one_code_point(cluster))
        width = std::floor(width + 2 * shift);
    return std::min<float>(width, emWidth);
}

void D3DFont::SSharedObject::Paint(D3DTexture& texture, const RECT& cell,
                                   std::u16string_view cluster, float pen) const
{
    if (!texture.texture)
        return;
    const platform::coverage_t coverage =
        typeface_->draw(cluster, {cell.width(), cell.height()}, pen);
    texture.texture->Write(ConvertCoverage(coverage, gammaPercent), cell.left, cell.top);
}
