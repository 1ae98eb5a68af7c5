#include "ui/widget/image_text.h"

#include "corex/numbers.h"
#include "device/graphics/guards.h"

#include <algorithm>
#include <limits>
#include <string>

namespace pellmar::widget {
namespace {

/// The row starts this far from a whole pixel, toward where it was asked to be.
constexpr float nudge = 0.15f;

} // namespace

image_text_t::image_text_t(std::int32_t glyph_set_id, D3DXVECTOR2 position, float scale,
                           double alpha)
    : glyphs_(find_glyph_set(glyph_set_id))
{
    position_ = position;
    scale_ = scale;
    alpha_ = alpha;
}

image_text_t& image_text_t::set_number(std::int32_t number)
{
    return set_content(&content_t::number, number);
}

image_text_t& image_text_t::set_lead(std::int32_t code)
{
    return set_content(&content_t::lead, code);
}

image_text_t& image_text_t::set_trail(std::int32_t code)
{
    return set_content(&content_t::trail, code);
}

image_text_t& image_text_t::set_content(std::int32_t content_t::*field, std::int32_t value)
{
    // Made on first use with nothing to show; only a value that differs is news.
    if (!content_)
        content_.emplace();
    if ((*content_).*field != value) {
        (*content_).*field = value;
        ++content_revision;
    }
    return *this;
}

std::vector<std::int32_t> image_text_t::codes() const
{
    std::vector<std::int32_t> codes;
    if (!content_)
        return codes;
    if (content_->lead != no_glyph)
        codes.push_back(content_->lead);
    for (const char digit : std::to_string(static_cast<std::uint32_t>(content_->number)))
        codes.push_back(digit - '0');
    if (content_->trail != no_glyph)
        codes.push_back(content_->trail);
    return codes;
}

void image_text_t::build_row()
{
    // The old glyphs keep their picture loaded for the new ones.
    const std::vector<item_t> old_items = std::exchange(items_, {});
    pen_ = 0.0f;
    top_ = std::numeric_limits<float>::max();
    bottom_ = -top_;

    std::int32_t previous = no_glyph;
    for (const std::int32_t code : codes())
        append_glyph(std::exchange(previous, code), code);
    if (!items_.empty())
        pen_ += items_.back().entry->width - items_.back().entry->advance;
}

void image_text_t::append_glyph(std::int32_t previous, std::int32_t code)
{
    if (code < 0 || code >= std::ssize(glyphs_->glyph_table))
        return;
    const charcodeinf_t::entry_t& entry = glyphs_->glyph_table[code];
    const imageinf_t* record = find_imageinf(entry.image);
    if (record) {
        top_ = std::min(top_, record->pivot().y);
        bottom_ = std::max(bottom_, record->pivot().y + record->bottom - record->top);
    }
    const auto pair = glyphs_->kerning_table.find({previous, code});
    const float adjust = pair != glyphs_->kerning_table.end() ? pair->second : 0.0f;

    items_.push_back({adjust, &entry, std::make_unique<image_box_t>(image_t(record))});
    items_.back().box->set_round(round());
    pen_ += adjust + entry.advance;
}

/// The position of the first glyph.
D3DXVECTOR2 image_text_t::row_start() const
{
    const float first = items_.front().entry->origin;
    const float last = items_.back().entry->origin;
    float x = round_half_even_f(position().x);
    x += x > position().x ? -nudge : nudge;
    switch (align().horizontal) {
    case align::left: x += first * scale(); break;
    case align::centre: x -= (pen_ * 0.5f - (first + last) * 0.5f) * scale(); break;
    default: x -= (pen_ - last) * scale(); break;
    }

    float y = position().y;
    switch (align().vertical) {
    case align::top: y -= top_ * scale(); break;
    case align::centre: y -= ((bottom_ - top_) * 0.5f + top_) * scale(); break;
    case align::baseline: break;
    default: y -= bottom_ * scale(); break;
    }
    return {x, round_half_even_f(y)};
}

void image_text_t::place_row()
{
    if (items_.empty())
        return;
    D3DXVECTOR2 pen = row_start();
    for (const item_t& item : items_) {
        pen.x += scale() * item.adjust;
        item.box->set_position(pen).set_scale(scale());
        pen.x += scale() * item.entry->advance;
    }
}

void image_text_t::prepare(const draw::context_t& /*context*/)
{
    if (seen_content_.catch_up(content_revision)) {
        build_row();
        seen_placement_.forget();
        seen_colour_.forget();
    }
    if (seen_placement_.catch_up(placement_revision))
        place_row();
    if (seen_colour_.catch_up(colour_revision))
        for (const item_t& item : items_)
            item.box->set_color(color()).set_alpha(alpha());
}

void image_text_t::draw(const draw::context_t& context)
{
    std::optional<graphic::sampler_filter_guard> smoothing;
    if (!round())
        smoothing.emplace(D3DTEXF_LINEAR);
    for (const item_t& item : items_)
        item.box->draw(context);
}

} // namespace pellmar::widget
