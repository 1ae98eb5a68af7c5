#include "system/dialogs/pad_selection.h"

#include "corex/app_settings.h"
#include "corex/format.h"
#include "corex/language/catalog.h"
#include "corex/registry.h"
#include "device/input/input_startup.h"
#include "system/dialogs/dialog_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

constexpr int use_check = 1283;
constexpr int pad_group = 1438;
constexpr int mode_combo = 1349;
constexpr int device_combo = 1343;
constexpr int gamepad_ports = 4;
constexpr int gamepad_format = 207, connected_text = 206, please_select = 215;
constexpr int automatic_text = 208, choose_text = 209;
constexpr std::u16string_view section = u"main";
constexpr std::u16string_view state_name = u"PadState";
constexpr std::u16string_view identity_name = u"PadIdentity";
/// The item data of "Please Select": no entry.
constexpr int no_entry = -1;

/// Adds a device entry, chosen when it is the current one.
void AddPadEntry(QComboBox* combo, bool current, int item, const QString& text)
{
    combo->addItem(text, item);
    if (current)
        combo->setCurrentIndex(combo->count() - 1);
}

} // namespace

void WritePadState(std::uint32_t value)
{
    if (value == 0 && !RegValueExists(section, state_name))
        return;
    RegWriteValue(section, state_name, static_cast<std::int32_t>(value));
}

std::pair<QCheckBox*, QGroupBox*> make_pad_group(QWidget* parent)
{
    auto* use = numbered(new QCheckBox(QStringLiteral("Use a Gamepad"), parent), use_check);
    auto* group = numbered(new QGroupBox(QStringLiteral("Game&pad"), parent), pad_group);
    auto* column = new QVBoxLayout(group);
    auto* mode = numbered(new QComboBox(group), mode_combo);
    mode->addItem(to_qt(catalog_text(catalog_t::system, automatic_text)), 0);
    mode->addItem(to_qt(catalog_text(catalog_t::system, choose_text)), 1);
    column->addWidget(mode);
    column->addWidget(numbered(new QComboBox(group), device_combo));
    return {use, group};
}

pad_selection_t::pad_selection_t(QWidget* page) : QObject(page), page_(page)
{
    connect(find_control<QCheckBox>(page, use_check), &QCheckBox::clicked, this,
            [this](bool on) { on_enable(on); });
    connect(find_control<QComboBox>(page, mode_combo), &QComboBox::activated, this,
            [this](int index) { on_mode(index); });
    connect(find_control<QComboBox>(page, device_combo), &QComboBox::activated, this,
            [this](int index) { on_device(index); });
}

void pad_selection_t::RebuildPadList()
{
    if (rebuilding_ != 0)
        return;
    const hold_t hold(*this);
    const PadSettings settings = ReadPadSettings();
    set_checked_quietly(find_control(page_, use_check), settings.enabled);
    find_control(page_, pad_group)->setEnabled(settings.enabled);
    auto* mode = find_control<QComboBox>(page_, mode_combo);
    mode->setEnabled(settings.enabled);
    select_combo_data(mode, settings.state ? 1 : 0);
    auto* devices = find_control<QComboBox>(page_, device_combo);
    devices->setEnabled(false);
    devices->clear();
    entries_.clear();
    if (!settings.enabled || !settings.state)
        return;
    const PadIdentity identity = ReadPadIdentity(settings.state);
    if (identity.kind == PadIdentity::Kind::automatic)
        return;

    // While the pads are counted the choice reads automatic, so a run that ends meanwhile
    // starts the next time with any pad.
    WritePadState(0);
    platform::Pads& pads = platform::Pads::current();
    for (std::uint32_t port = 0; port < gamepad_ports; ++port)
        entries_.push_back({true, port, {}});
    const std::vector<platform::JoystickInfo> joysticks = pads.joysticks();
    for (const platform::JoystickInfo& joystick : joysticks)
        entries_.push_back({false, 0, joystick.guid});

    bool any_chosen = false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const entry_t& entry = entries_[i];
        QString text;
        if (entry.gamepad) {
            const bool connected = pads.gamepad(entry.port).has_value();
            text = to_qt(format_text(catalog_text(catalog_t::system, gamepad_format),
                                     static_cast<int>(entry.port + 1),
                                     connected ? catalog_text(catalog_t::system, connected_text)
                                               : std::u16string_view()));
        } else {
            text = QString::fromStdString(joysticks[i - gamepad_ports].name);
        }
        const bool chosen =
            entry.gamepad
                ? identity.kind == PadIdentity::Kind::xinput && identity.port == entry.port
                : identity.kind == PadIdentity::Kind::direct_input && identity.guid == entry.guid;
        AddPadEntry(devices, chosen, static_cast<int>(i), text);
        any_chosen |= chosen;
    }
    if (!any_chosen)
        AddPadEntry(devices, true, no_entry, to_qt(catalog_text(catalog_t::system, please_select)));
    FitComboDropWidth(devices);
    devices->setEnabled(true);
    WritePadState(1);
}

void pad_selection_t::reset()
{
    for (std::u16string_view name : {std::u16string_view(u"PadEnable"), state_name, identity_name})
        RegDeleteValue(section, name);
    RebuildPadList();
}

void pad_selection_t::on_enable(bool on)
{
    AppSettings.PadEnable = on ? 1 : 0;
    AppSettings.PadEnable.store();
    RebuildPadList();
}

void pad_selection_t::on_mode(int index)
{
    WritePadState(find_control<QComboBox>(page_, mode_combo)->itemData(index).toUInt());
    RebuildPadList();
}

void pad_selection_t::on_device(int index)
{
    const int chosen = find_control<QComboBox>(page_, device_combo)->itemData(index).toInt();
    if (chosen < 0 || chosen >= static_cast<int>(entries_.size()))
        return;
    const entry_t& entry = entries_[chosen];
    if (entry.gamepad)
        RegWriteValue(section, identity_name, static_cast<std::int32_t>(entry.port));
    else
        RegWriteValue(section, identity_name, byte_view_t(entry.guid));
}
