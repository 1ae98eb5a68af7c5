#include "support/camp/camp_rig.h"

#include "camp/command_menu.h"
#include "camp/facility.h"
#include "core/core_process.h"
#include "core/process.h"
#include "corex/app_settings.h"
#include "effect/effect_system.h"
#include "script/variables.h"
#include "ui/toolkit.h"
#include "ui/widget/menu/menu.h"

#include <cstdlib>

namespace pellmar::camp::testing {

bool fake_io_t::push_caption(const wstring_t& text, const hold_t& owner, bool)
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
    open_camp(std::move(facility), std::move(io));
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
    menu->widget->for_each_entry([&](const any::CAny& data, menu2::CMenu2Item&, menu2::CMenu2Item*) {
        payloads.push_back(data.integer64());
        return true;
    });
    return payloads;
}

void CampTest::frame()
{
    input.frame();
    ProcessStack::update(1.0 / 60.0);
    graphics.clear(0xFF26304F);
    ProcessStack::draw();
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
