#pragma once

// The "Gamepad" group of the launcher's general page: pads on or off, automatic or a chosen pad,
// and the list of gamepad ports and joysticks to choose from.

#include "platform/input/pads.h"

#include <QObject>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QWidget;

/// Stores "PadState"; a 0 that is not stored yet is not written.
void WritePadState(std::uint32_t value);

/// Makes the group's controls (check 1283 and group 1438 with combos 1349 and 1343) below
/// `parent`, for the page to lay out; the check comes first, the group second.
std::pair<QCheckBox*, QGroupBox*> make_pad_group(QWidget* parent);

/// Drives the group's controls on `page`, found by their numbers.
class pad_selection_t : public QObject {
public:
    explicit pad_selection_t(QWidget* page);

    /// Shows the settings and, for a chosen pad, lists the devices.
    void RebuildPadList();
    /// The page's reset: the three values are deleted.
    void reset();

    /// Holds the list still while the page sets itself up.
    struct hold_t {
        explicit hold_t(pad_selection_t& selection) : selection_(selection)
        {
            ++selection_.rebuilding_;
        }
        ~hold_t() { --selection_.rebuilding_; }
        hold_t(const hold_t&) = delete;
        hold_t& operator=(const hold_t&) = delete;

    private:
        pad_selection_t& selection_;
    };

private:
    struct entry_t {
        bool gamepad;
        std::uint32_t port;
        platform::PadGuid guid;
    };

    void on_enable(bool on);
    void on_mode(int index);
    void on_device(int index);

    QWidget* page_;
    int rebuilding_ = 0;
    std::vector<entry_t> entries_;
};
