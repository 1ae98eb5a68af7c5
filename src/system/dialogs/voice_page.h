#pragma once

// The voice page's small dialog that sets one character's volume, playing the character's line
// while its slider is dragged.

#include "device/sound/ds_sound.h"

#include <QDialog>

/// The number of the check box of a cast row on the voice page; its volume button is
/// `voice_button_of(row)`.
int voice_check_of(int row);
int voice_button_of(int row);

class voice_volume_dialog_t : public QDialog {
public:
    /// `caption` names the character; `volume` is in percent.
    voice_volume_dialog_t(int row, const QString& caption, int volume, QWidget* parent);
    ~voice_volume_dialog_t() override;

    int volume() const { return volume_; }
    /// The line that dragging plays: the character's latest, else the row's sample, else the
    /// usual one; nothing for a sample of "*".
    static std::u16string sample_cue(int row);

private:
    void on_slider(int position);
    void start_sample();
    void stop_sample();

    int row_;
    int volume_;
    DSSoundPtr sample_;
};
