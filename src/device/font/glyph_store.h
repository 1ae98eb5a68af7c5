#pragma once

#include "device/font/font.h"
#include "platform/glyphs/typeface.h"

#include <array>
#include <map>
#include <vector>

/// Where a cluster's picture lies, and the room it takes on the line.
struct Glyph {
    const D3DTexture* texture = nullptr; ///< Null when the font cannot show the cluster.
    RECT rect;
    float advance = 0;
    int overhang = 0; ///< What measuring adds when the glyph is the last of the line.
};

/// The glyphs and metrics that equal fonts share. There are two stores: an atlas of printable
/// ASCII, rendered once if the description asks for it, and a cache of equal cells for all else.
struct D3DFont::SSharedObject {
    SSharedObject(const SDesc& normalised, std::uint32_t textureSize);

    HRESULT Create();
    /// Whether it has its typeface, which it measures and draws with even when its glyph cache
    /// could not be made.
    bool HasTypeface() const { return typeface_ != nullptr; }

    /// Whether a font that is asked for so can use these glyphs.
    bool Serves(const SDesc& normalised, std::uint32_t wantedSize) const;

    /// The result holds until the next call, which may take its cell for another cluster.
    Glyph FindGlyph(std::u16string_view cluster);
    /// Paints the cluster into the cache now if it is not there, so that a text's new glyphs are
    /// all written before any of it is drawn: writing a texture that drawing still reads makes the
    /// device wait for that drawing, once a glyph.
    void ReadyGlyph(std::u16string_view cluster);

    const SDesc desc;
    const std::uint32_t textureSize;
    const int gammaPercent;
    int baselineOffset = 0; ///< Lifts the cell's room for accents above the drawing position.
    int lineHeight = 0;
    int emWidth = 0;
    int glyphLineHeight = 0; ///< The height of a cell of the cache.

private:
    static constexpr char16_t kFirstPrintable = 0x20;
    static constexpr char16_t kLastPrintable = 0x7E;
    /// The blank columns, one on either side, of an atlas entry.
    static constexpr int kAtlasMargins = 2;

    struct Slot {
        std::u16string text;
        RECT rect;
        float advance = 0;
    };

    bool LayoutAsciiAtlas(int edge);
    void CreateAsciiAtlas();
    HRESULT CreateGlyphCache();
    const Slot& FindSlot(std::u16string_view cluster);
    const Slot& RasterizeGlyph(std::u16string_view cluster);
    float MeasureAdvance(std::u16string_view cluster, float shift) const;
    void Paint(D3DTexture& texture, const RECT& cell, std::u16string_view cluster, float pen) const;

    std::shared_ptr<const platform::typeface_t> typeface_;
    std::shared_ptr<D3DTexture> asciiTexture_;
    std::array<RECT, kLastPrintable - kFirstPrintable + 1> asciiRects_;
    std::shared_ptr<D3DTexture> glyphTexture_;
    int cellWidth_ = 0;
    std::vector<Slot> slots_;
    std::size_t nextSlot_ = 0; ///< An empty one, or the one that was filled longest ago.
    std::map<std::u16string, std::size_t, std::less<>> slotByText_;
};
