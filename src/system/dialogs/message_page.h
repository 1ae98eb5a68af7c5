#pragma once

// What the message page shares with the voice volume dialog and with the tests.

#include "corex/language/font_desc.h"

#include <QDialog>

class QComboBox;
class QFontComboBox;
class QLineEdit;
class QSlider;
class QWidget;

/// Moves a slider and rewrites a number edit to `value`, limited to 0..`maximum`, and stores it
/// in `field`. True when the field changed. Either control may be missing.
bool SetColorChannel(QSlider* slider, QLineEdit* edit, int& field, int value, int maximum);

/// The fastest message speed, at which a message appears at once.
inline constexpr int max_text_speed = 12;
inline constexpr int auto_feed_row_count = 5;

/// The automatic-feed row that the settings are nearest to, and a row by its index.
struct auto_feed_row_t {
    int label; ///< A "system" text.
    int interval;
    int unit;
};
int AutoFeedIndex();
const auto_feed_row_t& AutoFeedRow(int index);

/// Seconds a character takes to appear at a message speed; 0 is at once.
double message_speed_seconds(int text_speed);

/// Takes the font that the player chose for messages: the language's own face and weight are
/// kept by deleting "MessageFont", any other is stored. The message windows follow at once.
void choose_message_font(LOGFONTW chosen);

/// Asks for the message font: a face, and one of its styles that is not slanted.
class message_font_dialog_t : public QDialog {
public:
    static constexpr int face_combo = 1136;
    static constexpr int style_combo = 1137;

    message_font_dialog_t(const LOGFONTW& current, QWidget* parent);

    /// The language's message font with the chosen face and weight.
    LOGFONTW chosen() const;

private:
    void list_styles();

    QFontComboBox* faces_;
    QComboBox* styles_;
};
