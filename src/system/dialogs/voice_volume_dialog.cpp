// The character volume dialog of the voice page.

#include "adv/character_voices.h"
#include "corex/app_settings.h"
#include "corex/files/file_names.h"
#include "corex/format.h"
#include "device/sound/direct_sound.h"
#include "platform/host/host.h"
#include "system/dialogs/dialog_controls.h"
#include "system/dialogs/message_page.h"
#include "system/dialogs/settings_page.h"
#include "system/dialogs/voice_page.h"
#include "system/dialogs/volume_binding.h"

#include <QCursor>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int dialog_template = 149;
constexpr int slider_number = 1244;
constexpr int edit_number_control = 1245;
constexpr int help_format = 202;
constexpr std::u16string_view usual_sample = u"Or00040";

} // namespace

int voice_check_of(int row)
{
    constexpr int first_check = 1010;
    return first_check + row;
}

int voice_button_of(int row)
{
    constexpr int first_button = 1100;
    return first_button + row;
}

voice_volume_dialog_t::voice_volume_dialog_t(int row, const QString& caption, int volume,
                                             QWidget* parent)
    : QDialog(parent), row_(row), volume_(volume)
{
    setObjectName(control_name(dialog_template));
    auto* slider = make_slider(slider_number, 0, 100, this);
    slider->setTickInterval(10);
    auto* edit = make_number_edit(edit_number_control, 3, this);
    auto* ok = numbered(new QPushButton(QStringLiteral("OK"), this), IDOK);
    auto* grid = new QGridLayout(this);
    grid->addWidget(slider, 0, 0);
    grid->addWidget(edit, 0, 1);
    grid->addWidget(numbered(new QLabel(QStringLiteral("%"), this), 1427), 0, 2);
    grid->addWidget(ok, 1, 0, 1, 3, Qt::AlignRight);
    LocalizeDialog(this, dialog_template);
    setWindowTitle(caption);
    const std::u16string help =
        format_text(catalog_text(catalog_t::system, help_format), from_qt(caption));
    AttachControlHelp(slider, help);
    AttachControlHelp(edit, help);
    SetColorChannel(slider, edit, volume_, volume_, 100);

    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    connect(edit, &QLineEdit::textEdited, this, [this, slider, edit] {
        SetColorChannel(slider, edit, volume_,
                        static_cast<int>(std::min(edit_number(edit).value_or(0), 100u)), 100);
    });
    connect(slider, &QSlider::valueChanged, this, [this](int position) { on_slider(position); });
    connect(slider, &QSlider::sliderPressed, this, [this] { start_sample(); });
    connect(slider, &QSlider::sliderReleased, this, [this] { stop_sample(); });
    // Its inside centred on the pointer, where the button was pressed; the title bar stands
    // above.
    adjustSize();
    setGeometry(QRect(QCursor::pos() - QPoint(width() / 2, height() / 2), size()));
}

voice_volume_dialog_t::~voice_volume_dialog_t()
{
    stop_sample();
}

std::u16string voice_volume_dialog_t::sample_cue(int row)
{
    const std::vector<CharacterVoiceRow>& cast = CharacterVoiceTable();
    if (row < 0 || row >= std::ssize(cast))
        return std::u16string(usual_sample);
    if (std::u16string latest = CharacterSampleCue(row); !latest.empty())
        return latest;
    const std::u16string& sample = cast[row].sample;
    if (sample.starts_with(u'*'))
        return {};
    return sample.empty() ? std::u16string(usual_sample) : sample;
}

void voice_volume_dialog_t::on_slider(int position)
{
    SetColorChannel(find_control<QSlider>(this, slider_number),
                    find_control<QLineEdit>(this, edit_number_control), volume_, position, 100);
    if (!sample_)
        return;
    sample_->volumePercent = volume_;
    apply_level(*sample_, AppSettings.voice_level);
}

void voice_volume_dialog_t::start_sample()
{
    const std::u16string cue = sample_cue(row_);
    if (sample_ || cue.empty() || !DirectSound::instance())
        return;
    const float gain = AppSettings.VoicePower ? AppSettings.voice_power_gain : 1.0f;
    DSSoundPtr made;
    if (FAILED(DirectSound::CreateWaveBuffer(CreateFileName(file_row::voice, cue), made,
                                             DSBCAPS_CTRLVOLUME, 0, gain)))
        return;
    sample_ = std::move(made);
    sample_->volumePercent = volume_;
    apply_level(*sample_, AppSettings.voice_level);
    sample_->Play(DSBPLAY_LOOPING);
}

void voice_volume_dialog_t::stop_sample()
{
    if (sample_)
        sample_->Free();
    sample_.reset();
}
