#include "battle/interface/hud/log_window.h"

#include "core/core.h"
#include "corex/format.h"
#include "data/text/text_tables.h"
#include "device/sound/sound_effects.h"
#include "ui/widget/boxes.h"
#include "ui/widget/font_text.h"
#include "ui/widget/menu/menu.h"

#include <algorithm>
#include <cwctype>

namespace pellmar {

wstring_t trim_white_space(const wstring_t& text)
{
    const auto blank = [](char16_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; };
    std::u16string_view view = text;
    while (!view.empty() && blank(view.front()))
        view.remove_prefix(1);
    while (!view.empty() && blank(view.back()))
        view.remove_suffix(1);
    return view.size() == text.size() ? text : wstring_t(view);
}

} // namespace pellmar

namespace pellmar::Interface {
namespace {

constexpr auto window_draw_priority = static_cast<std::int32_t>(0x7FFF8008u);
constexpr int line_font_size = 20;
constexpr float row_height = 24.0f;
constexpr float screen_width = 1280.0f;
constexpr float screen_height = 720.0f;
constexpr float backdrop_height = 144.0f;
constexpr float backdrop_margin = 48.0f;
/// The newest line stands this far above the screen's bottom edge, so that its descenders show.
constexpr float foot_margin = 8.0f;
constexpr std::size_t kept_lines = 4;
constexpr double fade_in_rate = 5.0;
constexpr double fade_out_rate = 2.0;

} // namespace

dynamic_log_t::dynamic_log_t(const std::shared_ptr<dynamic_log_t>& self, core::core_t& core)
    : draw::has_children_t(window_draw_priority), core_(core)
{
    bone = draw::make_translation(0.0f, screen_height - foot_margin);
    opacity = 0.0;
    backdrop_ = std::make_shared<widget::gradation_box_t>(
        RECTF{0.0f, -backdrop_height, screen_width, foot_margin}, widget::directional_t::up, 0x80000000,
        0x00000000, 1.0, 24.0f);
    children.push(backdrop_);
    core.advancers.push(self);
    core.drawers.push(self);
    core.suiciders.attach(self);
}

dynamic_log_t::~dynamic_log_t() = default;

void dynamic_log_t::set_row(line_t& line, double row)
{
    if (row == line.row)
        return;
    line.row = row;
    line.text->set_position({0.0f, static_cast<float>((row - newest_row) * row_height)});
}

void dynamic_log_t::add_line(const wstring_t& text, const watch_t& watch)
{
    int bound = newest_row;
    for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
        --bound;
        set_row(*line, std::min(line->row, static_cast<double>(bound)));
        if (line->life > 0.0)
            line->life = line_life;
    }
    while (lines_.size() > kept_lines)
        lines_.pop_front();

    auto& line = lines_.emplace_back();
    line.watch = watch;
    line.text = std::make_shared<widget::font_text_t>(line_font_size);
    line.text->set_align(widget::align::left, widget::align::bottom);
    line.text->set_text(text);
    children.push(line.text);
    set_row(line, newest_row);
}

std::shared_ptr<int> dynamic_log_t::hold()
{
    if (auto token = hold_.lock())
        return token;
    auto token = std::make_shared<int>(0);
    hold_ = token;
    return token;
}

std::pair<double, float> dynamic_log_t::step_lines(double dt)
{
    bool seen_live = false;
    int count = 0;
    double next_row = 1.0;
    double target = 0.0;
    float top = 0.0f;
    for (auto line = lines_.begin(); line != lines_.end();) {
        if (line->is_live()) {
            ++count;
            next_row = line->row + 1.0;
            top = std::min(top, line->text->position().y);
            target = 1.0;
            seen_live = true;
            ++line;
            continue;
        }
        // Expired lines slide towards the top at a row a second, and fade out above it.
        const double floor = seen_live ? next_row : count;
        set_row(*line, std::max(floor, line->row - dt));
        float offset = 0.0f;
        if (line->row >= 1.0) {
            target = 1.0;
        } else {
            const double faded = std::min(1.0, line->text->alpha() - dt);
            line->text->set_alpha(faded);
            if (faded <= 0.0) {
                line = lines_.erase(line);
                continue;
            }
            target = std::max(target, std::min(1.0, 2.0 * faded));
            offset = static_cast<float>((1.0 - faded) * row_height);
        }
        ++count;
        top = std::min(top, line->text->position().y + offset);
        if (seen_live)
            next_row += 1.0;
        ++line;
    }
    return {target, top};
}

void dynamic_log_t::fade_window(double target, double dt)
{
    if (is_held())
        opacity = std::max(0.0, opacity - fade_in_rate * dt);
    else if (opacity < target)
        opacity = std::min(target, opacity + fade_in_rate * dt);
    else
        opacity = std::max(target, opacity - fade_out_rate * dt);
}

void dynamic_log_t::advance(const advancer::state_t& state)
{
    if (!state.running)
        return;
    const double dt = state.elapsed;
    if (lines_.empty()) {
        suicide();
        return;
    }
    if (dt > 0.0 && !is_held()) {
        for (auto& line : lines_)
            line.life -= dt;
    }
    const auto [target, top] = step_lines(dt);
    if (lines_.empty()) {
        suicide();
        return;
    }
    fade_window(target, dt);
    const RECTF backdrop{0.0f, std::min(-backdrop_height, top - backdrop_margin), screen_width,
                         foot_margin};
    if (!(backdrop_->rect() == backdrop))
        backdrop_->set_rect(backdrop);
}

std::shared_ptr<dynamic_log_t> make_dynamic_log(core::core_t& core)
{
    return pre_shared::make<dynamic_log_t>(core);
}

// The cockpit's part

void cockpit_t::log(std::uint64_t sort_key, const wstring_t& text, const watch_t& watch)
{
    const wstring_t trimmed = trim_white_space(text);
    if (trimmed.empty() && watch.expired())
        return;
    const wstring_t& stored = *log_texts_.insert(trimmed).first;
    if (!stored.empty()) {
        log_entries_.push_back({sort_key, stored});
        log_unsorted_ = true;
    }
    auto window = log_window_.lock();
    if (!window) {
        window = make_dynamic_log(core);
        if (!log_shown_)
            log_holds_.push_back(window->hold());
        log_window_ = window;
    }
    window->add_line(stored, watch);
}

const std::vector<log_entry_t>& cockpit_t::sorted_log_entries()
{
    if (log_unsorted_) {
        log_unsorted_ = false;
        std::stable_sort(
            log_entries_.begin(), log_entries_.end(),
            [](const log_entry_t& a, const log_entry_t& b) { return a.sort_key < b.sort_key; });
    }
    return log_entries_;
}

std::shared_ptr<stable_log_t> cockpit_t::make_stable_log(bool with_cursor,
                                                         std::function<void()> on_close)
{
    if (log_entries_.empty())
        return nullptr;
    return Interface::make_stable_log(core, with_cursor ? 1 : 0, std::move(on_close),
                                      sorted_log_entries());
}

} // namespace pellmar::Interface
