#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct font_entry_t;
struct ui_text_table_t;

inline constexpr std::int32_t FW_NORMAL = 400;
inline constexpr std::int32_t FW_BOLD = 700;
inline constexpr std::uint8_t ANSI_CHARSET = 0;
inline constexpr std::uint8_t DEFAULT_CHARSET = 1;
inline constexpr std::uint8_t NONANTIALIASED_QUALITY = 3;
inline constexpr std::uint8_t ANTIALIASED_QUALITY = 4;

/// A font as it is asked for. The setting "MessageFont" stores one as it is.
struct LOGFONTW {
    std::int32_t lfHeight = 0; ///< In pixels; the sign does not matter.
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    char16_t lfFaceName[32] = {};

    /// Safe even when a stored name lacks its terminator.
    std::u16string_view face() const;
    /// Keeps the first 31 characters.
    void set_face(std::u16string_view face);

    bool operator==(const LOGFONTW&) const = default;
};

static_assert(sizeof(LOGFONTW) == 92);

/// A font with the way it is to be built and drawn.
struct FontDesc {
    // The low flags say how the font is built; all higher ones are drawing flags.
    static constexpr std::uint32_t ascii_atlas = 1;
    static constexpr std::uint32_t proportional = 2;
    static constexpr std::uint32_t pitch_from_font = 4;
    static constexpr std::uint32_t creation_flags = 7;

    LOGFONTW lf;
    std::uint32_t flags = 0;
    float scale = 0; ///< Multiplies the height when above 0.

    bool operator==(const FontDesc&) const = default;
};

static_assert(sizeof(FontDesc) == 100);

/// What a font is for. Menus and widgets store the numbers; any other number means `text`.
enum class font_role_t : std::int32_t {
    plain = 0,
    text = 1,
    caption = 2,
    heading = 3,
    default_fixed = 4,
    default_proportional = 5,
    message = 6,
    menu = 7,
    accent = 8,
    default_proportional_too = 9,
};

/// The names by which a language file sets the fonts of the roles.
std::span<const std::string_view> font_role_names();

/// The current language's font for a role, at the base height of 25 pixels. Each role has four
/// variants: normal or alternate face, proportional or of fixed pitch.
FontDesc GetFontDescForRole(font_role_t role, bool alternate = false, bool proportional = true);

inline FontDesc BuildLanguageFontDesc()
{
    return GetFontDescForRole(font_role_t::text);
}

inline FontDesc GetDefaultFontDescA()
{
    return GetFontDescForRole(font_role_t::default_fixed);
}

inline FontDesc GetDefaultFontDescB()
{
    return GetFontDescForRole(font_role_t::default_proportional);
}

inline FontDesc GetLanguageFontDescA()
{
    return GetFontDescForRole(font_role_t::message);
}

inline FontDesc GetLanguageFontDescB()
{
    return GetFontDescForRole(font_role_t::menu);
}

/// The first of `entries` whose face is installed, else the last. There must be at least one.
const font_entry_t& SelectInstalledFontFace(std::span<const font_entry_t> entries);

/// The `lfHeight` of a size in points, at 96 dots per inch.
std::int32_t PointToFontHeight(float points);

/// The font of a dialog whose texts are in `table`.
FontDesc MakeLogFont(const ui_text_table_t& table);
