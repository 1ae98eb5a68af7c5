// The rules of the message settings that do not depend on the page: speeds, automatic feed, the
// colour channels and the message font.

#include "system/dialogs/message_page.h"

#include "adv/message_window.h"
#include "corex/app_settings.h"
#include "corex/bytes.h"
#include "corex/registry.h"
#include "system/dialogs/dialog_controls.h"

#include <QSignalBlocker>
#include <algorithm>

namespace {

constexpr std::u16string_view main_section = u"main";
constexpr std::u16string_view font_value = u"MessageFont";

constexpr double speed_seconds[max_text_speed + 1] = {0.115, 0.095, 0.08, 0.065, 0.05,   0.04, 0.03,
                                                      0.02,  0.015, 0.01, 0.005, 0.0025, 0};

constexpr auto_feed_row_t AutoFeedSpeeds[auto_feed_row_count] = {
    {37, 2000, 100}, {38, 1500, 80}, {39, 1000, 60}, {40, 700, 35}, {41, 300, 10},
};

LOGFONTW default_message_font()
{
    return GetLanguageFontDescA().lf;
}

} // namespace

bool SetColorChannel(QSlider* slider, QLineEdit* edit, int& field, int value, int maximum)
{
    value = std::clamp(value, 0, maximum);
    set_slider_quietly(slider, value);
    if (edit) {
        const std::optional<unsigned> shown = edit_number(edit);
        if (shown != std::optional<unsigned>(value) && !(value == 0 && shown == 0u)) {
            const QSignalBlocker quiet(edit);
            edit->setText(QString::number(value));
        }
        // The caret waits at the end for the next digit; a lone 0 stays selected, so that the
        // digit typed next takes its place.
        edit->selectAll();
        if (value != 0)
            edit->end(false);
    }
    const bool changed = field != value;
    field = value;
    return changed;
}

int AutoFeedIndex()
{
    const auto first = std::ranges::find_if(AutoFeedSpeeds, [](const auto_feed_row_t& row) {
        return row.unit <= AppSettings.MsgAutoUnit;
    });
    if (first != std::end(AutoFeedSpeeds))
        return static_cast<int>(first - std::begin(AutoFeedSpeeds));
    constexpr int usual_unit = 60;
    const auto usual = std::ranges::find(AutoFeedSpeeds, usual_unit, &auto_feed_row_t::unit);
    if (usual != std::end(AutoFeedSpeeds))
        return static_cast<int>(usual - std::begin(AutoFeedSpeeds));
    return static_cast<int>(std::size(AutoFeedSpeeds) / 2);
}

const auto_feed_row_t& AutoFeedRow(int index)
{
    return AutoFeedSpeeds[std::clamp<int>(index, 0, std::ssize(AutoFeedSpeeds) - 1)];
}

double message_speed_seconds(int text_speed)
{
    return speed_seconds[std::clamp(text_speed, 0, max_text_speed)];
}

void choose_message_font(LOGFONTW chosen)
{
    chosen.lfItalic = chosen.lfUnderline = chosen.lfStrikeOut = 0;
    const LOGFONTW language = default_message_font();
    if (chosen.lfWeight == language.lfWeight && chosen.face() == language.face()) {
        RegDeleteValue(main_section, font_value);
    } else {
        byte_writer_t writer;
        writer.write(chosen);
        RegWriteValue(main_section, font_value, byte_view_t(writer.data()));
    }
    LoadMessageFont();
}
