#include "core/debug_overlay.h"

#include "corex/app_settings.h"
#include "device/font/font.h"
#include "device/graphics/state_guards.h"
#include "device/input/input_snapshot.h"

#include <utility>

namespace pellmar::debugdraw {

namespace {

constexpr float font_scale = 0.64f;
constexpr int margin = 8;
constexpr D3DCOLOR text_colour = 0xFFFFFFFF;
constexpr D3DCOLOR shadow_colour = 0xFF000000;

} // namespace

std::shared_ptr<void> debug_t::raw_push(supplier_t supplier)
{
    return ptr_container::push_weak(suppliers_, std::make_shared<supplier_t>(std::move(supplier)));
}

bool debug_t::holds_keys() const
{
    return shown_ && input_snapshot().keyDown(VK_APPS);
}

void debug_t::update(const advancer::state_t& state)
{
    const InputSnapshot& in = input_snapshot();
    if (state.pending && in.keyDown(VK_APPS) && in.keyPressed(VK_F5))
        shown_ = !shown_;
}

void debug_t::draw()
{
    if (!shown_ || !ensure_font())
        return;

    const graphic::state_guard_t guard;
    const int x = AppSettings.view_rect.left + margin;
    int y = AppSettings.view_rect.top + margin;
    suppliers_.for_each([&](const auto& supplier) {
        wstring_t line;
        (*supplier)(line);
        font_->color = shadow_colour;
        font_->Draw(x + 1, y + 1, line);
        font_->color = text_colour;
        font_->Draw(x, y, line);
        y += font_->lineHeight();
    });
}

bool debug_t::ensure_font()
{
    if (!font_) {
        FontDesc desc = GetDefaultFontDescA();
        desc.scale = font_scale * static_cast<float>(AppSettings.display_scale);
        desc.flags |= D3DFont::kNoMarkup;
        D3DFont::Acquire(font_, desc);
    }
    return font_ != nullptr;
}

} // namespace pellmar::debugdraw
