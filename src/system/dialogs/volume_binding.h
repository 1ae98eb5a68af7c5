#pragma once

// A row of the volume page: slider, number, mute check and "%" label tied to a volume and a mute
// setting, with a notification that recomputes what follows from them.

#include "corex/app_settings.h"
#include "device/sound/ds_sound.h"

#include <QObject>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;
class QWidget;

/// Plays a channel's sample while its slider is dragged, and brings the live sounds of its kind
/// to the channel's level.
class VolumeSamplePlayer {
public:
    static constexpr int sound_kind = DSSound::sound_category;
    static constexpr int voice_kind = DSSound::voice_category;

    VolumeSamplePlayer(int kind, std::u16string sample, const int& level, bool boosted);
    ~VolumeSamplePlayer();
    VolumeSamplePlayer(const VolumeSamplePlayer&) = delete;
    VolumeSamplePlayer& operator=(const VolumeSamplePlayer&) = delete;

    /// Starts the looping sample, unless it plays already; true while it plays.
    bool play();
    /// Sets the level on every live sound of the kind.
    void apply();
    void release();
    bool playing() const { return playing_; }

private:
    int kind_;
    std::u16string sample_;
    const int& level_;
    bool boosted_; ///< Follows "VoicePower".
    float made_with_ = 1.0f;
    bool playing_ = false;
    DSSoundPtr sound_;
};

/// Brings one sound to a channel level, as the volume page and its samples do.
void apply_level(DSSound& sound, int level);

class volume_t {
public:
    enum class notify_t { initialised, value_changed, mute_changed, reset, query_disabled };
    using notify_function = std::function<long(notify_t)>;

    struct controls_t {
        int slider, edit, mute, percent;
    };

    volume_t(controls_t controls, Setting& value, Setting& mute, notify_function notify);
    virtual ~volume_t() = default;

    /// Finds its controls below `dialog` and shows the settings.
    void init(QWidget* dialog);
    void sync_value();
    void sync_mute();
    void reset();
    Setting& value() const { return value_; }
    Setting& mute() const { return mute_; }
    const controls_t& numbers() const { return numbers_; }

    virtual void start_sample() {}
    virtual void stop_sample() {}
    virtual void apply_to_sounds() {}

private:
    void on_scroll(int position);
    void on_edit();
    void on_mute(bool checked);

    controls_t numbers_;
    Setting& value_;
    Setting& mute_;
    notify_function notify_;
    QSlider* slider_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QCheckBox* mute_check_ = nullptr;
    QLabel* percent_ = nullptr;
};

/// A row with a sample to hear.
class se_volume_t : public volume_t {
public:
    se_volume_t(controls_t controls, Setting& value, Setting& mute, notify_function notify,
                int kind, std::u16string sample, const int& level, bool boosted);

    void start_sample() override { player_.play(); }
    void stop_sample() override
    {
        player_.release();
        apply_to_sounds();
    }
    void apply_to_sounds() override { player_.apply(); }
    const VolumeSamplePlayer& player() const { return player_; }

private:
    VolumeSamplePlayer player_;
};
