// The captions at the top right of the camp screen.

#include "camp/captions.h"

#include "camp/system.h"
#include "corex/numbers.h"
#include "ui/widget/boxes.h"
#include "ui/widget/font_text.h"
#include "ui/widget/image_tables.h"

namespace pellmar::camp {

namespace {

constexpr std::int32_t root_priority = 0x7fff800a;
constexpr float root_x = 1280.0f;
constexpr float root_y = 60.0f;
constexpr float line_height = 20.0f;
/// The rows end this far left of the screen's right edge.
constexpr float row_right = -55.0f;
constexpr float band_width = 448.0f;
constexpr std::uint32_t band_colour = 0xA0000000;
constexpr float band_fade = 179.2f;
constexpr std::uint32_t text_size = 17;
constexpr std::int32_t icon_picture_id = 1013;

} // namespace

captions_t::captions_t(const std::shared_ptr<captions_t>& self, system_t& system)
    : root(std::make_shared<draw::has_children_t>(root_priority)), self_(self)
{
    root->bone = draw::make_translation(root_x, root_y);
    system.advancers.push(self);
    system.suiciders.attach(self);
    system.drawers.push(root);
}

captions_t::~captions_t() = default;

std::shared_ptr<captions_t> make_captions(system_t& system)
{
    return pre_shared::make<captions_t>(system);
}

std::shared_ptr<captions_i> current_captions()
{
    static std::weak_ptr<captions_t> remembered;
    if (auto captions = remembered.lock(); captions && captions->is_attached())
        return captions;
    const auto system = current_camp_system.lock();
    if (!system || !system->is_live())
        return nullptr;
    auto captions = make_captions(*system);
    remembered = captions;
    return captions;
}

void captions_t::set_captions(const wstring_t& text, const std::shared_ptr<void>& owner,
                              bool replace)
{
    set_captions(caption_map_t{{0, {{text, 1, 1}}}}, owner, replace);
}

void captions_t::set_captions(const caption_map_t& rows, const std::shared_ptr<void>& owner,
                              bool replace)
{
    set_captions(caption_map_t(rows), owner, replace);
}

void captions_t::set_captions(caption_map_t&& rows, const std::shared_ptr<void>& owner,
                              bool replace)
{
    if (replace)
        stack_.clear();
    else
        drop_expired();
    stack_.push_back({std::move(rows), owner});
    rebuild();
}

void captions_t::drop_expired()
{
    while (!stack_.empty() && stack_.back().owner.expired())
        stack_.pop_back();
}

void captions_t::advance(const advancer::state_t& state)
{
    if (!state.running)
        return;
    const std::size_t before = stack_.size();
    drop_expired();
    if (stack_.size() != before)
        rebuild();
}

void captions_t::rebuild()
{
    std::vector<std::shared_ptr<void>> old_nodes;
    old_nodes.swap(caption_nodes);
    drop_expired();
    if (stack_.empty()) {
        band.reset();
        shown_rows_ = 0;
        // Holds itself until the call is over.
        const auto self = self_.lock();
        suicide();
        return;
    }
    const caption_map_t& rows = stack_.back().rows;
    make_band(rows.empty() ? 1 : rows.rbegin()->first + 1);
    float y = first_row_y_;
    for (const auto& [number, row] : rows) {
        place_row(row, y);
        y += line_height;
    }
}

void captions_t::make_band(std::int32_t rows)
{
    if (rows == shown_rows_ && band)
        return;
    shown_rows_ = rows;
    const float half = static_cast<float>(rows - 1) * line_height / 2.0f;
    first_row_y_ = -half;
    const RECTF rect{-band_width, static_cast<float>(round_half_even(-22.1 - half)), 0.0f,
                     static_cast<float>(round_half_even(half + 6.8))};
    band = std::make_shared<widget::gradation_box_t>(rect, widget::directional_t(3), band_colour,
                                                     0x00000000, 1.0, band_fade);
    root->children.push(band);
}

void captions_t::place_row(const std::vector<caption_entry_t>& row, float y)
{
    float x = row_right;
    for (auto entry = row.rbegin(); entry != row.rend(); ++entry) {
        if (entry->width == 0)
            continue;
        const auto width = static_cast<float>(entry->width);
        float at = x;
        if (entry->align < 0) {
            x -= width;
            at = x;
        } else if (entry->align == 0) {
            x -= width / 2.0f;
            at = x;
            x -= width / 2.0f;
        } else {
            x -= width;
        }
        auto text = std::make_shared<widget::font_text_t>(text_size, D3DXVECTOR2{at, y});
        text->set_text(entry->text);
        text->effect = widget::text_effect::thin_outline;
        text->set_align(entry->align, 1);
        text->set_flags(text->flags() | D3DFont::kGreyIcons);
        text->set_icons(widget::make_user_icon(icon_picture_id));
        root->children.push(text);
        caption_nodes.push_back(std::move(text));
    }
}

} // namespace pellmar::camp
