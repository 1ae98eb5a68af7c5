#include "device/font/font.h"

#include "corex/code_page.h"
#include "corex/numbers.h"
#include "device/font/glyph_store.h"
#include "device/font/markup.h"
#include "device/font/typeface_cache.h"
#include "device/graphics/report.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using SharedGlyphs = std::shared_ptr<D3DFont::SSharedObject>;

std::vector<std::weak_ptr<D3DFont::SSharedObject>> registry;

/// Brings a description into the one form by which equal fonts are recognised.
void normalise(D3DFont::SDesc& desc)
{
    LOGFONTW& lf = desc.lf;
    const double height = std::abs(static_cast<double>(lf.lfHeight));
    lf.lfHeight = real_to_int(desc.scale > 0 ? desc.scale * static_cast<float>(height) : height);
    if (lf.lfWidth == 0)
        lf.lfWidth = std::max(lf.lfHeight / 2, 1);
    if (lf.lfQuality != NONANTIALIASED_QUALITY)
        lf.lfQuality = ANTIALIASED_QUALITY;

    if ((desc.flags & FontDesc::pitch_from_font) && GetTypeface(lf)->metrics().variable_pitch)
        desc.flags |= FontDesc::proportional;
    desc.flags &= FontDesc::ascii_atlas | FontDesc::proportional;
}

/// A proportional font without an atlas keeps its ASCII in the cache too, so it gets more room.
std::uint32_t automatic_texture_size(const D3DFont::SDesc& desc)
{
    if (desc.flags == FontDesc::proportional)
        return 512 * std::clamp(real_to_int(desc.lf.lfHeight / 25.0 + 0.5), 1, 4);
    return 256 * std::clamp(real_to_int(desc.lf.lfHeight / 20.0 + 0.6), 1, 8);
}

SharedGlyphs find_shared(const D3DFont::SDesc& desc, std::uint32_t textureSize)
{
    std::erase_if(registry, [](const auto& entry) { return entry.expired(); });
    for (const auto& entry : registry)
        if (SharedGlyphs shared = entry.lock(); shared->Serves(desc, textureSize))
            return shared;
    return nullptr;
}

/// The extent of a text as its pieces come in.
class Extent {
public:
    explicit Extent(int lineHeight) : lineHeight_(lineHeight) {}

    void Add(float advance, int overhang = 0)
    {
        pen_ += advance;
        size.cx = std::max(size.cx, real_to_int(pen_ + overhang));
        if (std::exchange(lineIsEmpty_, false))
            size.cy += lineHeight_;
    }

    void BreakLine()
    {
        pen_ = 0;
        lineIsEmpty_ = true;
        ++lineCount;
    }

    SIZE size;
    int lineCount = 1;

private:
    int lineHeight_;
    float pen_ = 0;
    bool lineIsEmpty_ = true;
};

} // namespace

HRESULT D3DFont::Acquire(std::shared_ptr<D3DFont>& out, SDesc desc, std::uint32_t textureSize)
{
    out.reset();
    const std::uint32_t drawFlags = desc.flags & ~FontDesc::creation_flags;
    normalise(desc);
    if (textureSize == 0)
        textureSize = automatic_texture_size(desc);

    SharedGlyphs shared = find_shared(desc, textureSize);
    HRESULT result = S_OK;
    if (!shared) {
        shared = std::make_shared<SSharedObject>(desc, textureSize);
        result = shared->Create();
        // Without its typeface a font can neither measure nor draw: it is refused.
        if (FAILED(result) && !shared->HasTypeface())
            return LogDeviceFailure("D3DFont::Create", result);
        // A font whose glyph cache could not be made is still handed out, and draws what its
        // atlas holds; it is not shared, so the next font asked for so tries the cache again.
        if (SUCCEEDED(result))
            registry.push_back(shared);
    }
    out = std::make_shared<D3DFont>(std::move(shared), drawFlags);
    return FAILED(result) ? LogDeviceFailure("D3DFont::Create", result) : S_OK;
}

void D3DFont::ReleaseAll()
{
    registry.clear();
    release_user_icon_texture();
    user_icons_by_size().clear();
    ClearTypefaceCache();
}

std::u16string D3DFont::FitText(std::size_t capacity, std::u16string_view text,
                                std::uint32_t drawFlags)
{
    std::u16string plain;
    WalkMarkup(text, drawFlags,
               {.cluster = [&](std::u16string_view cluster) { plain += cluster; },
                .lineBreak = [&] { plain += u'\n'; }});
    if (plain.size() >= capacity)
        plain.resize(capacity > 0 ? capacity - 1 : 0);
    return plain;
}

D3DFont::D3DFont(std::shared_ptr<SSharedObject> shared, std::uint32_t drawFlags)
    : shared(std::move(shared)), drawFlags(drawFlags)
{
}

SIZE D3DFont::Measure(std::u16string_view text, int* lineCount) const
{
    return Measure(text, drawFlags, lineCount);
}

SIZE D3DFont::Measure(std::u16string_view text, std::uint32_t flags, int* lineCount) const
{
    Extent extent(height());
    const bool countsIcons = (flags & kMeasureIcons) && icons().texture;
    const auto addCluster = [&](std::u16string_view cluster) {
        const Glyph glyph = shared->FindGlyph(cluster);
        extent.Add(glyph.advance, glyph.overhang);
    };
    const auto addTag = [&](char16_t closer, std::u16string_view) {
        if (closer == kIconTagEnd && countsIcons)
            extent.Add(emWidth());
    };
    WalkMarkup(text, flags,
               {.cluster = std::ref(addCluster),
                .lineBreak = [&] { extent.BreakLine(); },
                .tag = std::ref(addTag)});
    if (lineCount)
        *lineCount = extent.lineCount;
    return extent.size;
}

SIZE D3DFont::MeasureA(std::string_view text) const
{
    return Measure(to_wide(text));
}

const D3DFont::SDesc& D3DFont::desc() const
{
    return shared->desc;
}

int D3DFont::height() const
{
    return shared->desc.lf.lfHeight;
}

int D3DFont::lineHeight() const
{
    return shared->lineHeight;
}

int D3DFont::emWidth() const
{
    return shared->emWidth;
}
