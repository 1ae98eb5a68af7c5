#pragma once

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "ui/any.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class D3DFont;

namespace menu2 {

class ClipState;
class CMenu2;

/// Bits of `CMenu2Item::flags`. The higher ones are free for a menu's owner.
namespace item_flag {
inline constexpr std::uint32_t no_cursor_box = 0x2;
inline constexpr std::uint32_t skipped = 0x8;              ///< The cursor passes over it.
inline constexpr std::uint32_t decide_without_cell = 0x10; ///< A decide here reports no cell.
inline constexpr std::uint32_t cancel_without_cell = 0x20;
inline constexpr std::uint32_t no_hover = 0x100;  ///< The pointer here is not over the menu.
inline constexpr std::uint32_t no_repeat = 0x200; ///< A held decide acts only once.
/// Closing punctuation at the end of the text is measured in its narrow form.
inline constexpr std::uint32_t narrow_line_end = 0x400;
inline constexpr std::uint32_t no_markup = 0x800;
inline constexpr std::uint32_t shrink_x = 0x1000; ///< Squeezed, if need be, to fit its cell.
inline constexpr std::uint32_t shrink_y = 0x2000;
inline constexpr std::uint32_t centre = 0x10000; ///< Left, without either.
inline constexpr std::uint32_t right = 0x20000;
inline constexpr std::uint32_t top = 0x100000; ///< Halfway down, without either.
inline constexpr std::uint32_t bottom = 0x200000;

inline constexpr std::uint32_t alignment = shrink_x | shrink_y | centre | right | top | bottom;
/// A line that is only there to be read (0x1A).
inline constexpr std::uint32_t label = no_cursor_box | skipped | decide_without_cell;
} // namespace item_flag

/// Half as bright, and as opaque.
constexpr D3DCOLOR DimColour(D3DCOLOR colour)
{
    return ((colour >> 1) & 0x7F7F7F) | (colour & 0xFF000000);
}

/// One cell of a grid menu. It is moved, never copied.
class CMenu2Item {
public:
    /// How the item's menu stands; an index of `colours`.
    enum State : int { focused, unfocused, covered };

    static constexpr D3DCOLOR kMarkedColour = 0xFF40FF80;

    /// Where a text stands in its cell, kept for as long as nothing that decides it changes.
    struct LayoutCache {
        struct Key {
            std::uint32_t revision = 0;
            const D3DFont* font = nullptr;
            int font_height = 0; ///< A new font may stand at the address of an old one.
            D3DXVECTOR2 cell;
            D3DXVECTOR2 scale{1, 1};

            bool operator==(const Key&) const = default;
        };

        Key key;
        D3DXVECTOR2 draw_scale{1, 1};
        D3DXVECTOR2 offset;
    };

    struct SDrawParam {
        D3DFont* font = nullptr;
        CMenu2Item* item = nullptr;
        State state = focused;
        /// The cell. A row header has x -1 and a column head y -1; their other coordinate counts
        /// from the first one that is drawn.
        int x = 0;
        int y = 0;
        float left = 0;
        float top = 0;
        float width = 0;
        float height = 0;
        ClipState* clip = nullptr;
    };

    struct SBalloonParam {
        CMenu2Item* item = nullptr;
        State state = focused;
        float left = 0;
        float top = 0;
        float width = 0;
        float height = 0;
    };

    /// Draws the item's text, aligned in its cell.
    struct CDefaultDraw {
        void operator()(const CMenu2& menu, const SDrawParam& param) const;
    };

    /// Asks for a balloon with the item's `balloon_text`, and answers the request's id or 0.
    struct CDefaultBalloon {
        std::uint32_t operator()(const CMenu2& menu, const SBalloonParam& param) const;
    };

    CMenu2Item() = default;
    CMenu2Item(std::uint32_t flags, std::u16string text, any::CAny payload = {});
    CMenu2Item(std::uint32_t flags, std::u16string text, D3DCOLOR colour, any::CAny payload);
    CMenu2Item(CMenu2Item&& other) noexcept;
    CMenu2Item& operator=(CMenu2Item&& other) noexcept;

    void SetText(std::u16string_view new_text);
    /// The colour in the top group; half as bright under it.
    void SetColour(D3DCOLOR colour);
    /// Light green in every state, as a chosen row is shown.
    void SetMarkedColour();
    void SetOutline(D3DCOLOR colour);

    /// The payload's integer, or 0.
    std::int32_t GetValue() const { return payload.integer(); }
    void SetValue(std::int32_t value) { payload = value; }

    bool Has(std::uint32_t flag) const { return (flags & flag) != 0; }
    /// Call it after writing `text` or `flags` directly.
    void Touch();

    /// The cache that this item's alignment needs: none for plain top-left text.
    LayoutCache* GetLayoutCache();
    /// The flags that `font` draws and measures this item's text with.
    std::uint32_t TextFlags(const D3DFont& font) const;

    std::u16string text;
    std::u16string balloon_text;
    std::array<D3DCOLOR, 3> colours{0xFFFFFFFF, 0xFFFFFFFF, 0xFF7F7F7F}; ///< By `State`.
    D3DCOLOR outline = 0; ///< 0 for none. Its alpha follows the text's.
    std::uint32_t flags = 0;
    any::CAny payload;
    std::uint32_t revision = 1; ///< Counts the changes that show; never 0.
    std::unique_ptr<LayoutCache> layout_cache;

private:
    void SetColours(const std::array<D3DCOLOR, 3>& new_colours);
};

/// Draws one text in the cell of `param`, moved by `offset`. Without a cache the text stands at the
/// cell's top left corner, whatever `alignment` says.
void DrawItemText(const CMenu2Item::SDrawParam& param, D3DFont& font, D3DCOLOR colour,
                  D3DCOLOR outline, D3DXVECTOR2 offset, std::u16string_view text,
                  std::uint32_t alignment, CMenu2Item::LayoutCache* cache);

/// `text` with its last character, not counting blanks, replaced: each character of `find` in turn
/// gives way to the one at the same place in `replace`.
std::u16string SubstituteLineEnd(std::u16string_view text, std::u16string_view find,
                                 std::u16string_view replace);

} // namespace menu2
