#include "ui/menu2/menu_item.h"

#include "device/font/font.h"

#include <utility>

namespace menu2 {

CMenu2Item::CMenu2Item(std::uint32_t flags, std::u16string text, any::CAny payload)
    : text(std::move(text)), flags(flags), payload(std::move(payload))
{
}

CMenu2Item::CMenu2Item(std::uint32_t flags, std::u16string text, D3DCOLOR colour, any::CAny payload)
    : text(std::move(text)), colours{colour, colour, DimColour(colour)}, flags(flags),
      payload(std::move(payload))
{
}

CMenu2Item::CMenu2Item(CMenu2Item&& other) noexcept
{
    *this = std::move(other);
    revision = 1;
}

CMenu2Item& CMenu2Item::operator=(CMenu2Item&& other) noexcept
{
    if (this == &other)
        return *this;
    text = std::exchange(other.text, {});
    balloon_text = std::exchange(other.balloon_text, {});
    colours = other.colours;
    outline = other.outline;
    flags = other.flags;
    payload = std::move(other.payload);
    layout_cache = std::move(other.layout_cache);
    if (layout_cache)
        layout_cache->key = {}; // It counted the other item's revisions.
    Touch();
    other.Touch();
    return *this;
}

void CMenu2Item::Touch()
{
    if (++revision == 0)
        revision = 1;
}

void CMenu2Item::SetText(std::u16string_view new_text)
{
    if (text == new_text)
        return;
    text = new_text;
    Touch();
}

void CMenu2Item::SetColours(const std::array<D3DCOLOR, 3>& new_colours)
{
    for (std::size_t state = 0; state < colours.size(); ++state) {
        if (std::exchange(colours[state], new_colours[state]) != new_colours[state])
            Touch();
    }
}

void CMenu2Item::SetColour(D3DCOLOR colour)
{
    SetColours({colour, colour, DimColour(colour)});
}

void CMenu2Item::SetMarkedColour()
{
    SetColours({kMarkedColour, kMarkedColour, kMarkedColour});
}

void CMenu2Item::SetOutline(D3DCOLOR colour)
{
    if (std::exchange(outline, colour) != colour)
        Touch();
}

CMenu2Item::LayoutCache* CMenu2Item::GetLayoutCache()
{
    if ((flags & item_flag::alignment) == item_flag::top)
        return nullptr;
    if (!layout_cache)
        layout_cache = std::make_unique<LayoutCache>();
    return layout_cache.get();
}

std::uint32_t CMenu2Item::TextFlags(const D3DFont& font) const
{
    return font.drawFlags | (Has(item_flag::no_markup) ? D3DFont::kNoMarkup : 0);
}

} // namespace menu2
