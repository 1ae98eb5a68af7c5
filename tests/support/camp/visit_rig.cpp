#include "support/camp/visit_rig.h"

#include "camp/command_menu.h"
#include "camp/facility.h"
#include "core/core_process.h"
#include "core/process.h"
#include "core/toplevel_draw_list.h"
#include "corex/app_settings.h"
#include "corex/formats/binary_writer.h"
#include "data/text/text_tables.h"
#include "effect/effect_system.h"
#include "script/variables.h"
#include "ui/toolkit.h"
#include "ui/widget/menu/menu.h"

#include <cstdlib>
#include <span>

namespace pellmar::camp::testing {
namespace {

/// The menu texts of the camp and the names of the small world's two players and its valet and a few things.
bytes_t camp_texts()
{
    const std::pair<std::int32_t, std::vector<std::string>> menu[] = {
        {4, {">"}},
        {9, {"+"}},
        {12, {"-"}},
        {34, {"Belongings", "Look through the bag."}},
        {35, {"Items", "Look through the bag."}},
        {39, {"Switch leader", "Let the other lead.", "", "Nobody else is here."}},
        {40, {"Load", "Go back to a saved day.", "", "Not now."}},
        {41, {"Save", "Write the day down.", "", "Not here."}},
        {43, {"Back", "Close the menu."}},
        {47, {"Store", "Leave things in the chest."}},
        {48, {"Take out", "Take things out of the chest."}},
        {54, {"Train"}},
        {56, {"Youkon"}},
        {57, {"Confirm"}},
        {59, {"Distribute"}},
        {61, {"Youriki"}},
        {69, {"Settings", "Sound, text and keys."}},
        {75, {"Records"}},
        {76, {"By kind"}},
        {77, {"By name"}},
        {80, {"Set for %s"}},
        {81, {"Clear for %s"}},
        {106, {"(empty)"}},
        {108, {"{%02x} -"}},
        {109, {"Coins"}},
        {110, {"Change"}},
        {111, {"After"}},
        {135, {"Words"}},
        {139, {" (keys %s)"}},
        {150, {"Youkon"}},
        {151, {"•"}},
        {152, {"Youkon"}},
        {153, {"Give %s the youkon?"}},
        {155, {"%s gains youkon."}},
        {164, {"Youriki"}},
        {196, {"both"}},
        {198, {"Slots of %s"}},
        {202, {"Level"}},
        {203, {"Best"}},
        {204, {"Next"}},
        {205, {"Health"}},
        {206, {"Magic"}},
        {207, {"Mind"}},
        {208, {"Soul"}},
        {209, {"Res."}},
        {289, {"{%02x} %s"}},
        {290, {"Level"}},
        {292, {"Next %d"}},
        {295, {"Health"}},
        {296, {"Strength"}},
        {297, {"Guard"}},
        {298, {"Speed"}},
    };
    const std::pair<std::int32_t, std::vector<std::string>> names[] = {
        {support::world::hero, {"Hero"}},
        {support::world::friend_, {"Friend"}},
        {support::world::slime, {"Slime"}},
        {support::world::bun, {"Bun"}},
        {support::world::bite, {"Bite"}},
    };
    using entries_t = std::span<const std::pair<std::int32_t, std::vector<std::string>>>;
    const std::pair<text_table, entries_t> tables[] = {{text_table::menu, menu},
                                                       {text_table::name, names}};
    binary_writer_t writer;
    writer.begin_object();
    for (const auto& [table, entries] : tables) {
        writer.write_key(std::to_string(static_cast<int>(table)));
        writer.begin_object();
        for (const auto& [id, variants] : entries)
            writer.put_array(std::to_string(id), variants);
        writer.end();
    }
    return writer.finish();
}

} // namespace

bool fake_io_t::dispatch_event(const wstring_t& text, const hold_t& owner, bool)
{
    captions.emplace_back(text, owner);
    return true;
}

std::vector<row_t> list_rows(command_facilitator_t& facility, io_t& io, bool can_switch)
{
    std::vector<row_t> rows;
    facility.list_commands(io, can_switch, [&](text_id id, bool enabled, std::uint32_t colour) {
        rows.push_back({id, enabled, colour});
    });
    return rows;
}

CampTest::CampTest(int width, int height) : graphics(width, height)
{
    AppSettings = {};
    AppSettings.ScreenWidth = width;
    AppSettings.ScreenHeight = height;
    AppSettings.fix_display();
    world.files.add(u"data\\btText.dat", camp_texts());
    reset_text_tables();
    ui::start_toolkit();
}

CampTest::~CampTest()
{
    close();
    EffectClearAll();
    ui::release_toolkit();
    AppSettings = {};
}

std::shared_ptr<system_t> CampTest::camp() const
{
    return process::immediate::camp_process_record.system<system_t>();
}

std::shared_ptr<system_t> CampTest::open(std::shared_ptr<facilitator_t> facility,
                                         std::shared_ptr<io_t> io)
{
    if (!io)
        io = std::make_shared<fake_io_t>();
    start_session(std::move(io), std::move(facility));
    return camp();
}

void CampTest::close()
{
    process::immediate::camp_process_record.release();
}

std::shared_ptr<command_menu_t> CampTest::command_menu() const
{
    const auto system = camp();
    if (!system)
        return nullptr;
    for (const auto& weak : system->nodes)
        if (auto menu = std::dynamic_pointer_cast<command_menu_t>(weak.lock()))
            return menu;
    return nullptr;
}

std::vector<std::int64_t> CampTest::command_payloads() const
{
    std::vector<std::int64_t> payloads;
    const auto menu = command_menu();
    if (!menu || !menu->widget)
        return payloads;
    menu->widget->for_each_entry(
        [&](const any::CAny& data, menu2::CMenu2Item&, menu2::CMenu2Item*) {
            payloads.push_back(data.integer64());
            return true;
        });
    return payloads;
}

void CampTest::frame()
{
    input.frame();
    ProcessStack::update(1.0 / 60.0);
    ui::update_toolkit(1.0 / 60.0);
    graphics.clear();
    ProcessStack::draw();
    ui::draw_toolkit();
    toplevel_draw_list.draw();
}

void CampTest::frames(int count)
{
    for (int i = 0; i < count; ++i)
        frame();
}

void CampTest::save(const std::string& name) const
{
    if (const char* folder = std::getenv("WENDREL_SCREENSHOTS")) {
        EXPECT_TRUE(graphics.save_png(std::string(folder) + "/" + name + ".png"));
    }
}

void CampTest::key(int virtual_key)
{
    host.press_key(virtual_key);
    frame();
    host.release_key(virtual_key);
    frame();
}

} // namespace pellmar::camp::testing
