#include "support/camp/camp_rig.h"

#include "corex/app_settings.h"
#include "corex/formats/binary_writer.h"
#include "data/text/text_tables.h"
#include "data/query/data_io.h"
#include "ui/toolkit.h"
#include "ui/widget/menu/menu.h"

namespace support {

using namespace pellmar;

test_menu_t::test_menu_t(const std::shared_ptr<test_menu_t>& self, camp::system_t& system,
                         const chain_t& ancestors, bool command_menu, int rows)
    : camp::menu_node_t(self, system, ancestors), command_menu_(command_menu), rows_(rows)
{
    build();
}

void test_menu_t::build()
{
    constexpr camp::position_t command_place{70, 133};
    const camp::position_t at = chain.size() > 1 ? placement() : command_place;
    build_widget(25, at, -1, -1, 1,
                 [this](widget::menu::menu_t& widget, camp::position_restorer_t::store_t&) {
                     for (int row = 0; row < rows_; ++row)
                         widget.add_item(u"Row", row);
                 });
}

void test_menu_t::on_focus(menu2::CMenu2Item* item, pieces_t& /*pieces*/)
{
    const any::CAny* payload = widget && item ? widget->user_data_of(item) : nullptr;
    focused.push_back(payload ? payload->integer() : -1);
}

void test_facility_t::open(camp::system_t& system)
{
    ++opened;
    if (opens_menu)
        first = pre_shared::make<test_menu_t>(system, camp::node_t::chain_t{}, true);
}

namespace {

/// The texts that the camp's tests read: a few menu texts and names.
bytes_t camp_texts()
{
    using texts_t = std::vector<std::pair<std::int32_t, std::vector<std::string>>>;
    const texts_t menu = {
        {18, {"*"}},
        {37, {"Skills"}},
        {38, {"Deviltry"}},
        {43, {"Back"}},
        {44, {"Refine"}},
        {45, {"Buy"}},
        {46, {"Sell"}},
        {47, {"Entrust"}},
        {48, {"Withdraw"}},
        {49, {"Deliveries"}},
        {51, {"Organize"}},
        {52, {"Receive all"}},
        {61, {"Throw", "Throws it.", "", "%s cannot throw it."}},
        {90, {"Pick up", "Puts it in the bag.", "", "It cannot be picked up now."}},
        {113, {"Your purse is full."}},
        {114, {"Not enough money."}},
        {116, {"No room for it."}},
        {117, {"Nothing to sell."}},
        {118, {"It is as fine as it gets."}},
        {119, {"%d pieces"}},
        {120, {"%d pieces"}},
        {121, {"%d steps"}},
        {132, {"Nothing here"}},
        {134, {"Price"}},
        {136, {"Pays"}},
        {138, {"kept"}},
        {145, {"Bag %u/%u"}},
        {146, {"Storage %u/%u"}},
        {147, {"Bag %u/%u  Storage %u/%u"}},
        {168, {"Only weapons are refined."}},
        {170, {"varies"}},
        {171, {"Sell it"}},
        {181, {"Put every delivery into the storage?"}},
        {182, {"Everything is in the storage."}},
        {183, {"Not all will fit. Put in what fits?"}},
        {184, {"Some deliveries are still waiting."}},
        {185, {"Nothing has been delivered."}},
        {186, {"The storage is full."}},
        {194, {"Arts"}},
        {195, {"Taught by %s", "", "", "Only in a battle."}},
        {200, {"Page %u"}},
        {201, {"Page %u of %u"}},
    };
    const texts_t names = {
        {world::hero, {"Hero"}},
        {world::friend_, {"Friend"}},
        {world::sword, {"Sword"}},
        {world::bun, {"Bun"}},
        {world::bite, {"Bite"}},
    };
    binary_writer_t writer;
    writer.begin_object();
    for (const auto& [table, entries] :
         {std::pair{text_table::menu, &menu}, std::pair{text_table::name, &names}}) {
        const auto scope = writer.object(std::to_string(static_cast<int>(table)));
        for (const auto& [id, variants] : *entries)
            writer.put_array(std::to_string(id), variants);
    }
    return writer.finish();
}

} // namespace

camp_rig_t::camp_rig_t()
{
    AppSettings = {};
    texts.add(u"data\\btText.dat", camp_texts());
    reset_text_tables();
}

camp_rig_t::~camp_rig_t()
{
    close();
    ui::release_toolkit();
    AppSettings = {};
}

camp::system_t& camp_rig_t::open(std::shared_ptr<test_facility_t> with,
                                 std::shared_ptr<camp::io_t> io)
{
    facility = with ? std::move(with) : std::make_shared<test_facility_t>();
    if (!io)
        io = std::make_shared<camp::camp_io_t>();
    system = std::static_pointer_cast<camp::system_t>(camp::make_current_system(std::move(io), facility));
    return *system;
}

std::shared_ptr<test_menu_t> camp_rig_t::menu(const std::shared_ptr<camp::node_t>& parent,
                                              bool command_menu, int rows)
{
    const camp::node_t::chain_t chain = parent ? parent->chain : camp::node_t::chain_t{};
    return pre_shared::make<test_menu_t>(*system, chain, command_menu, rows);
}

void camp_rig_t::frame()
{
    input.frame();
    ui::update_toolkit(1.0 / 60.0);
    system->update(1.0 / 60.0);
    system->draw();
}

void camp_rig_t::close()
{
    if (!system)
        return;
    if (facility)
        facility->first.reset();
    system->release_nodes();
    system.reset();
}

} // namespace support

#include "data/info/tables.h"

#include <algorithm>

namespace support {

camp::result_id test_item_row_t::decide(camp::itemlike_menu_t&, menu2::CMenu2Item&,
                                        const inputter::state_t&, bool) const
{
    if (chosen)
        ++*chosen;
    return answer;
}

std::unique_ptr<camp::itemlike_data_t> test_packed_plugin_t::make_row(const data::item_t& item,
                                                                      std::int32_t index)
{
    const bool enabled = std::ranges::find(disabled, index) == disabled.end();
    return std::make_unique<test_item_row_t>(system, item, enabled, &chosen);
}

data::item_list_t item_list_of(std::int32_t id, int count)
{
    data::item_list_t list;
    for (int i = 0; i < count; ++i)
        list.items.emplace_back(*info::find_unitinf(id), data::appraisal::appraised);
    list.limit = 40;
    return list;
}

} // namespace support
