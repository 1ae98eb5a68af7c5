#include "data/text/display_names.h"
#include "support/camp/camp_rig.h"

#include <gtest/gtest.h>

namespace pellmar::text {
namespace {

namespace world = support::world;

TEST(CampDisplayNames, EachKindOfIdHasItsColourAndUnknownKindsNoName)
{
    support::camp_rig_t rig;
    const std::pair<std::int32_t, const char16_t*> cases[] = {
        {world::hero, u"Hero"},
        {world::sword, u"[ffff40]Sword[]"},
        {world::bun, u"[ffff40]Bun[]"},
        {world::bite, u"[ff80ff]Bite[]"},
        {0x11000001, u""},       // Kind 17 is never shown.
        {0x7F000001, u""},
    };
    for (const auto& [id, name] : cases)
        EXPECT_EQ(id_display_name(id), name) << std::hex << id;
}

} // namespace
} // namespace pellmar::text
