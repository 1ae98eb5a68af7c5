// The process that shows the staff roll, and how a script starts it.

#include "adv/commands.h"
#include "corex/log.h"
#include "corex/registry.h"
#include "device/graphics/application.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/state_guards.h"
#include "device/input/input_snapshot.h"
#include "platform/host/window_message.h"
#include "system/staff_roll.h"

#include <utility>

StaffRollState StaffRoll;

namespace {

constexpr double fade_seconds = 4.0;
/// Holding Ctrl runs the roll this many times faster, and its fade ten times.
constexpr double hurry_factor = 10000;
constexpr double hurried_fade_factor = 10;
constexpr std::u16string_view settings_section = u"main";
constexpr std::u16string_view skip_value = u"StaffSkip";

/// The pad's buttons as the title takes them: its fast button stands for Ctrl, its cancel button
/// for Escape.
constexpr int pad_fast = pad_button::back;
constexpr int pad_cancel = pad_button::b;

bool hurrying()
{
    return StaffRoll.skip_setting != 0 &&
           ((GetMouseKeyFlags() & MK_CONTROL) != 0 || input_snapshot().padDown(pad_fast));
}

bool skipping()
{
    const InputSnapshot& in = input_snapshot();
    return StaffRoll.skip_setting != 0 && (in.keyDown(VK_ESCAPE) || in.padDown(pad_cancel) ||
                                           (GetMouseKeyFlags() & MK_RBUTTON) != 0);
}

bool fading()
{
    return StaffRoll.fade_time != staff_never;
}

D3DCOLOR background()
{
    return StaffRoll.dark ? 0xFF000000 : 0xFFFFFFFF;
}

} // namespace

CStaffProcess::CStaffProcess() : CProcess("Staffroll") {}

CStaffProcess::~CStaffProcess()
{
    StaffRoll.rolls.clear();
    StaffRoll.finished = false;
    StaffRoll.fade_time = staff_never;
    if (StaffRoll.process == this)
        StaffRoll.process = nullptr;
}

void CStaffProcess::end()
{
    if (!std::exchange(ended_, true))
        Release();
}

int CStaffProcess::on_message(const WindowMessage& message)
{
    if (message.id == WM_RBUTTONDOWN && StaffRoll.skip_setting != 0)
        clicked_away_ = true;
    return 1;
}

int CStaffProcess::update(double dt)
{
    const bool hurry = hurrying();
    // The roll's clock is in milliseconds; it is moved on by the time step as it stands.
    for (const auto& roll : StaffRoll.rolls)
        roll->offset += hurry ? dt * hurry_factor : dt;
    if (!fading()) {
        if (!skipping() && !clicked_away_ && !StaffRoll.finished)
            return 1;
        StaffRoll.fade_time = 0;
    }
    StaffRoll.fade_time += hurry ? dt * hurried_fade_factor : dt;
    if (StaffRoll.fade_time >= fade_seconds) {
        AdvCmd_capture(u"", u"", 0, 1.0f, 0.0);
        end();
    }
    return 1;
}

int CStaffProcess::draw()
{
    const pellmar::graphic::state_guard_t states;
    if (platform::GraphicsDevice* device = D3DApp::GetDevice())
        device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000);
    D3D_ColorFill(nullptr, background());
    bool finished = true;
    for (const auto& roll : StaffRoll.rolls)
        finished = roll->Draw() && finished;
    if (fading()) {
        const auto alpha = static_cast<std::uint32_t>(
            std::min(StaffRoll.fade_time * 255 * 0.25, 255.0));
        D3D_ColorFill(nullptr, alpha << 24 | (background() & 0xFFFFFF));
    }
    StaffRoll.finished = finished || skipping();
    return 1;
}

bool BeginStaffRoll(std::u16string_view name, bool dark)
{
    StaffRoll.process = new CStaffProcess;
    StaffRoll.dark = dark;
    StaffRoll.finished = false;
    StaffRoll.fade_time = staff_never;
    StaffRoll.rolls.clear();
    // The first roll of an installation is seen whole; later ones may be skipped.
    const std::int32_t skip = RegReadInt(settings_section, skip_value).value_or(0);
    StaffRoll.skip_setting = skip;
    if (skip == 0)
        RegWriteValue(settings_section, skip_value, 1);

    auto roll = std::make_unique<CStaffRoll>();
    if (!LoadStaffRollData(*roll, name)) {
        debug_printf(u"staffroll begin error(new CStaffRoll)");
        return false;
    }
    StaffRoll.rolls.push_back(std::move(roll));
    return true;
}
