// The descriptions of menu entries that are neither items, skills nor valets.

#include "camp/plain_balloons.h"

#include "camp/balloon_viewer.h"
#include "data/text/text_tables.h"

namespace pellmar::camp {

namespace {

/// The variant of a menu text that describes it.
constexpr std::size_t description_variant = 1;
/// Where the title and the description stand, in quarter lines.
constexpr std::int32_t title_y = 1;
constexpr std::int32_t description_y = 5;

} // namespace

std::shared_ptr<void> make_text_balloon(balloon_viewer_t& viewer, text_id id)
{
    const balloon_viewer_t::content_t content = viewer.open_content();
    viewer.add_text_left(content, title_y, bt_menu_text(id), false, false, 0.0);
    viewer.add_text_left(content, description_y, bt_menu_text(id, description_variant), true, false,
                         0.0);
    return content.owner;
}

} // namespace pellmar::camp
