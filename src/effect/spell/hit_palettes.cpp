#include "effect/spell/hit_palettes.h"

#include "corex/numbers.h"

#include <array>

namespace efEffect {

namespace {

/// One colour a kind, with the colour of every other kind last.
template <std::size_t Rows>
D3DCOLOR pick(const std::array<D3DCOLOR, Rows>& table, int kind)
{
    return kind >= 1 && kind < static_cast<int>(Rows) ? table[kind - 1] : table[Rows - 1];
}

constexpr std::array<D3DCOLOR, 7> spark_colours = {0xC8C85032, 0xC86464C8, 0xC832C832, 0xC8969632,
                                                   0xC8643296, 0xC8C86432, 0xC8C86432};
constexpr std::array<D3DCOLOR, 7> flash_colours = {0xC85032, 0x6464C8, 0x32C832, 0x969632,
                                                   0xC86496, 0xC86432, 0xC86432};
// Light fades to its own colour, unlike the default's red.
constexpr std::array<D3DCOLOR, 7> fade_colours = {0xC83232, 0x3232C8, 0x145014, 0x969632,
                                                  0x28143C, 0xC86432, 0xC85032};

struct PaletteRow {
    D3DCOLOR streak;
    D3DCOLOR second;
    D3DCOLOR third;
    D3DCOLOR sprayRing;
};

constexpr std::array<PaletteRow, 7> flash_palette = {{
    {0xB4C83232, 0xFFC83232, 0xA0C85032, 0xF0C83232},
    {0xB43232C8, 0xFF3232C8, 0xA06464C8, 0xF03232C8},
    {0x7864F064, 0xC864F064, 0x8C32C832, 0xF064F064},
    {0x64969632, 0xC8969632, 0x8CC86432, 0xF0969632},
    {0xA0643296, 0xF0643296, 0x8CC86496, 0xF0643296},
    {0x6EC86432, 0xDCC86432, 0x8C502814, 0xF0502814},
    {0x8C6464C8, 0xC86464C8, 0xB43232C8, 0xC86464C8},
}};

constexpr std::array<PaletteRow, 7> burst_palette = {{
    {0xB4C83232, 0xFFC83232, 0xDCC85032, 0xF0C83232},
    {0xB43232C8, 0xFF3232C8, 0xC86464C8, 0xF03232C8},
    {0x7864F064, 0xC864F064, 0xC832C832, 0xF064F064},
    {0x64969632, 0xC8969632, 0xC8C86432, 0xF0969632},
    {0xA0643296, 0xDC643296, 0xDCC86496, 0xF0643296},
    {0x6EC86432, 0xDCC86432, 0x8C502814, 0xF0502814},
    {0x8CC86432, 0xC8C86432, 0xDCC85032, 0xF0C85032},
}};

constexpr std::array<PaletteRow, 7> pale_burst_palette = {{
    {0xB4C83232, 0x78C83232, 0xDCC85032, 0xF0C83232},
    {0xB43232C8, 0x783232C8, 0xC86464C8, 0xF03232C8},
    {0x7864F064, 0x5A64F064, 0xC832C832, 0xF064F064},
    {0x64969632, 0x5A969632, 0xC8C86432, 0xF0969632},
    {0xA0643296, 0x6E643296, 0xDCC86496, 0xF0643296},
    {0x6EC86432, 0x64C86432, 0xDC502814, 0xF0502814},
    {0x8CC86432, 0x506464C8, 0xDCC85032, 0xF0C85032},
}};

void write(const std::array<PaletteRow, 7>& table, int kind, const HitPalette& out)
{
    const PaletteRow& row = kind >= 1 && kind <= 6 ? table[kind - 1] : table[6];
    const std::pair<D3DCOLOR*, D3DCOLOR> roles[] = {
        {out.streak, row.streak}, {out.second, row.second}, {out.third, row.third},
        {out.sprayRing, row.sprayRing}};
    for (const auto& [destination, colour] : roles) {
        if (destination)
            *destination = colour;
    }
}

} // namespace

D3DCOLOR hit_spark_colour(int kind)
{
    return pick(spark_colours, kind);
}

D3DCOLOR hit_flash_colour(int kind)
{
    return pick(flash_colours, kind);
}

D3DCOLOR hit_fade_colour(int kind)
{
    return pick(fade_colours, kind);
}

void hit_flash_palette(int kind, const HitPalette& out)
{
    write(flash_palette, kind, out);
}

void hit_burst_palette(int kind, const HitPalette& out)
{
    write(burst_palette, kind, out);
}

void hit_burst_palette_pale(int kind, const HitPalette& out)
{
    write(pale_burst_palette, kind, out);
}

int kind_of(float parameter)
{
    return real_to_int(parameter);
}

} // namespace efEffect
