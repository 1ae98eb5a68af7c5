#include "../actions/action_rig.h"

#include "battle/act/item_identification.h"
#include "battle/unit/creation.h"
#include "data/info/tables.h"
#include "data/item/item_name.h"

namespace pellmar::battle::logic::testing {
namespace {

using data::appraisal;

class ItemIdentificationTest : public ActionTest {
protected:
    std::shared_ptr<litem_t> drop(horizontal_t at, appraisal state)
    {
        const info::unitinf_t& row = *info::find_unitinf(row_id::sword);
        auto item = std::make_shared<litem_t>(unit::make_creation(*system, row, at),
                                              data::item_t(row, state));
        system->lowers.insert(item);
        return item;
    }
};

TEST_F(ItemIdentificationTest, WhatCanStillBeMadeKnown)
{
    info::unitinf_t secret{.id = row_id::sword, .kind = info::unit_kind::weapon, .size = 1};
    info::unitinf_t plain = secret;
    plain.known = true;
    struct case_t {
        const info::unitinf_t* row;
        appraisal state;
        bool can;
    };
    const case_t cases[] = {
        {&secret, appraisal::as_its_kind, true}, {&secret, appraisal::unappraised, true},
        {&secret, appraisal::appraised, false},  {&plain, appraisal::as_its_kind, false},
        {&plain, appraisal::unappraised, true},  {&plain, appraisal::appraised, false},
    };
    for (const case_t& c : cases)
        EXPECT_EQ(act::can_be_identified(data::item_t(*c.row, c.state)), c.can)
            << static_cast<int>(c.state) << " known " << c.row->known;
    EXPECT_TRUE(act::can_be_identified(data::item_t{}));
}

TEST_F(ItemIdentificationTest, TheChosenKindBecomesKnownOnTheFloorAndOnEnemies)
{
    add_player({1, 1});
    const auto unknown = drop({2, 2}, appraisal::as_its_kind);
    unknown->item.refine = 2;
    unknown->item.appends = {data::append_id::keen, data::append_id::poison};
    const auto known = drop({3, 2}, appraisal::appraised);
    const auto unappraised = drop({4, 2}, appraisal::unappraised);
    const auto enemy = add_enemy({5, 5});
    enemy->push_carried_front(data::item_t(*info::find_unitinf(row_id::sword), appraisal::unappraised));

    std::vector<std::int32_t> asked;
    use_t use(enemy, effect_row(info::action_type::condition));
    act::identify_items_footer(*system, use.presentation, [&](std::int32_t id) {
        asked.push_back(id);
        return id == row_id::sword;
    });

    // The one that was known already is not asked about.
    EXPECT_EQ(asked, std::vector<std::int32_t>(3, row_id::sword));
    for (const auto& item : {unknown, known, unappraised})
        EXPECT_EQ(item->item.appraisal_state(), appraisal::appraised);
    EXPECT_EQ(enemy->params().carried.front().appraisal_state(), appraisal::appraised);
    // Only the floor's items show it, each under its own actor with its new name.
    ASSERT_EQ(use.presentation.suborders.size(), 2u);
    const auto& first = dynamic_cast<const act::footer_so&>(*use.presentation.suborders[0]);
    const auto& second = dynamic_cast<const act::footer_so&>(*use.presentation.suborders[1]);
    EXPECT_EQ(first.unit, unknown->serial());
    EXPECT_EQ(second.unit, unappraised->serial());
    // The footer names it with the short marks, and neither refining nor a stuck item's colour.
    EXPECT_EQ(first.text.str(), u"{0d}Sword KN");
}

TEST_F(ItemIdentificationTest, AFloorItemIsNamedInFullButLogsWithTheShortMarks)
{
    const auto lying = drop({2, 2}, appraisal::appraised);
    lying->item.refine = 2;
    lying->item.appends = {data::append_id::keen, data::append_id::poison};
    EXPECT_EQ(lying->name().str(), u"{0d}Sword+2 (Keen, Nettle)");
    EXPECT_EQ(lying->log_name().str(), u"{0d}Sword+2 KN");
    // The shown name leaves the refining out.
    EXPECT_EQ(lying->display_name().str(), u"{0d}Sword (Keen, Nettle)");
}

TEST_F(ItemIdentificationTest, WhatIsNotChosenStaysAsItWas)
{
    const auto unappraised = drop({4, 2}, appraisal::unappraised);
    std::vector<serial_t> told;
    act::identify_items(
        *system, [](std::int32_t) { return false; },
        [&](const litem_t& item, const data::item_t&) { told.push_back(item.serial()); });
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(unappraised->item.appraisal_state(), appraisal::unappraised);
}

} // namespace
} // namespace pellmar::battle::logic::testing
