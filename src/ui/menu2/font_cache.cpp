#include "ui/menu2/font_cache.h"

#include "device/font/font.h"

namespace menu2 {

std::shared_ptr<D3DFont> GetFont(const FontRequest& request)
{
    FontDesc desc = GetFontDescForRole(request.role, request.variant_a, request.variant_b);
    desc.lf.lfHeight = request.height;
    desc.flags = (desc.flags & FontDesc::proportional) | request.flags;
    std::shared_ptr<D3DFont> font;
    D3DFont::Acquire(font, desc, request.texture_size);
    return font;
}

} // namespace menu2
