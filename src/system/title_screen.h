#pragma once

// The title screen: picture buttons laid out from item tables, animated by key frames and
// answered by a result number that the script "title" reads. It is played with the pointer; keys
// and the pad are turned into pointer moves and clicks.

#include "core/process.h"
#include "platform/gfx/rect_f.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class D3DTexture;
class CBalloon;

/// A key frame of the title's key-frame tables, as stored.
struct TitleKeyFrame {
    std::int32_t id;
    std::uint32_t states; ///< Bit 0: idle or hovered; bit 1: pressed.
    float start;          ///< Seconds after the item was made.
    float duration;       ///< 0 once it has run.
    float elapsed;
    std::int32_t kind; ///< `title_frame_kind`.
    std::int32_t curve;
    std::int32_t reverse;
    float values[4];
};
static_assert(sizeof(TitleKeyFrame) == 48);

namespace title_frame_kind {
inline constexpr int move = 1;
inline constexpr int scale = 2;
inline constexpr int rotate = 3;
inline constexpr int colour = 4;
} // namespace title_frame_kind

/// A row of the title's item tables, as stored: a grid of cells, each a title item.
struct TitleItemRow {
    struct offset_t {
        std::int32_t x;
        std::int32_t y;
    };

    std::int32_t id;
    char pictures[3][32]; ///< Normal, hover, pressed; "*" none.
    std::int32_t layer;
    std::uint32_t look;
    std::int32_t columns;
    std::int32_t rows;
    std::int32_t visit_limit;
    std::int32_t fill_order; ///< 1 row by row, 2 column by column, 3 diagonal.
    std::int32_t cell_width;
    std::int32_t cell_height;
    std::int32_t step_x;
    std::int32_t step_y;
    std::int32_t x;
    std::int32_t y;
    offset_t offsets[3];
    char script[32]; ///< "*" the script "title".
    char label[32];  ///< "*" none.
    std::int32_t left_result;
    std::int32_t right_result;
    std::int32_t flag_condition; ///< -1 none; 1 shown while unflagged, 2 while flagged.
    std::int32_t page_condition; ///< 0 always; p only on page p; -p on any other page.
};
static_assert(sizeof(TitleItemRow) == 252);

namespace title_look {
inline constexpr std::uint32_t shadow = 0x1;
inline constexpr std::uint32_t glow = 0x2;
inline constexpr std::uint32_t dim_idle = 0x4;
} // namespace title_look

struct TitleItem {
    enum state_t : int { idle, hovered, pressed };

    ~TitleItem();

    std::int32_t id = 0;
    std::array<std::shared_ptr<D3DTexture>, 3> pictures;
    std::array<std::string, 3> picture_names;
    std::array<RECTF, 3> sources{};
    RECTF screen{}; ///< In back-buffer pixels.
    int layer = 0;
    std::uint32_t look = 0;
    std::u16string script = u"title";
    std::string label;
    int left_result = -1; ///< -1: not clickable.
    int right_result = -1;
    int balloon = -1;
    std::vector<TitleKeyFrame> frames;
};

/// Keyboard navigation between the clickable items.
struct CCursor {
    struct entry_t {
        POINT centre;
        RECT rect;
        int key = 0; ///< A key that clicks it at once, or 0.
        std::array<int, 4> neighbours{}; ///< Left, up, right, down.
    };
    std::vector<entry_t> entries;
};

namespace title_key {
inline constexpr int left = 0;
inline constexpr int up = 1;
inline constexpr int right = 2;
inline constexpr int down = 3;
inline constexpr int decide = 4;
inline constexpr int cancel = 5;
} // namespace title_key

struct TitleScreenObject {
    std::vector<std::unique_ptr<TitleItem>> items; ///< Later ones lie on top.
    std::uint32_t recorded = 0;
    double hover_time = 0;
    int hovered = -1;
    int pressed = -1;
    int decided = -1;
    int to_run = -1;
    int last_run = -1;
    bool left_held = false;
    bool right_held = false;
    bool exit = false;
    CCursor cursor;
    std::array<int, 6> keys{}; ///< By `title_key`.
    /// The cursor entry that the title put the pointer on as it came back from a scene watched
    /// again, kept until its buttons stand; -1 none.
    int offered_entry = -1;

    void reset_indices() { hovered = pressed = decided = to_run = last_run = -1; }
};

/// The title screen, while it is set up.
extern std::unique_ptr<TitleScreenObject> TitleScreen;
/// The balloon over the hovered item, or null.
extern std::unique_ptr<CBalloon> TitleBalloon;
/// Set by `ActiveMouse`: the input that started a script is let go before the title sees more.
extern bool TitleInputHeld;
/// The left result of the button whose list of scenes the player watched one from, -1 none: the
/// title that comes back after the scene offers that button again rather than the first.
extern int TitleReturnResult;

class CTitleProcess final : public CProcess {
public:
    CTitleProcess();
    ~CTitleProcess() override;

    int update(double dt) override;
    int draw() override;
    int on_message(const WindowMessage& message) override;

    /// Drops the reference that the title holds of itself, once: it ends when no call into it
    /// holds it any more.
    void end();

private:
    bool ended_ = false;
    /// Something stood over the title (a system menu, the extra menu) and took its input.
    bool covered_ = false;
};

/// The title process, while it runs.
CTitleProcess* TitleProcess();

void TitleInit();
/// Appends the items of an item table, animated by a key-frame table when one is named.
bool TitleAddItem(std::u16string_view table, std::u16string_view frames);
/// The same for rows and key frames already read.
bool TitleAddItemRows(std::span<const TitleItemRow> rows, std::vector<TitleKeyFrame> frames);
void TitleBuildCursor();
/// Once the buttons stand, a pointer that the clicks reading a scene's last page took off the
/// button lit for the title's return, over none of them, is put back on it.
void TitleSettlePointer();
/// Draws the whole title into the current target.
void TitleCapture();
void TitleDrawItem(const TitleItem& item, double hover_time, TitleItem::state_t state, int pulse);
/// The entry nearest to `from` whose centre lies strictly towards `d` (`title_key` left to down),
/// other than `skip`; with `within`, only those that overlap it across that direction. -1: none.
int nearest_cursor_entry(const CCursor& cursor, POINT from, int d, int skip,
                         const RECT* within);
double cursor_distance2(POINT a, POINT b);
/// Turns a key into a pointer move or click; false when it means nothing here.
bool TitleCursorKey(int key);
/// Lights the button under the pointer, as a move of the pointer would, without its sound: the
/// title does so when it takes its input again after something stood over it. A pointer that
/// the keys left where they walked it goes first to the button whose result is `opened_by`, the
/// one that opened what stood over the title (-1: none).
void TitleRelightPointer(int opened_by = -1);
/// With the automatic pointer movement on, a pointer that rests on none of the title's buttons
/// goes to the first, so that one is lit from the start.
void TitleOfferCursor();
/// Reads the pad and the held keys; answers the time step to use.
double TitlePollInput(double dt);
/// Where the key frame stands, eased: the state of its end at 1.
float TitleEase(int curve, float t);
void ReleaseTitleBalloon();

/// The extra menu of the item last asked for; see `TitleMeMenu`.
struct TitleExtraMenuState {
    int item = -1;
    int count = 0;
    int chosen = -1; ///< Set when the player chose an entry.
    bool key_mark = false;
    bool open() const;
};
extern TitleExtraMenuState TitleExtraMenu;
/// Opens the list of an item's scenes; eight texts, null for none.
bool TitleMeMenu(int item, const std::array<const char16_t*, 8>& texts);
void ResetTitleExtraMenu();
/// The extra menu takes its input in the title's update, and is drawn over the title.
void UpdateTitleExtraMenu();
void DrawTitleExtraMenu();
