#pragma once

#include "platform/basic_types.h"
#include "platform/gfx/rect_f.h"
#include "platform/math/color.h"

#include <map>
#include <memory>
#include <string_view>

class D3DTexture;

/// A sheet of square icons for the icon codes of texts, numbered row by row.
struct D3DFont_UserIcon {
    D3DFont_UserIcon() = default;
    /// As many icons as the picture has room for. `texture` is null when it cannot be read.
    D3DFont_UserIcon(std::u16string_view path, int cellSize);

    /// Leaves sampler 0 with the filters that suit the icon's size.
    HRESULT Draw(const RECTF& destination, int index, D3DCOLOR color) const;

    std::shared_ptr<D3DTexture> texture;
    int columns = 16;
    int rows = 16;
    int cellSize = 16;
};

/// The sheet of all fonts that have none of their own.
const D3DFont_UserIcon& global_user_icon();

/// Makes a picture the global sheet. True when that has a texture now.
bool load_user_icon_texture(std::u16string_view path, int columns, int rows, int cellSize);
void release_user_icon_texture();

/// Sheets that menus share, by cell size. D3DFont::ReleaseAll empties it.
std::map<int, std::shared_ptr<D3DFont_UserIcon>>& user_icons_by_size();
