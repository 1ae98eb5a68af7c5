#include "ui/menu2/bokeh.h"

#include "corex/app_settings.h"
#include "corex/numbers.h"
#include "device/graphics/application.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/texture.h"
#include "ui/menu2/drawing_state.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace menu2 {
namespace {

using namespace pellmar::graphic;

constexpr int first_texture_edge = 512;
constexpr int least_texture_edge = 32;
/// How far around the rectangle the capture reaches, in design pixels. No tap goes further.
constexpr double capture_margin = 4.0;

struct Tap {
    double dx; ///< In design pixels.
    double dy;
    D3DCOLOR colour;
};

/// The first darkens; the others smear.
constexpr Tap taps[] = {
    {0, 0, 0xFFB2B2B2},        {-1.25, -1.25, 0x3FFFFFFF}, {1.25, -1.25, 0x3FFFFFFF},
    {-1.25, 1.25, 0x3FFFFFFF}, {1.25, 1.25, 0x3FFFFFFF},   {0, -2.5, 0x1FFFFFFF},
    {0, 2.5, 0x1FFFFFFF},      {-2.5, 0, 0x1FFFFFFF},      {2.5, 0, 0x1FFFFFFF},
};

constexpr int strip_as_triangles[] = {0, 1, 3, 0, 3, 2};
using TapVertices = std::array<screen_vertex_t, std::size(taps) * std::size(strip_as_triangles)>;

TapVertices make_taps(const RECT& area, const RECTF& uv, float alpha)
{
    TapVertices vertices;
    auto vertex = vertices.begin();
    for (const Tap& tap : taps) {
        const int tap_alpha = real_to_int(std::clamp(alpha_of(tap.colour) * alpha, 0.0f, 255.0f));
        const auto quad = MakeScreenQuad(ToRectF(area), uv, with_alpha(tap.colour, tap_alpha));
        for (const int corner : strip_as_triangles) {
            *vertex = quad[corner];
            vertex->x += static_cast<float>(tap.dx * AppSettings.display_scale);
            vertex->y += static_cast<float>(tap.dy * AppSettings.display_scale);
            ++vertex;
        }
    }
    return vertices;
}

bool draw_taps(const TapVertices& vertices, const D3DTexture& capture, const RECT& clip)
{
    const FilterState filter(D3DTEXF_LINEAR);
    const device_sampler_state_guard clamping[] = {{0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP},
                                                   {0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP}};
    const render_state_guard states[] = {{D3DRS_CULLMODE, D3DCULL_NONE},
                                         {D3DRS_LIGHTING, false},
                                         {D3DRS_ZENABLE, false},
                                         {D3DRS_ZWRITEENABLE, false},
                                         {D3DRS_ZFUNC, D3DCMP_ALWAYS},
                                         {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                                         {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                                         {D3DRS_BLENDOP, D3DBLENDOP_ADD},
                                         {D3DRS_ALPHABLENDENABLE, true},
                                         {D3DRS_ALPHATESTENABLE, false}};
    // Whatever alpha the back buffer holds means nothing.
    const device_stage_state_guard tap_alpha[] = {{0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
                                                  {0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE}};
    const fvf_guard fvf(screen_vertex_t::fvf);
    const texture_bind_guard texture(&capture);
    const scissor_guard scissor(clip);
    return SUCCEEDED(D3DApp::Device().DrawPrimitiveUP(D3DPT_TRIANGLELIST, vertices.size() / 3,
                                                      vertices.data(), sizeof(screen_vertex_t)));
}

std::shared_ptr<D3DTexture> create_capture_texture(int least_wanted)
{
    int edge = first_texture_edge;
    while (edge < least_wanted)
        edge *= 2;
    for (; edge >= least_texture_edge; edge /= 2) {
        std::shared_ptr<D3DTexture> texture;
        if (SUCCEEDED(D3DTexture::CreateNew(texture, edge, edge)) && texture->texture) {
            texture->SetName(u"Bokeh");
            return texture;
        }
    }
    return nullptr;
}

} // namespace

struct bokeh_t::shared_t {
    shared_t() { D3DApp::AddDeviceHandler(on_reset, this); }
    shared_t(const shared_t&) = delete;
    shared_t& operator=(const shared_t&) = delete;
    ~shared_t() { D3DApp::RemoveDeviceHandler(on_reset, this); }

    static void on_reset(int /*phase*/, int /*success*/, void* context)
    {
        auto& self = *static_cast<shared_t*>(context);
        self.texture.reset();
        self.needs_texture = true;
        self.needed_width = 0;
        self.needed_height = 0;
    }

    /// A square that holds `half_width` by `half_height` if one can be had, else a smaller one,
    /// else null. A size that has failed is not tried again before a reset.
    const D3DTexture* texture_for(int half_width, int half_height)
    {
        if (!needs_texture && (half_width > needed_width || half_height > needed_height)) {
            needed_width = std::max(needed_width, half_width);
            needed_height = std::max(needed_height, half_height);
            if (texture)
                needs_texture = texture->textureWidth < static_cast<std::uint32_t>(half_width) ||
                                texture->textureHeight < static_cast<std::uint32_t>(half_height);
        }
        if (std::exchange(needs_texture, false)) {
            texture.reset();
            needed_width = half_width;
            needed_height = half_height;
            texture = create_capture_texture(std::max(half_width, half_height));
        }
        return texture && texture->texture ? texture.get() : nullptr;
    }

    std::shared_ptr<D3DTexture> texture;
    bool needs_texture = true;
    int needed_width = 0;
    int needed_height = 0;
};

bokeh_t::bokeh_t()
{
    static std::weak_ptr<shared_t> current;
    shared_ = current.lock();
    if (!shared_)
        current = shared_ = std::make_shared<shared_t>();
}

bool bokeh_t::Attach(std::shared_ptr<bokeh_t>& slot, const RECT& rect, float alpha)
{
    if (!slot)
        slot = std::make_shared<bokeh_t>();
    return slot->Draw(rect, alpha);
}

bool bokeh_t::Draw(const RECT& rect, float alpha)
{
    platform::GraphicsDevice& device = D3DApp::Device();
    const std::shared_ptr<platform::Surface>& back_buffer = device.GetBackBuffer();
    if (!back_buffer)
        return false;
    const platform::Surface& screen = *back_buffer;
    const RECT area = intersection(rect, screen.bounds());
    if (area.width() < 2 || area.height() < 2)
        return false;
    // Half the size is sharp enough for a blur.
    const D3DTexture* capture = shared_->texture_for(area.width() / 2, area.height() / 2);
    if (!capture)
        return false;

    const int margin = real_to_int(std::ceil(capture_margin * AppSettings.display_scale));
    const RECT source = intersection(
        {area.left - margin, area.top - margin, area.right + margin, area.bottom + margin},
        screen.bounds());
    const RECT copy =
        intersection({0, 0, source.width(), source.height()}, capture->texture->bounds());
    if (FAILED(device.StretchRect(screen, &source, *capture->texture, &copy, D3DTEXF_LINEAR)))
        return false;
    return draw_taps(make_taps(source, capture->ToTexCoords(ToRectF(copy)), alpha), *capture, area);
}

} // namespace menu2
