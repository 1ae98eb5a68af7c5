// The "Voice" page: one row per character of the cast, on or off and with a volume, the switches
// for every male and every female voice, and whether a new message stops the voice.

#include "system/dialogs/voice_page.h"
#include "adv/character_voices.h"
#include "corex/app_settings.h"
#include "corex/format.h"
#include "corex/language/ui_text.h"
#include "corex/registry.h"
#include "platform/host/host.h"
#include "system/dialogs/dialog_controls.h"
#include "system/dialogs/settings_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int page_template = 148;
constexpr int male_switch = 1307;
constexpr int female_switch = 1308;
constexpr int voice_skip_check = 1309;
constexpr int reset_button = 1310;
constexpr int unknown_name = 75;
constexpr int check_help = 147;
constexpr int button_help = 202;
constexpr std::u16string_view voice_section = u"voice";

namespace bits = character_voice;

/// What a row shows.
struct voice_row_t {
    bool muted = false;
    bool enabled = true;
    int volume = bits::full;
    std::u16string name;
};

bool read_switch(std::u16string_view name)
{
    return RegReadInt(voice_section, name).value_or(1) != 0;
}

const CharacterVoiceRow& cast_row(int row)
{
    return CharacterVoiceTable()[row];
}

void write_word(int row)
{
    RegWriteValue(voice_section, cast_row(row).key,
                  static_cast<std::int32_t>(CharacterVoiceWord(row)));
}

class voice_page_t : public settings_page_t {
public:
    explicit voice_page_t(QWidget* parent) : settings_page_t(page_template, parent)
    {
        ReadUITextEntry("product", "voice_name", names_);
        build();
        finish_setup();
        set_checked_quietly(find_control(this, voice_skip_check), AppSettings.VoiceSkip);
        set_checked_quietly(find_control(this, male_switch), read_switch(u"male"));
        set_checked_quietly(find_control(this, female_switch), read_switch(u"female"));
        attach_help({{male_switch, 76},
                     {female_switch, 77},
                     {voice_skip_check, 32},
                     {reset_button, 198},
                     {1350, 222}});
        refresh_rows();
    }

    void store() override
    {
        if (auto* skip = find_control<QCheckBox>(this, voice_skip_check))
            AppSettings.VoiceSkip = skip->isChecked() ? 1 : 0;
        AppSettings.VoiceSkip.store();
    }

protected:
    void reset() override
    {
        AppSettings.VoiceSkip.reset();
        set_checked_quietly(find_control(this, voice_skip_check), false);
        RegDeleteValue(voice_section, u"male");
        RegDeleteValue(voice_section, u"female");
        set_checked_quietly(find_control(this, male_switch), true);
        set_checked_quietly(find_control(this, female_switch), true);
        for (int row = 0; row < CharacterVoiceRowCount(); ++row) {
            SetCharacterVoice(row, bits::full, true);
            if (RegValueExists(voice_section, cast_row(row).key))
                write_word(row);
        }
        refresh_rows();
    }

private:
    void build()
    {
        auto* layout = new QVBoxLayout(this);
        for (const bool female : {true, false}) {
            auto* group = new QGroupBox(this);
            auto* grid = new QGridLayout(group);
            grid->addWidget(
                numbered(new QCheckBox(female ? QStringLiteral("Female") : QStringLiteral("Male"),
                                       group),
                         female ? female_switch : male_switch),
                0, 0, 1, 2);
            int line = 1;
            for (int row = 0; row < CharacterVoiceRowCount(); ++row)
                if (cast_row(row).male != female)
                    add_row(grid, line++, row);
            layout->addWidget(group);
        }
        for (int number : {male_switch, female_switch})
            connect(find_control<QCheckBox>(this, number), &QCheckBox::clicked, this,
                    [this, number] { on_switch(number == male_switch); });
        layout->addWidget(
            numbered(new QCheckBox(QStringLiteral("Pause Audio When Advancing Messages"), this),
                     voice_skip_check));
        layout->addStretch();
        auto* reset =
            numbered(new QPushButton(QStringLiteral("Reset This Page to Default Settings"), this),
                     reset_button);
        connect_reset(reset);
        layout->addWidget(reset, 0, Qt::AlignRight);
    }

    void add_row(QGridLayout* grid, int line, int row)
    {
        auto* check = numbered(new QCheckBox(to_qt(cast_row(row).key), this), voice_check_of(row));
        auto* button = numbered(new QPushButton(this), voice_button_of(row));
        grid->addWidget(check, line, 0);
        grid->addWidget(button, line, 1);
        grid->setColumnStretch(0, 1);
        connect(check, &QCheckBox::clicked, this, [this, row](bool on) {
            const std::uint32_t word = CharacterVoiceWord(row);
            SetCharacterVoice(row, static_cast<int>(word & bits::volume_mask), on);
            write_word(row);
            RefreshVoiceRow(row);
        });
        connect(button, &QPushButton::clicked, this, [this, row] { choose_volume(row); });
    }

    voice_row_t ReadVoiceRow(int row) const
    {
        const bool stored = RegValueExists(voice_section, cast_row(row).key);
        if (!stored && cast_row(row).hidden)
            return {false, false, bits::full,
                    std::u16string(catalog_text(catalog_t::system, unknown_name))};
        const auto word = static_cast<std::uint32_t>(
            RegReadInt(voice_section, cast_row(row).key).value_or(bits::full));
        const char16_t* name = names_.find(cast_row(row).key);
        const bool gender_on =
            find_control<QCheckBox>(this, cast_row(row).male ? male_switch : female_switch)
                ->isChecked();
        return {(word & bits::muted) != 0, gender_on, static_cast<int>(word & bits::volume_mask),
                name ? std::u16string(name) : cast_row(row).key};
    }

    void RefreshVoiceRow(int row)
    {
        const voice_row_t shown = ReadVoiceRow(row);
        auto* check = find_control<QCheckBox>(this, voice_check_of(row));
        auto* button = find_control<QPushButton>(this, voice_button_of(row));
        check->setText(to_qt(shown.name));
        check->setEnabled(shown.enabled);
        set_checked_quietly(check, !shown.muted);
        button->setText(to_qt(format_text(u"%d %%", shown.volume)));
        button->setEnabled(shown.enabled && !shown.muted);
        AttachControlHelp(check,
                          format_text(catalog_text(catalog_t::system, check_help), shown.name));
        AttachControlHelp(button,
                          format_text(catalog_text(catalog_t::system, button_help), shown.name));
    }

    void refresh_rows()
    {
        for (int row = 0; row < CharacterVoiceRowCount(); ++row)
            RefreshVoiceRow(row);
    }

    void on_switch(bool male)
    {
        const bool male_on = find_control<QCheckBox>(this, male_switch)->isChecked();
        const bool female_on = find_control<QCheckBox>(this, female_switch)->isChecked();
        for (auto [name, on] : {std::pair{u"male", male_on}, std::pair{u"female", female_on}})
            if (!on || RegValueExists(voice_section, name))
                RegWriteValue(voice_section, name, on ? 1 : 0);
        for (int row = 0; row < CharacterVoiceRowCount(); ++row) {
            if (cast_row(row).male != male)
                continue;
            const std::uint32_t word = CharacterVoiceWord(row);
            SetCharacterVoice(row, static_cast<int>(word & bits::volume_mask),
                              (word & bits::muted) == 0);
            if (RegValueExists(voice_section, cast_row(row).key))
                write_word(row);
            RefreshVoiceRow(row);
        }
    }

    void choose_volume(int row)
    {
        const std::uint32_t word = CharacterVoiceWord(row);
        voice_volume_dialog_t dialog(row,
                                     find_control<QCheckBox>(this, voice_check_of(row))->text(),
                                     static_cast<int>(word & bits::volume_mask), this);
        // Where nobody would see it, the dialog is cancelled at once.
        if (platform::host().run_dialog(dialog) != 1)
            return;
        SetCharacterVoice(row, dialog.volume(), (word & bits::muted) == 0);
        write_word(row);
        RefreshVoiceRow(row);
    }

    ui_text_table_t names_;
};

} // namespace

settings_page_t* make_voice_page(QWidget* parent)
{
    return new voice_page_t(parent);
}
