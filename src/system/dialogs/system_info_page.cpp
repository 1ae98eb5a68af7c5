// The "System Information" page: the machine as the game found it, and on demand the whole log of
// this run, which support asks for.

#include "corex/format.h"
#include "corex/language/language.h"
#include "corex/log.h"
#include "corex/system_report.h"
#include "device/graphics/application.h"
#include "device/sound/direct_sound.h"
#include "platform/audio/audio_output.h"
#include "platform/file.h"
#include "platform/host/host.h"
#include "system/dialogs/dialog_controls.h"
#include "system/dialogs/settings_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr int page_template = 135;
constexpr int detail_check = 1228;
constexpr int copy_button = 1229;
constexpr int drive_combo = 1356;
constexpr int log_view = 1230;
constexpr int label_edit = 1221, free_edit = 1222, total_edit = 1223;
constexpr std::array summary_controls = {1217, 1220, 1218, 1219, 1356, 1221,
                                         1222, 1223, 1224, 1225, 1226, 1227};

/// The log of this run as text; the file is UTF-16, and an odd last byte is dropped.
QString log_text()
{
    const std::optional<std::vector<std::uint8_t>> bytes =
        platform::read_file(platform::native_path(GetLogFilePath()));
    if (!bytes)
        return {};
    std::u16string text(bytes->size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>((*bytes)[2 * i] | (*bytes)[2 * i + 1] << 8);
    return to_qt(text);
}

QString version_text(const std::array<std::uint16_t, 4>& parts)
{
    return QString::fromStdString(
        format_text("%d.%02d.%02d.%04d", parts[0], parts[1], parts[2], parts[3]));
}

/// What the game plays its sound through; before it has opened its sound, as in the launcher,
/// what it would open. Nothing on a machine without sound.
std::optional<platform::AudioDeviceInfo> sound_device()
{
    const auto devices = DirectSound::devices();
    if (!devices.empty())
        return devices.front();
    if (const platform::AudioOutput* output = platform::AudioOutput::current())
        return output->describe();
    return std::nullopt;
}

/// The device's name with the driver that drives it, as "Speakers (pulseaudio)".
QString sound_text(const platform::AudioDeviceInfo& device)
{
    const QString name = QString::fromStdString(device.name);
    const QString driver = QString::fromStdString(device.hardware_id);
    if (driver.isEmpty() || driver == name)
        return name;
    return name.isEmpty() ? driver : QStringLiteral("%1 (%2)").arg(name, driver);
}

/// A drive as the combo box lists it: where it is mounted, the game's folder's first.
QString drive_entry(const platform::drive_t& drive)
{
    return QStringLiteral(" %1 ").arg(QString::fromStdString(drive.root.native()));
}

class system_info_page_t : public settings_page_t {
public:
    explicit system_info_page_t(QWidget* parent) : settings_page_t(page_template, parent)
    {
        build();
        finish_setup();
        use_log_font();
        fill();
        attach_help({{detail_check, 30}, {copy_button, 31}});
    }

    void store() override {}

    /// The detailed view keeps a font of its own: the dialog face at the language's size,
    /// whatever size the page's own texts ask for.
    void use_log_font()
    {
        const language_t& language = pellmar::current_language();
        QFont font = find_control(this, log_view)->font();
        font.setFamilies({to_qt(language.face)});
        font.setPointSize(static_cast<int>(std::nearbyint(language.dialog_font_size)));
        find_control(this, log_view)->setFont(font);
    }

protected:
    void reset() override {}

private:
    void build()
    {
        auto* layout = new QVBoxLayout(this);
        auto* buttons = new QHBoxLayout;
        auto* detail =
            numbered(new QPushButton(QStringLiteral("Detailed &View"), this), detail_check);
        detail->setCheckable(true);
        connect(detail, &QPushButton::toggled, this, [this](bool on) { show_detail(on); });
        auto* copy = numbered(new QPushButton(QStringLiteral("&Copy"), this), copy_button);
        connect(copy, &QPushButton::clicked, this,
                [] { platform::host().set_clipboard_text(from_qt(log_text())); });
        buttons->addWidget(detail);
        buttons->addWidget(copy);
        buttons->addStretch();
        layout->addLayout(buttons);

        auto* summary = new QGridLayout;
        add_box(summary, 0, 0, 1402, u"CPU", {1217});
        add_box(summary, 0, 1, 1403, u"Clock Speed", {1218});
        add_box(summary, 1, 0, 1404, u"OS", {1220});
        add_box(summary, 1, 1, 1405, u"Memory", {1219});
        auto* drive = numbered(new QGroupBox(QStringLiteral("Drive"), this), 1361);
        auto* drive_row = new QHBoxLayout(drive);
        auto* drive_label = numbered(new QLabel(QStringLiteral("&Drive"), drive), 1428);
        drive_row->addWidget(drive_label);
        auto* drives = numbered(new QComboBox(drive), drive_combo);
        drive_label->setBuddy(drives);
        connect(drives, &QComboBox::currentIndexChanged, this, [this] { show_drive(); });
        drive_row->addWidget(drives);
        drive_row->addWidget(read_only(label_edit, drive), 1);
        drive_row->addWidget(numbered(new QLabel(QStringLiteral("Free"), drive), 1406));
        drive_row->addWidget(read_only(free_edit, drive), 1);
        drive_row->addWidget(numbered(new QLabel(QStringLiteral("/ Total"), drive), 1407));
        drive_row->addWidget(read_only(total_edit, drive), 1);
        summary->addWidget(drive, 2, 0, 1, 2);
        add_box(summary, 3, 0, 1408, u"Graphics", {1224});
        add_box(summary, 3, 1, 1409, u"Version", {1225});
        add_box(summary, 4, 0, 1410, u"Sound", {1226});
        add_box(summary, 4, 1, 1411, u"Version", {1227});
        summary->setColumnStretch(0, 3);
        summary->setColumnStretch(1, 2);
        layout->addLayout(summary);

        auto* log = numbered(new QPlainTextEdit(this), log_view);
        log->setReadOnly(true);
        log->setStyleSheet(
            QStringLiteral("QPlainTextEdit { color: rgb(200, 200, 200); background: rgb(30, 30, "
                           "30); }"));
        log->hide();
        log->setEnabled(false);
        layout->addWidget(log, 1);
        layout->addStretch();
    }

    QLineEdit* read_only(int number, QWidget* parent)
    {
        auto* edit = numbered(new QLineEdit(parent), number);
        edit->setReadOnly(true);
        return edit;
    }

    void add_box(QGridLayout* grid, int row, int column, int number, const char16_t* title,
                 std::initializer_list<int> edits)
    {
        auto* box = numbered(new QGroupBox(to_qt(title), this), number);
        auto* inside = new QHBoxLayout(box);
        for (int edit : edits)
            inside->addWidget(read_only(edit, box));
        grid->addWidget(box, row, column);
    }

    void set(int number, const QString& text)
    {
        auto* edit = find_control<QLineEdit>(this, number);
        edit->setText(text);
        edit->setCursorPosition(0);
    }

    void fill()
    {
        find_control<QPlainTextEdit>(this, log_view)->setPlainText(log_text());
        const system_report_t& report = BuildSystemReport();
        set(1217, QString::fromStdString(report.processor_name));
        set(1218, QString::fromStdString(FormatProcessorClock(report.processor_clock)));
        set(1220, to_qt(report.operating_system));
        set(1219, QString::fromStdString(FormatByteSize(report.total_memory)));

        auto* drives = find_control<QComboBox>(this, drive_combo);
        for (std::size_t i = 0; i < report.drives.size(); ++i)
            drives->addItem(drive_entry(report.drives[i]), static_cast<int>(i));
        if (drives->count() > 0)
            drives->setCurrentIndex(
                std::min<int>(static_cast<int>(report.preselected_drive), drives->count() - 1));
        show_drive();
        FitComboDropWidth(drives);

        if (const D3DApplication* application = D3DApplication::Get()) {
            set(1224, QString::fromStdString(application->adapterIdentifier.Description));
            set(1225, QString::fromStdString(application->adapterIdentifier.DriverVersion));
        }
        const std::optional<platform::AudioDeviceInfo> sound = sound_device();
        set(1226, sound ? sound_text(*sound) : QString());
        set(1227, version_text(sound ? sound->version : std::array<std::uint16_t, 4>{}));
    }

    void show_drive()
    {
        const QVariant index = find_control<QComboBox>(this, drive_combo)->currentData();
        if (!index.isValid()) {
            for (int edit : {label_edit, free_edit, total_edit})
                set(edit, {});
            return;
        }
        const platform::drive_t drive = GetDriveInfo(static_cast<std::size_t>(index.toInt()));
        set(label_edit, to_qt(drive.label));
        set(free_edit, QString::fromStdString(FormatByteSize(drive.free_bytes)));
        set(total_edit, QString::fromStdString(FormatByteSize(drive.total_bytes)));
    }

    void show_detail(bool detailed)
    {
        for (int number : summary_controls) {
            QWidget* control = find_control(this, number);
            control->setEnabled(!detailed);
            control->setVisible(!detailed);
        }
        auto* log = find_control(this, log_view);
        log->setEnabled(detailed);
        log->setVisible(detailed);
    }
};

} // namespace

settings_page_t* make_system_info_page(QWidget* parent)
{
    return new system_info_page_t(parent);
}
