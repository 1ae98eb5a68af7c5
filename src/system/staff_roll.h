#pragma once

// The staff roll: credits in five sizes and pictures that scroll up in time with the music, and
// pictures that fade in and out in place. A roll is laid out once from its data file, a row of
// 265-byte records; `docs/formats.md` has them. `CStaffProcess` shows the rolls, lets the player
// hurry or skip them once that is allowed, fades out and leaves the last frame as the story's
// background.

#include "core/process.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class D3DFont;
class D3DTexture;

/// The kinds of staff-roll records.
namespace staff_record {
inline constexpr std::int32_t time_origin = 0;
inline constexpr std::int32_t duration = 1;
inline constexpr std::int32_t first_text = 10; ///< Up to 14, one per font.
inline constexpr std::int32_t last_text = 14;
inline constexpr std::int32_t scrolling_centre = 20;
inline constexpr std::int32_t scrolling_left = 21;
inline constexpr std::int32_t scrolling_right = 22;
inline constexpr std::int32_t fixed_centre = 23;
inline constexpr std::int32_t fixed_left = 24;
inline constexpr std::int32_t fixed_right = 25;
inline constexpr std::int32_t fixed_end = 26;
inline constexpr std::int32_t space = 100;
inline constexpr std::int32_t end = 101;
inline constexpr std::size_t size = 265;
inline constexpr std::size_t text_size = 256;
} // namespace staff_record

inline constexpr int staff_font_count = 5;
/// Not fading, and no end time.
inline constexpr double staff_never = std::numeric_limits<double>::max();

/// One loaded data file.
class CStaffRoll {
public:
    /// Times are milliseconds of roll time.
    struct Line {
        double start = 0;
        double end = 0;
        int font = 0;
        int x = 0;
        std::string text; ///< In the language's code page.
    };
    struct Image {
        double start = 0;
        double end = 0;
        double fade_in = 0;
        double fade_out = 0;
        int type = 0;
        int x = 0;
        std::shared_ptr<D3DTexture> texture;
    };

    /// Makes the fonts and notes the music's position.
    CStaffRoll();
    /// Without fonts: each size takes the line height given.
    explicit CStaffRoll(const std::array<double, staff_font_count>& line_heights);
    ~CStaffRoll();

    /// Draws the roll at the present time; true once its end is reached.
    bool Draw();
    /// The roll's time now, in milliseconds.
    double Now() const;

    std::vector<Line> pending_lines;
    std::vector<Line> active_lines;
    std::vector<Image> pending_images;
    std::vector<Image> active_images;
    std::uint32_t music_start = 0;
    double end_time = staff_never;
    double offset = 0; ///< Added to the music time; grows while the player hurries.
    std::array<std::shared_ptr<D3DFont>, staff_font_count> fonts;
    std::array<double, staff_font_count> line_heights{};
};

/// Lays the roll out from the data file `name`. False, with a log line, for a file that is
/// missing, has no whole number of records or no height.
bool LoadStaffRollData(CStaffRoll& roll, std::u16string_view name);
/// The same from the file's bytes.
bool LayOutStaffRoll(CStaffRoll& roll, std::span<const std::uint8_t> file);

/// The "Staffroll" process. It ends itself when its fade is over.
class CStaffProcess final : public CProcess {
public:
    CStaffProcess();
    ~CStaffProcess() override;

    int update(double dt) override;
    int draw() override;
    /// A right click skips a roll that may be skipped, however short the click: its button may be
    /// up again before the next frame looks at it.
    int on_message(const WindowMessage& message) override;

    /// Drops the reference that the roll holds of itself, once.
    void end();

private:
    bool ended_ = false;
    bool clicked_away_ = false;
};

/// What the staff roll shares with the script that starts it.
struct StaffRollState {
    std::vector<std::unique_ptr<CStaffRoll>> rolls;
    bool dark = false; ///< White on black, fading to black; else black on white.
    bool finished = false;
    double fade_time = staff_never; ///< Seconds.
    int skip_setting = 0;           ///< "StaffSkip" as it was at the start.
    CStaffProcess* process = nullptr;
};
extern StaffRollState StaffRoll;

/// Starts the staff roll from a data file; false, with the process left on the stack and no roll,
/// when the file cannot be laid out.
bool BeginStaffRoll(std::u16string_view name, bool dark);
