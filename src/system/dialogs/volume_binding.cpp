#include "system/dialogs/volume_binding.h"

#include "corex/files/file_names.h"
#include "device/sound/direct_sound.h"
#include "device/sound/volume.h"
#include "system/dialogs/dialog_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

namespace {

constexpr int max_percent = 100;
/// Wider than the whole range: the rows show no marks between their ends.
constexpr int tick_frequency = 1000;

} // namespace

void apply_level(DSSound& sound, int level)
{
    int volume = LevelToDSVolume(level);
    if (sound.volumePercent < max_percent)
        volume = GainToDSVolume(DSVolumeToGain(volume) * sound.volumePercent / max_percent);
    sound.SetVolume(volume);
}

VolumeSamplePlayer::VolumeSamplePlayer(int kind, std::u16string sample, const int& level,
                                       bool boosted)
    : kind_(kind), sample_(std::move(sample)), level_(level), boosted_(boosted)
{
}

VolumeSamplePlayer::~VolumeSamplePlayer()
{
    release();
}

bool VolumeSamplePlayer::play()
{
    const float gain = boosted_ && AppSettings.VoicePower ? AppSettings.voice_power_gain : 1.0f;
    if (gain != made_with_) {
        made_with_ = gain;
        release();
    }
    if (!sound_ && !sample_.empty() && DirectSound::instance()) {
        const file_row row = kind_ == voice_kind ? file_row::voice : file_row::sound;
        DSSoundPtr made;
        if (SUCCEEDED(DirectSound::CreateWaveBuffer(CreateFileName(row, sample_), made,
                                                    DSBCAPS_CTRLVOLUME, 0, gain))) {
            made->category = kind_;
            made->volumePercent = max_percent;
            sound_ = std::move(made);
            playing_ = SUCCEEDED(sound_->Play(DSBPLAY_LOOPING));
        }
    }
    apply();
    return playing_;
}

void VolumeSamplePlayer::apply()
{
    if (!DirectSound::instance())
        return;
    for (const DSSoundPtr& sound : DirectSound::sounds())
        if (sound->category == kind_)
            apply_level(*sound, level_);
}

void VolumeSamplePlayer::release()
{
    if (sound_)
        sound_->Free();
    sound_.reset();
    playing_ = false;
}

volume_t::volume_t(controls_t controls, Setting& value, Setting& mute, notify_function notify)
    : numbers_(controls), value_(value), mute_(mute), notify_(std::move(notify))
{
}

void volume_t::init(QWidget* dialog)
{
    slider_ = find_control<QSlider>(dialog, numbers_.slider);
    edit_ = find_control<QLineEdit>(dialog, numbers_.edit);
    mute_check_ = find_control<QCheckBox>(dialog, numbers_.mute);
    percent_ = find_control<QLabel>(dialog, numbers_.percent);
    if (slider_) {
        slider_->setRange(0, max_percent);
        slider_->setTickInterval(tick_frequency);
        QObject::connect(slider_, &QSlider::valueChanged, slider_,
                         [this](int position) { on_scroll(position); });
        QObject::connect(slider_, &QSlider::sliderPressed, slider_, [this] { start_sample(); });
        QObject::connect(slider_, &QSlider::sliderReleased, slider_, [this] { stop_sample(); });
    }
    if (edit_) {
        edit_->setMaxLength(5);
        QObject::connect(edit_, &QLineEdit::textEdited, edit_, [this] { on_edit(); });
    }
    if (mute_check_)
        QObject::connect(mute_check_, &QCheckBox::clicked, mute_check_,
                         [this](bool checked) { on_mute(checked); });
    sync_value();
    sync_mute();
    notify_(notify_t::initialised);
}

void volume_t::on_scroll(int position)
{
    position = std::clamp(position, 0, max_percent);
    if (position != value_) {
        value_ = position;
        notify_(notify_t::value_changed);
    }
    sync_value();
}

void volume_t::on_edit()
{
    const std::optional<unsigned> typed = edit_number(edit_);
    if (typed) {
        const int number = static_cast<int>(std::min<unsigned>(*typed, max_percent));
        if (number != value_) {
            value_ = number;
            notify_(notify_t::value_changed);
        }
    }
    sync_value();
}

void volume_t::on_mute(bool checked)
{
    if (checked != (mute_ != 0)) {
        mute_ = checked ? 1 : 0;
        notify_(notify_t::value_changed);
        notify_(notify_t::mute_changed);
    }
    sync_mute();
}

void volume_t::sync_value()
{
    set_slider_quietly(slider_, value_);
    if (edit_ && edit_number(edit_) != std::optional<unsigned>(value_)) {
        const QSignalBlocker quiet(edit_);
        edit_->setText(QString::number(static_cast<int>(value_)));
        edit_->end(false);
    }
    apply_to_sounds();
}

void volume_t::sync_mute()
{
    set_checked_quietly(mute_check_, mute_ != 0);
    const bool disabled = notify_(notify_t::query_disabled) != 0;
    for (QWidget* control : {static_cast<QWidget*>(slider_), static_cast<QWidget*>(edit_),
                             static_cast<QWidget*>(percent_)})
        if (control)
            control->setEnabled(!disabled);
    apply_to_sounds();
}

void volume_t::reset()
{
    stop_sample();
    notify_(notify_t::reset);
    notify_(notify_t::value_changed);
    notify_(notify_t::mute_changed);
    sync_value();
    sync_mute();
}

se_volume_t::se_volume_t(controls_t controls, Setting& value, Setting& mute, notify_function notify,
                         int kind, std::u16string sample, const int& level, bool boosted)
    : volume_t(controls, value, mute, std::move(notify)),
      player_(kind, std::move(sample), level, boosted)
{
}
