// The "Message" page: message speed with a preview, automatic feed, fast forward, the message
// window's density and the message font.

#include "system/dialogs/message_page.h"

#include "adv/message_window.h"
#include "core/window_commands.h"
#include "corex/app_settings.h"
#include "corex/clock.h"
#include "corex/format.h"
#include "corex/registry.h"
#include "corex/segment_text.h"
#include "platform/host/host.h"
#include "system/dialogs/dialog_controls.h"
#include "system/dialogs/settings_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace {

constexpr int page_template = 137;
constexpr int speed_slider = 1253;
constexpr int preview_edit = 1255;
constexpr int feed_slider = 1260;
constexpr int feed_label = 1259;
constexpr int face_edit = 1340;
constexpr int font_button = 1339;
constexpr int reset_button = 1265;
constexpr int sample_text = 182;
constexpr int feed_format = 20;
constexpr int preview_milliseconds = 10;
constexpr double preview_rest = 0.5;
constexpr std::u16string_view main_section = u"main";

struct channel_t {
    int slider, edit, maximum, help;
    int HsvColor::*field;
};
constexpr channel_t channels[] = {
    {1313, 1327, 359, 25, &HsvColor::hue},
    {1315, 1328, 255, 26, &HsvColor::saturation},
    {1314, 1329, 255, 27, &HsvColor::value},
    {1325, 1251, 255, 28, &HsvColor::alpha},
};

struct check_t {
    int control;
    Setting AppSettingValues::*setting;
    const char16_t* caption;
};
constexpr check_t checks[] = {
    {1257, &AppSettingValues::MsgSkipUnseen, u"Fast Forward Unread Messages"},
    {1258, &AppSettingValues::MsgSkipLowCancel, u"Do Not Fast Forward as Much as Possible"},
    {1262, &AppSettingValues::MsgUseRuby, u"Display Ruby Characters"},
    {1261, &AppSettingValues::MsgAutoNoVoiceToSkip, u"Skip Everything but Dialogue"},
    {1263, &AppSettingValues::MsgAlreadyColor, u"Display Read Messages in a Different Color"},
    {1264, &AppSettingValues::MsgBtnAutoHide, u"Hide Buttons Automatically"},
};

constexpr Setting AppSettingValues::*stored[] = {
    &AppSettingValues::MsgSkipUnseen,        &AppSettingValues::MsgSkipLowCancel,
    &AppSettingValues::MsgUseRuby,           &AppSettingValues::TextSpeed,
    &AppSettingValues::MsgAutoInterval,      &AppSettingValues::MsgAutoUnit,
    &AppSettingValues::MsgAutoNoVoiceToSkip, &AppSettingValues::MsgAlreadyColor,
    &AppSettingValues::MsgBtnAutoHide,
};

/// A command that the page cannot carry out is answered with the error sound, and counts as
/// handled.
template <class Handler>
auto as_command(Handler handler)
{
    return [handler = std::move(handler)] {
        try {
            handler();
        } catch (const std::exception&) {
            QApplication::beep();
        }
    };
}

std::uint32_t milliseconds_now()
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(GetElapsedSeconds() * 1000));
}

class message_page_t : public settings_page_t {
public:
    explicit message_page_t(QWidget* parent) : settings_page_t(page_template, parent)
    {
        build();
        finish_setup();
        colour_ = AppSettings.WndColorHSV;
        for (const channel_t& channel : channels) {
            auto* slider = find_control<QSlider>(this, channel.slider);
            auto* edit = find_control<QLineEdit>(this, channel.edit);
            if (slider) {
                slider->setRange(0, channel.maximum);
                connect(slider, &QSlider::valueChanged, this, [this] { on_channel_sliders(); });
            }
            if (edit)
                connect(edit, &QLineEdit::textEdited, this,
                        as_command([this, &channel] { on_channel_edit(channel); }));
            SetColorChannel(slider, edit, colour_.*channel.field, colour_.*channel.field,
                            channel.maximum);
        }
        show_settings();
        tick_preview();
        connect(&preview_timer_, &QTimer::timeout, this, [this] { tick_preview(); });
        preview_timer_.start(preview_milliseconds);
        attach_help({{1257, 35},
                     {1258, 29},
                     {1262, 34},
                     {1253, 181},
                     {1260, 33},
                     {1261, 36},
                     {1313, 25},
                     {1327, 25},
                     {1315, 26},
                     {1328, 26},
                     {1314, 27},
                     {1329, 27},
                     {1325, 28},
                     {1251, 28},
                     {1265, 198},
                     {1263, 183},
                     {1264, 180},
                     {1339, 203},
                     {1347, 204}});
    }

    void store() override
    {
        preview_timer_.stop();
        for (const check_t& check : checks)
            if (auto* box = find_control<QCheckBox>(this, check.control))
                AppSettings.*check.setting = box->isChecked() ? 1 : 0;
        for (const auto setting : stored)
            (AppSettings.*setting).store();
        AppSettings.store_window_color();
    }

protected:
    void reset() override
    {
        as_command([this] { reset_to_defaults(); })();
    }

private:
    void reset_to_defaults()
    {
        const AppSettingValues defaults;
        AppSettings.WndColor = defaults.WndColor;
        AppSettings.WndColorHSV = colour_ = defaults.WndColorHSV;
        for (const channel_t& channel : channels)
            SetColorChannel(find_control<QSlider>(this, channel.slider),
                            find_control<QLineEdit>(this, channel.edit), colour_.*channel.field,
                            colour_.*channel.field, channel.maximum);
        recolour();
        for (const auto setting : stored)
            (AppSettings.*setting).reset();
        RegDeleteValue(main_section, u"MessageFont");
        LoadMessageFont();
        AppSettings.WndColor.reset();
        RegDeleteValue(main_section, u"WndColorHSV");
        show_settings();
    }

    void build()
    {
        auto* layout = new QVBoxLayout(this);

        auto* window = numbered(new QGroupBox(QStringLiteral("Message Window"), this), 1412);
        auto* window_grid = new QGridLayout(window);
        auto* gradient = numbered(new QLabel(window), 1360);
        gradient->setFixedHeight(8);
        gradient->setStyleSheet(
            QStringLiteral("background: qlineargradient(x1:0, x2:1, stop:0 transparent, "
                           "stop:1 black);"));
        window_grid->addWidget(gradient, 0, 0);
        window_grid->addWidget(make_slider(1325, 0, 255, window), 1, 0);
        window_grid->addWidget(make_number_edit(1251, 3, window), 1, 1);
        auto* hidden = numbered(new QLineEdit(window), 1249);
        hidden->hide();
        window_grid->addWidget(add_check(1264, window), 2, 0, 1, 2);
        find_control<QSlider>(window, 1325)->setTickPosition(QSlider::NoTicks);
        layout->addWidget(window);

        auto* speed = numbered(new QGroupBox(QStringLiteral("Message Display Speed"), this), 1414);
        auto* speed_grid = new QGridLayout(speed);
        speed_grid->addWidget(numbered(new QLabel(QStringLiteral("Slow"), speed), 1415), 0, 0);
        auto* speed_bar = make_slider(speed_slider, 0, max_text_speed, speed);
        speed_grid->addWidget(speed_bar, 0, 1);
        speed_grid->addWidget(numbered(new QLabel(QStringLiteral("Fast"), speed), 1416), 0, 2);
        auto* preview = numbered(new QLineEdit(speed), preview_edit);
        preview->setReadOnly(true);
        speed_grid->addWidget(preview, 1, 0, 1, 3);
        connect(speed_bar, &QSlider::valueChanged, this,
                [](int position) { AppSettings.TextSpeed = position; });
        layout->addWidget(speed);

        auto* font = numbered(new QGroupBox(QStringLiteral("Font in Message Window"), this), 1417);
        auto* font_row = new QHBoxLayout(font);
        auto* face = numbered(new QLineEdit(font), face_edit);
        face->setReadOnly(true);
        font_row->addWidget(face, 1);
        auto* change = numbered(new QPushButton(QStringLiteral("Change"), font), font_button);
        connect(change, &QPushButton::clicked, this, as_command([this] { pick_font(); }));
        font_row->addWidget(change);
        layout->addWidget(font);

        auto* forward = numbered(new QGroupBox(QStringLiteral("Fast Forward"), this), 1419);
        auto* forward_column = new QVBoxLayout(forward);
        forward_column->addWidget(add_check(1257, forward));
        forward_column->addWidget(add_check(1258, forward));
        layout->addWidget(forward);

        auto* feed = numbered(new QGroupBox(QStringLiteral("Automatic Feed"), this), 1420);
        auto* feed_column = new QVBoxLayout(feed);
        feed_column->addWidget(numbered(new QLabel(feed), feed_label));
        auto* feed_bar = make_slider(feed_slider, 0, auto_feed_row_count - 1, feed);
        connect(feed_bar, &QSlider::valueChanged, this, [this](int position) {
            const auto_feed_row_t& row = AutoFeedRow(position);
            AppSettings.MsgAutoUnit = row.unit;
            AppSettings.MsgAutoInterval = row.interval;
            show_feed_label(position);
        });
        feed_column->addWidget(feed_bar);
        feed_column->addWidget(add_check(1261, feed));
        layout->addWidget(feed);

        layout->addWidget(add_check(1262, this));
        layout->addWidget(add_check(1263, this));
        layout->addStretch();
        auto* reset =
            numbered(new QPushButton(QStringLiteral("Reset This Page to Default Settings"), this),
                     reset_button);
        connect_reset(reset);
        layout->addWidget(reset, 0, Qt::AlignRight);
    }

    QCheckBox* add_check(int number, QWidget* parent)
    {
        const auto* check = std::ranges::find(checks, number, &check_t::control);
        return numbered(new QCheckBox(to_qt(check->caption), parent), number);
    }

    void show_settings()
    {
        for (const check_t& check : checks)
            set_checked_quietly(find_control(this, check.control), AppSettings.*check.setting);
        set_slider_quietly(find_control<QSlider>(this, speed_slider), AppSettings.TextSpeed);
        preview_shown_ = -1;
        preview_time_ = 0;
        const int feed = AutoFeedIndex();
        set_slider_quietly(find_control<QSlider>(this, feed_slider), feed);
        show_feed_label(feed);
        show_face();
    }

    void show_feed_label(int index)
    {
        if (auto* label = find_control<QLabel>(this, feed_label))
            label->setText(
                to_qt(format_text(catalog_text(catalog_t::system, feed_format),
                                  catalog_text(catalog_t::system, AutoFeedRow(index).label))));
    }

    void show_face()
    {
        if (auto* face = find_control<QLineEdit>(this, face_edit))
            face->setText(to_qt(DefaultMessageFont().lf.face()));
    }

    void on_channel_sliders()
    {
        bool changed = false;
        for (const channel_t& channel : channels)
            if (auto* slider = find_control<QSlider>(this, channel.slider))
                changed |=
                    SetColorChannel(slider, find_control<QLineEdit>(this, channel.edit),
                                    colour_.*channel.field, slider->value(), channel.maximum);
        if (changed)
            recolour();
    }

    void on_channel_edit(const channel_t& channel)
    {
        auto* edit = find_control<QLineEdit>(this, channel.edit);
        const int typed =
            static_cast<int>(std::min<unsigned>(edit_number(edit).value_or(0), channel.maximum));
        if (SetColorChannel(find_control<QSlider>(this, channel.slider), edit,
                            colour_.*channel.field, typed, channel.maximum))
            recolour();
    }

    void recolour()
    {
        AppSettings.WndColorHSV = colour_;
        AppSettings.WndColor = static_cast<std::int32_t>(HsvToArgb(colour_));
        ApplyMessageWindowColor();
        RunFrameNow();
    }

    void tick_preview()
    {
        const std::uint32_t now = milliseconds_now();
        const double elapsed = (now - last_tick_) / 1000.0;
        last_tick_ = now;
        const std::u16string_view sample = catalog_text(catalog_t::system, sample_text);
        std::vector<std::size_t> ends;
        SegmentGraphemes(sample, [&ends](const GRAPHEME::SSEGMENT& segment) {
            ends.push_back(segment.end);
            return true;
        });
        const int total = static_cast<int>(ends.size());
        const double step = message_speed_seconds(AppSettings.TextSpeed);
        if (step <= 0) {
            preview_shown_ = total;
        } else if (preview_shown_ < 0) {
            preview_shown_ = 0;
        } else {
            preview_time_ += elapsed;
            while (preview_shown_ < total && preview_time_ >= step) {
                ++preview_shown_;
                preview_time_ -= step;
            }
            if (preview_shown_ >= total && preview_time_ >= preview_rest) {
                preview_time_ -= preview_rest;
                preview_shown_ = 0;
            }
        }
        const std::size_t length = preview_shown_ > 0 ? ends[preview_shown_ - 1] : 0;
        auto* preview = find_control<QLineEdit>(this, preview_edit);
        const QString shown = to_qt(sample.substr(0, length));
        if (preview && preview->text() != shown)
            preview->setText(shown);
    }

    void pick_font()
    {
        if (!platform::host().shows_dialogs())
            return;
        message_font_dialog_t dialog(DefaultMessageFont().lf, this);
        if (platform::host().run_dialog(dialog) != QDialog::Accepted)
            return;
        choose_message_font(dialog.chosen());
        show_face();
    }

    HsvColor colour_;
    QTimer preview_timer_;
    int preview_shown_ = -1;
    double preview_time_ = 0;
    std::uint32_t last_tick_ = milliseconds_now();
};

} // namespace

settings_page_t* make_message_page(QWidget* parent)
{
    return new message_page_t(parent);
}
