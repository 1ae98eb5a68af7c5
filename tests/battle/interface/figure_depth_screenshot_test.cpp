#include "battle/stratum/grid.h"
#include "screen_rig.h"

#include <algorithm>
#include <vector>

namespace pellmar::Interface {
namespace {

/// The sample's figures on a floor seen as the vault's camera sees it.
class FigureDepth : public testing::ScreenTest {
protected:
    FigureDepth()
    {
        build_field("@bg_color 79 122 74 @camera 0 0 0  0 50 105 @perspective 25 10 400");
    }

    /// The screen drawn again with no time gone by, so that every figure keeps its pose. A body
    /// takes a moved actor's place on the first draw, and shows it on the next.
    std::vector<D3DCOLOR> still_screen()
    {
        for (int draw = 0; draw < 2; ++draw) {
            graphics.clear(testing::grass);
            stage->update(0.0);
            stage->draw();
        }
        return graphics.frame().pixels;
    }

    static constexpr std::int32_t maren = 10;
    static constexpr std::int32_t boulder = 1016;
    /// Far off the floor, out of the picture.
    static constexpr horizontal_t aside{-60, -60};
};

// Maren leans in to strike a boulder, a stone as tall as she is. From behind it, however near she
// comes, it hides what of her is behind it and she shows only over its top; from before it, she
// is drawn over it.
TEST_P(FigureDepth, AFigureLeaningInAtABoulderIsHiddenByItFromBehindOnly)
{
    const horizontal_t stone_cell{8, 8};
    struct side_t {
        const char* name;
        horizontal_t from;
        bool hidden;
    };
    // The camera looks from the south, from higher z.
    const side_t sides[] = {{"behind", {8, 7}, true}, {"before", {8, 9}, false}};
    const auto figure = add(1, aside, marker_kind::player, maren);
    ASSERT_TRUE(figure);
    // The floor alone, and the bars beside it on a screen that is not as wide.
    frames(3);
    const std::vector<D3DCOLOR> floor = still_screen();
    ASSERT_TRUE(add(2, stone_cell, marker_kind::enemy, boulder));
    frames(3);
    for (const side_t& side : sides) {
        const D3DXVECTOR3 from = stratum::grid_to_world(side.from);
        const D3DXVECTOR3 to = stratum::grid_to_world(stone_cell);
        for (const float lean : {0.2f, 0.4f}) {
            figure->set_position(stratum::grid_to_world(aside));
            const std::vector<D3DCOLOR> alone = still_screen();
            figure->set_position(from + (to - from) * lean);
            const std::vector<D3DCOLOR> now = still_screen();
            std::size_t stone = 0, through = 0;
            for (std::size_t i = 0; i < now.size(); ++i) {
                stone += alone[i] != floor[i];
                through += alone[i] != floor[i] && now[i] != alone[i];
            }
            ASSERT_GT(stone, 1000u) << "the boulder is drawn";
            const double share = static_cast<double>(through) / static_cast<double>(stone);
            if (side.hidden) {
                EXPECT_LT(share, 0.02) << side.name << ", " << lean << " of the way";
            } else {
                EXPECT_GT(share, 0.05) << side.name << ", " << lean << " of the way";
            }
        }
        save(std::string("lean_at_boulder_") + side.name);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FigureDepth, testing::screen_sizes, testing::screen_size_name);

} // namespace
} // namespace pellmar::Interface
