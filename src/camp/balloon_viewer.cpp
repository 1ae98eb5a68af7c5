// The description balloon: its tokens, its contents and their rebuilding.

#include "camp/balloon_viewer.h"

#include "camp/system.h"
#include "corex/app_settings.h"
#include "corex/numbers.h"
#include "data/config/bt_config.h"
#include "data/query/io.h"
#include "corex/segment_text.h"
#include "ui/widget/font_text.h"
#include "ui/widget/image_tables.h"
#include "ui/widget/panels.h"

#include <algorithm>

namespace pellmar::camp {

namespace {

constexpr std::int32_t root_priority = 0x7fff8010;
constexpr std::int32_t balloon_advance_priority = 0x7ffffffb;
constexpr std::int32_t default_picture_id = 1013;
/// The first of the configured box levels under a sheer, by kind.
constexpr int sheer_level_entry = 225;
constexpr double alpha_per_second = 2.0;

constexpr float balloon_width = 896.0f;
/// What a line of text leaves free at the balloon's right edge.
constexpr float text_margin = 24.0f;
/// The size of the balloon's text, and the quarter lines that a line of it takes.
constexpr std::uint32_t balloon_text_size = 20;
constexpr std::int32_t full_line = 4;
constexpr float balloon_height = 144.0f;
constexpr float balloon_left = 192.0f;
constexpr float balloon_top = 560.0f;

} // namespace

class balloon_viewer_t::show_t {
public:
    explicit show_t(std::weak_ptr<balloon_viewer_t> viewer) : viewer_(std::move(viewer)) {}
    ~show_t()
    {
        if (const auto viewer = viewer_.lock())
            viewer->hide();
    }

private:
    std::weak_ptr<balloon_viewer_t> viewer_;
};

class balloon_viewer_t::sheer_t {
public:
    sheer_t(std::weak_ptr<balloon_viewer_t> viewer, double level)
        : level(level), viewer_(std::move(viewer))
    {
    }
    virtual ~sheer_t()
    {
        if (const auto viewer = viewer_.lock())
            viewer->refresh_sheer();
    }

    const double level;

private:
    std::weak_ptr<balloon_viewer_t> viewer_;
};

class balloon_viewer_t::bokeh_t {
public:
    explicit bokeh_t(std::weak_ptr<widget::balloon_box_t> box) : box_(std::move(box)) {}
    virtual ~bokeh_t()
    {
        if (const auto box = box_.lock())
            box->set_backdrop(false);
    }

private:
    std::weak_ptr<widget::balloon_box_t> box_;
};

balloon_viewer_t::balloon_viewer_t(const std::shared_ptr<balloon_viewer_t>& self, system_t& system)
    : base_viewer_t(self, system, root_priority), advancer::node_t(balloon_advance_priority),
      in_battle(system.io && system.io->in_battle()),
      default_picture(widget::make_user_icon(default_picture_id))
{
    root->bone = draw::make_translation(balloon_left, balloon_top);
    root->opacity = 0.0;
    system.advancers.push(self);
    const auto inset = static_cast<float>(4.0 / AppSettings.display_scale);
    box = keep(std::make_shared<widget::balloon_box_t>(
        RECTF{inset, inset, balloon_width - inset, balloon_height - inset}));
    root->children.push(box);
}

balloon_viewer_t::~balloon_viewer_t() = default;

std::shared_ptr<balloon_viewer_t> make_balloon_viewer(system_t& system)
{
    return pre_shared::make<balloon_viewer_t>(system);
}

std::shared_ptr<void> balloon_viewer_t::show()
{
    if (auto shown = shown_.lock())
        return shown;
    auto shown =
        std::make_shared<show_t>(std::static_pointer_cast<balloon_viewer_t>(shared_from_this()));
    shown_ = shown;
    root->opacity = 0.0;
    just_shown_ = true;
    return shown;
}

void balloon_viewer_t::hide()
{
    root->opacity = 0.0;
}

std::shared_ptr<void> balloon_viewer_t::sheer(std::uint8_t kind)
{
    const auto self = std::static_pointer_cast<balloon_viewer_t>(shared_from_this());
    auto bokeh = bokeh_.lock();
    if (!bokeh) {
        bokeh = std::make_shared<bokeh_t>(box);
        box->set_backdrop(true);
        bokeh_ = bokeh;
    }
    const double level = btconfig_float(sheer_level_entry + kind, 0.5f);
    while (!sheers_.empty() && sheers_.back().expired())
        sheers_.pop_back();
    std::shared_ptr<sheer_t> sheer = sheers_.empty() ? nullptr : sheers_.back().lock();
    if (!sheer || std::abs(sheer->level - level) > 0.01) {
        sheer = std::make_shared<sheer_t>(self, level);
        sheers_.push_back(sheer);
    }
    refresh_sheer();
    return std::make_shared<std::pair<std::shared_ptr<sheer_t>, std::shared_ptr<bokeh_t>>>(
        std::move(sheer), std::move(bokeh));
}

std::shared_ptr<void> balloon_viewer_t::show_sheer(std::uint8_t kind)
{
    return std::make_shared<std::pair<std::shared_ptr<void>, std::shared_ptr<void>>>(show(),
                                                                                     sheer(kind));
}

void balloon_viewer_t::refresh_sheer()
{
    while (!sheers_.empty() && sheers_.back().expired())
        sheers_.pop_back();
    target_alpha_ = sheers_.empty() ? 1.0 : sheers_.back().lock()->level;
}

double balloon_viewer_t::box_alpha() const
{
    return box->alpha();
}

balloon_viewer_t::content_t balloon_viewer_t::open_content()
{
    std::erase_if(contents_, [](const auto& entry) { return entry.second.owner.expired(); });
    if (++serial_ == 0)
        serial_ = 1;
    auto owner = std::make_shared<int>(0);
    const std::int32_t key = contents_.empty() ? 0 : contents_.rbegin()->first + 1;
    entry_t& entry = contents_[key];
    entry.owner = owner;
    entry.serial = serial_;
    return {owner, &entry.parts};
}

std::int32_t balloon_viewer_t::add_text(const content_t& content, std::int32_t y,
                                        std::int32_t align, const wstring_t& text, bool split,
                                        bool styled, double x)
{
    if (!content.parts)
        return y;
    const picture_t picture = icon_pictures.empty() ? nullptr : icon_pictures.back();
    auto add_line = [&](const wstring_t& line, std::int32_t advance) {
        auto part = std::make_shared<text_part_t>();
        part->x = x;
        part->y = y;
        part->align = align;
        part->text = line;
        part->advance = advance;
        part->styled = styled;
        part->picture = picture;
        content.parts->push_back(std::move(part));
        y += advance;
    };
    if (!split) {
        add_line(text, 4);
        return y;
    }
    // A line wider than the balloon goes on below, broken where its language lets it: left
    // whole, a long description would run past the balloon's edge and off the screen, where no
    // one could read it.
    const float room = balloon_width - text_margin - static_cast<float>(x * 10.0);
    const auto width = [](std::u16string_view piece) {
        return widget::font_text_width(piece, balloon_text_size);
    };
    for (const auto& [line, advance] : split_balloon_lines(text)) {
        const std::vector<std::u16string> pieces =
            fit_balloon_line(line.view(), room, LineBreakOpportunities(line.view()), width);
        for (std::size_t i = 0; i < pieces.size(); ++i)
            add_line(wstring_t(pieces[i]), i + 1 < pieces.size() ? full_line : advance);
    }
    return y;
}

std::int32_t balloon_viewer_t::add_text_left(const content_t& content, std::int32_t y,
                                             const wstring_t& text, bool split, bool styled,
                                             double x)
{
    return add_text(content, y, -1, text, split, styled, x);
}

std::int32_t balloon_viewer_t::add_text_right(const content_t& content, std::int32_t y,
                                              const wstring_t& text, bool split, double x)
{
    return add_text(content, y, 1, text, split, false, x);
}

void balloon_viewer_t::add_under_line(const content_t& content, std::int32_t y,
                                           float width, double left, double right)
{
    if (!content.parts)
        return;
    auto part = std::make_shared<under_line_part_t>();
    part->y = y;
    part->width = width;
    part->left = left;
    part->right = right;
    content.parts->push_back(std::move(part));
}

void balloon_viewer_t::advance(const advancer::state_t& state)
{
    for (auto entry = effects.begin(); entry != effects.end();) {
        const auto effect = entry->lock();
        entry = effect && (*effect)(state) ? std::next(entry) : effects.erase(entry);
    }
    if (!state.running)
        return;
    if (!shown_.expired())
        step_alpha(state.elapsed);
    while (!contents_.empty() && contents_.rbegin()->second.owner.expired())
        contents_.erase(std::prev(contents_.end()));
    const std::int32_t top_serial = contents_.empty() ? 0 : contents_.rbegin()->second.serial;
    if (top_serial != shown_serial_) {
        shown_serial_ = top_serial;
        rebuild_countdown_ = 2;
    }
    if (rebuild_countdown_ > 0 && --rebuild_countdown_ == 0)
        rebuild_content();
}

void balloon_viewer_t::step_alpha(double dt)
{
    if (just_shown_) {
        just_shown_ = false;
        root->opacity = 1.0;
        box->set_alpha(target_alpha_);
        return;
    }
    const double alpha = box->alpha();
    if (alpha == target_alpha_)
        return;
    const double step = alpha_per_second * dt;
    box->set_alpha(alpha < target_alpha_ ? std::min(target_alpha_, alpha + step)
                                         : std::max(target_alpha_, alpha - step));
}

void balloon_viewer_t::rebuild_content()
{
    built_t built;
    if (!contents_.empty())
        for (const auto& part : contents_.rbegin()->second.parts)
            part->build(*root, built, *this);
    built_.swap(built);
}

} // namespace pellmar::camp
