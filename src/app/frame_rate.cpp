#include "app/frame_rate.h"

#include "corex/app_settings.h"
#include "corex/clock.h"
#include "corex/format.h"
#include "device/font/font.h"
#include "device/graphics/state_guards.h"

#include <optional>

namespace app {
namespace {

constexpr double counting_period = 0.5;
constexpr int margin = 4;
constexpr D3DCOLOR text_colour = 0xFFFFFFFF;
constexpr D3DCOLOR shadow_colour = 0xFF000000;

struct meter_t {
    double period_start = GetElapsedSeconds();
    int frames = 0;
    double rate = 0.0;
    std::shared_ptr<D3DFont> font;

    void count_frame()
    {
        const double elapsed = GetElapsedSeconds() - period_start;
        if (elapsed >= counting_period) {
            rate = frames / elapsed;
            period_start += elapsed;
            frames = 0;
        }
        ++frames;
    }
};

std::optional<meter_t> meter;

std::shared_ptr<D3DFont> make_font()
{
    FontDesc description = GetDefaultFontDescA();
    description.lf.lfHeight = AppSettings.BaseFontHeight * 2 / 3;
    std::shared_ptr<D3DFont> font;
    D3DFont::Acquire(font, description);
    return font;
}

} // namespace

void draw_frame_rate()
{
    if (!AppSettings.FpsVisible)
        return release_frame_rate();
    if (!meter)
        meter = meter_t{.font = make_font()};
    meter->count_frame();
    if (!meter->font)
        return;

    const pellmar::graphic::state_guard_t guard;
    const std::u16string text = format_text(u"%.1f fps", meter->rate);
    meter->font->color = shadow_colour;
    meter->font->Draw(margin + 1, margin + 1, text);
    meter->font->color = text_colour;
    meter->font->Draw(margin, margin, text);
}

void release_frame_rate()
{
    meter.reset();
}

} // namespace app
