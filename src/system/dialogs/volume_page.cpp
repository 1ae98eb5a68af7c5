// The "Sound" page: five volume rows and the voice boost. Every change is heard at once.

#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "device/sound/direct_sound.h"
#include "device/sound/music.h"
#include "device/sound/volume.h"
#include "system/dialogs/dialog_controls.h"
#include "system/dialogs/settings_dialog.h"
#include "system/dialogs/volume_binding.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <memory>

namespace {

using notify_t = volume_t::notify_t;

constexpr int page_template = 143;
constexpr int voice_power_check = 1247;
constexpr int reset_button = 1248;
constexpr std::u16string_view voice_sample = u"Or00040";

struct row_layout_t {
    volume_t::controls_t controls;
    int label;
    const char16_t* caption;
};

// Top to bottom, as the page shows them.
constexpr row_layout_t row_layouts[] = {
    {{1232, 1233, 1231, 1234}, 1422, u"Master"},        {{1236, 1237, 1235, 1238}, 1385, u"Music"},
    {{1240, 1241, 1239, 1242}, 1384, u"Sound Effects"}, {{1244, 1245, 1243, 1246}, 1383, u"Voice"},
    {{1252, 1254, 1250, 1256}, 1382, u"Back Voice"},
};
enum row_t { master, music, effects, voices, back, row_count };

bool has_back_voices()
{
    static const bool found =
        GetFileInfo(CreateFileName(file_row::program, u"backvoice.pak")).has_value();
    return found;
}

class volume_page_t : public settings_page_t {
public:
    explicit volume_page_t(QWidget* parent) : settings_page_t(page_template, parent)
    {
        build();
        make_rows();
        finish_setup();
        // Initialised from the lowest row up, so that the master's notice finds the others.
        for (int row = row_count - 1; row >= 0; --row)
            rows_[row]->init(this);
        find_control<QCheckBox>(this, voice_power_check)->setChecked(AppSettings.VoicePower);
        attach_help({{1232, 184},
                     {1233, 184},
                     {1236, 42},
                     {1237, 42},
                     {1240, 43},
                     {1241, 43},
                     {1244, 44},
                     {1245, 44},
                     {1252, 234},
                     {1254, 234},
                     {1231, 185},
                     {1235, 186},
                     {1239, 187},
                     {1243, 188},
                     {1250, 189},
                     {1247, 49},
                     {1248, 198}});
    }

    void store() override
    {
        for (const auto& row : rows_)
            row->stop_sample();
        auto& s = AppSettings;
        for (Setting* each :
             {&s.MasterVolume, &s.SoundVolume, &s.MusicVolume, &s.VoiceVolume, &s.BackVolume,
              &s.MasterMute, &s.SoundMute, &s.MusicMute, &s.VoiceMute, &s.BackMute, &s.VoicePower})
            each->store();
    }

protected:
    void reset() override
    {
        for (const auto& row : rows_)
            row->reset();
        AppSettings.VoicePower.reset();
        AppSettings.voice_power_gain = AppSettingValues{}.voice_power_gain;
        set_checked_quietly(find_control(this, voice_power_check), false);
        auto& s = AppSettings;
        for (Setting* each :
             {&s.MasterVolume, &s.SoundVolume, &s.MusicVolume, &s.VoiceVolume, &s.BackVolume,
              &s.MasterMute, &s.SoundMute, &s.MusicMute, &s.VoiceMute, &s.BackMute})
            each->reset();
    }

private:
    void build()
    {
        auto* group = numbered(new QGroupBox(QStringLiteral("Volume"), this), 1429);
        auto* grid = new QGridLayout(group);
        grid->addWidget(numbered(new QLabel(QStringLiteral("Min"), group), 1423), 0, 2);
        grid->addWidget(numbered(new QLabel(QStringLiteral("Max"), group), 1424), 0, 2,
                        Qt::AlignRight);
        int line = 1;
        for (const row_layout_t& row : row_layouts) {
            const bool shown = &row != &row_layouts[back] || has_back_voices();
            QWidget* parts[] = {
                numbered(new QLabel(to_qt(row.caption), group), row.label),
                numbered(new QCheckBox(group), row.controls.mute),
                make_slider(row.controls.slider, 0, 100, group),
                make_number_edit(row.controls.edit, 5, group),
                numbered(new QLabel(QStringLiteral("%"), group), row.controls.percent),
            };
            for (int column = 0; QWidget * part : parts) {
                grid->addWidget(part, line, column++);
                part->setVisible(shown);
            }
            if (&row == &row_layouts[master]) {
                auto* separator = numbered(new QFrame(group), 1386);
                separator->setFrameShape(QFrame::HLine);
                grid->addWidget(separator, ++line, 0, 1, 5);
            }
            ++line;
        }
        grid->setColumnStretch(2, 1);
        auto* power =
            numbered(new QCheckBox(QStringLiteral("Increase the Volume"), this), voice_power_check);
        connect(power, &QCheckBox::clicked, this, [this](bool on) { boost_voices(on); });
        auto* reset =
            numbered(new QPushButton(QStringLiteral("Reset This Page to Default Settings"), this),
                     reset_button);
        connect_reset(reset);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(group);
        layout->addWidget(power);
        layout->addStretch();
        layout->addWidget(reset, 0, Qt::AlignRight);
    }

    void make_rows()
    {
        auto& s = AppSettings;
        const auto notice = [this](row_t row) {
            return [this, row](notify_t what) { return notify(row, what); };
        };
        rows_[master] = std::make_unique<volume_t>(row_layouts[master].controls, s.MasterVolume,
                                                   s.MasterMute, notice(master));
        rows_[music] = std::make_unique<volume_t>(row_layouts[music].controls, s.MusicVolume,
                                                  s.MusicMute, notice(music));
        rows_[effects] = std::make_unique<se_volume_t>(
            row_layouts[effects].controls, s.SoundVolume, s.SoundMute, notice(effects),
            VolumeSamplePlayer::sound_kind, u"se076", s.sound_level, false);
        rows_[voices] = std::make_unique<se_volume_t>(
            row_layouts[voices].controls, s.VoiceVolume, s.VoiceMute, notice(voices),
            VolumeSamplePlayer::voice_kind, std::u16string(voice_sample), s.voice_level, true);
        rows_[back] = std::make_unique<se_volume_t>(
            row_layouts[back].controls, s.BackVolume, s.BackMute, notice(back),
            VolumeSamplePlayer::voice_kind, u"", s.back_level, false);
    }

    long notify(row_t row, notify_t what)
    {
        auto& s = AppSettings;
        switch (what) {
        case notify_t::value_changed: recompute(row); return 0;
        case notify_t::mute_changed:
            if (row == master)
                for (int other = music; other < row_count; ++other)
                    rows_[other]->sync_mute();
            return 0;
        case notify_t::reset:
            rows_[row]->value() = rows_[row]->value().default_value();
            rows_[row]->mute() = 0;
            return 0;
        case notify_t::query_disabled: return s.MasterMute || rows_[row]->mute() ? 1 : 0;
        case notify_t::initialised: return 0;
        }
        return 0;
    }

    void recompute(row_t row)
    {
        auto& s = AppSettings;
        switch (row) {
        case master:
            for (int other = music; other < row_count; ++other)
                notify(static_cast<row_t>(other), notify_t::value_changed);
            return;
        case music:
            s.music_level = MusicLevel(100);
            SetMusicLevel(s.music_level);
            return;
        case effects: s.sound_level = SoundLevel(100); return;
        case voices: s.voice_level = VoiceLevel(100); return;
        case back: s.back_level = BackLevel(100); return;
        case row_count: return;
        }
    }

    void boost_voices(bool on)
    {
        AppSettings.VoicePower = on ? 1 : 0;
        const float gain = on ? AppSettings.voice_power_gain : 1.0f;
        DirectSound::PlayWaveOnce(CreateFileName(file_row::voice, voice_sample),
                                  LevelToDSVolume(AppSettings.voice_level), DSBCAPS_CTRLVOLUME,
                                  gain);
    }

    std::array<std::unique_ptr<volume_t>, row_count> rows_;
};

} // namespace

settings_page_t* make_volume_page(QWidget* parent)
{
    return new volume_page_t(parent);
}
