#pragma once

#include "platform/basic_types.h"
#include "platform/gfx/rect_f.h"
#include "ui/menu2/button_appearance.h"
#include "ui/menu2/cursor_appearance.h"
#include "ui/menu2/frame_appearance.h"
#include "ui/menu2/help_balloon.h"
#include "ui/menu2/menu_item.h"
#include "ui/menu2/scroll_bar_appearance.h"
#include "ui/menu2/widget.h"

#include <array>
#include <cfloat>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace menu2 {

/// A size or coordinate that the menu works out itself, once, before it is next drawn.
inline constexpr float kAuto = FLT_MIN;

/// What a point of the screen lies on: a cell, as {column, row}, or one of the codes.
struct Hit {
    enum Code : int {
        nothing = -1,
        thumb = -2, ///< For this and the next two, `index` is the scroll bar's.
        before_thumb = -3,
        after_thumb = -4,
        button = -5,   ///< `index` is the arrow button's.
        anywhere = -6, ///< Nothing, in a test that accepts any point.
    };

    int code = nothing;
    int index = 0;

    bool is_cell() const { return code >= 0; }
    bool is_decoration() const { return code < nothing && code != anywhere; }
    GridT cell() const { return {code, index}; }

    bool operator==(const Hit&) const = default;
};

/// The grid behind every menu: columns of items in a frame, with a cursor, scroll bars and arrow
/// buttons, in screen pixels. It knows nothing of the game and plays no sound; its owner gives it
/// meaning through the handlers. Make it with `std::make_shared`: a handler may then drop the
/// owner's reference, and the menu lasts until the call is over.
class CMenu2 : public CWidget, public CAdvancable, public CHasChangeMouseCursor {
public:
    /// Work that is put off until something needs its result; bits of `change_flags`.
    enum Change : std::uint32_t {
        frame_changed = 0x1,
        decorations_changed = 0xF30, ///< Both scroll bars and all four buttons.
        position_changed = 0x10000,
        metrics_dirty = 0x1000000,
        view_dirty = 0x2000000,
        cursor_dirty = 0x4000000,
        cursor_size_dirty = 0x8000000,
    };

    enum Bar : int { vertical_bar, horizontal_bar };
    enum Button : int { up_button, left_button, down_button, right_button };
    enum class PointerOn : int { nothing, cell, decoration };

    static constexpr int kRowHeaders = -1; ///< The column number of the row headers.

    template <class Appearance>
    struct Decoration {
        std::shared_ptr<Appearance> appearance;
        STransform transform;
        D3DXVECTOR2 offset; ///< From where it would stand.
    };

    /// How a relative move of the cursor goes about it.
    struct Move {
        bool warp = false;         ///< The pointer follows the cursor.
        bool scroll_along = false; ///< The view moves as far as the cursor does.
        bool edge_scroll = false;  ///< Labels beyond the last selectable row come into view.
    };

    using SelectHandler =
        std::function<void(CMenu2&, bool decide, const GridT* cell, bool by_pointer)>;
    /// Answers the input to act on instead: `none` keeps it, and `swallowed` drops it.
    using InputFilter =
        std::function<Input_ID(CMenu2&, Input_ID, bool repeat, bool by_pointer, bool thumb_drag)>;

    /// Points `build_column` at another column for a scope.
    class BuildColumnScope {
    public:
        BuildColumnScope(CMenu2& menu, int column);
        BuildColumnScope(const BuildColumnScope&) = delete;
        BuildColumnScope& operator=(const BuildColumnScope&) = delete;
        ~BuildColumnScope();

    private:
        CMenu2& menu_;
        int saved_;
    };

    explicit CMenu2(D3DXVECTOR2 position = {kAuto, kAuto}, D3DXVECTOR2 size = {kAuto, kAuto},
                    SelectHandler on_select = {});
    ~CMenu2() override;

    // Content. An item keeps its address while others are added.

    /// Null outside the grid.
    const CMenu2Item* GetItem(GridT cell) const;
    /// The same, for changing it.
    CMenu2Item* GetItemAt(int x, int y);
    /// Null beyond the columns.
    const CMenu2Item* GetColumnHead(int column) const;
    CMenu2Item* GetColumnHeadAt(int column);
    bool SetColumnHead(CMenu2Item&& item, int column);
    bool AnyColumnHeadText() const;

    int GetColumnCount() const { return static_cast<int>(columns_.size()); }
    /// Refuses to drop the build column.
    bool SetColumnCount(int count);
    /// The length of the longest column, the row headers included.
    int GetMaxColumnLength() const;

    /// The column that the next five work on. One that does not exist is refused.
    bool SetBuildColumn(int column);
    int GetBuildColumn() const { return build_column_; }
    CMenu2Item& Append(CMenu2Item&& item);
    int GetBuildColumnSize() const;
    CMenu2Item* GetBuildItem(int row) { return GetItemAt(build_column_, row); }
    /// For walking and resizing the column.
    std::deque<CMenu2Item>& GetBuildItems();
    void ClearBuildColumn();
    /// Empties every column and its head.
    void Clear();

    // Settings

    D3DXVECTOR2 GetPosition() const { return params; }
    void SetPosition(D3DXVECTOR2 position);
    D3DXVECTOR2 GetSize() const { return size_; }
    void SetSize(D3DXVECTOR2 size);
    D3DXVECTOR2 GetCellSize() const { return cell_size_; }
    /// A width of 0 shares the menu's among the columns; a height of 0 is a line of the font.
    void SetCellSize(D3DXVECTOR2 size);
    /// The width of the row headers and the height of the column heads.
    void SetHeaderSizes(float header_width, float head_height);
    void SetWrap(bool x, bool y);
    void SetFont(std::shared_ptr<D3DFont> font);
    void SetFontSpec(int pixel_size, font_role_t role);
    /// Makes the default font when there is none; null when that fails.
    const std::shared_ptr<D3DFont>& GetFont() const;
    const std::shared_ptr<CCursorAppearance>& GetCursorAppearance() const
    {
        return cursor_appearance_;
    }
    void SetCursorAppearance(std::shared_ptr<CCursorAppearance> appearance);
    /// Notes a write to one of the public settings; without an argument, any write.
    void Invalidate(std::uint32_t changes = ~0u) { change_flags |= changes; }

    // The cursor. Each move answers whether the cursor changed.

    /// Clamps `target` into the grid, and looks for the nearest cell that is not skipped.
    bool SetCursor(GridT target, bool scroll_into_view = true);
    bool SetCursorAt(int x, int y, bool scroll_into_view = true)
    {
        return SetCursor({x, y}, scroll_into_view);
    }
    GridT GetCursorCell();
    GridT GetPreviousCursor() const { return previous_cursor_; }
    CMenu2Item* GetCursorItem();

    /// By `n` rows down or columns right, or the other way when it is negative. They wrap around
    /// only when both `allow_wrap` and the menu say so.
    bool StepVertical(int n, bool allow_wrap, Move move);
    bool StepHorizontal(int n, bool allow_wrap, Move move);
    bool MoveVertical(int n, bool warp) { return StepVertical(n, false, {warp, true}); }
    bool MoveHorizontal(int n, bool warp) { return StepHorizontal(n, false, {warp, true}); }

    // Scrolling, in pixels. Each answers whether the requested offset changed.

    bool SetScroll(D3DXVECTOR2 requested);
    bool SetScrollXY(float x, float y) { return SetScroll({x, y}); }
    /// The requested offset; the view may be snapped to a whole cell near it.
    D3DXVECTOR2 GetScroll();
    bool ScrollIntoView(GridT cell);
    /// Also moves the view by half its size when the cell lies within `margin` of an edge, as a
    /// fraction of the view.
    bool ScrollTowardsCentre(GridT cell, float margin);
    /// Columns and rows.
    GridT GetPageSize();

    // Geometry

    /// Gives every `kAuto` its value.
    void ResolveAutoSizes();
    /// Brings the layout and the cursor box up to date.
    void RefreshLayout();
    D3DXVECTOR2 GetPitch();
    RECTF GetCellRect(GridT cell);
    /// The part of a cell that shows; without area when none does.
    RECTF GetCellRectClipped(GridT cell);
    /// The menu without its headers.
    RECTF GetCellsRect();
    Hit HitTest(D3DXVECTOR2 point, bool anywhere = false);
    /// Without `force` it does nothing unless the player lets the pointer be moved.
    void WarpPointerToCursor(bool immediate, bool force);

    // Input

    /// Acts on one input. True when the cursor moved or the focus went to another menu.
    bool ProcessInput(Input_ID id, bool repeat, bool by_pointer);
    void NotifySelect(bool decide, const GridT* cell, bool by_pointer);

    bool IsFocused() const { return focused_; }
    CMenu2Item::State GetItemState() const;
    bool IsBarVisible(Bar bar);
    bool IsButtonVisible(Button button);

    // As a widget

    bool UsesLongCancel() const override { return long_cancel != nullptr; }
    bool IsFocusStop() const override;
    bool WarpPointer(bool forced, bool always) override;
    void Draw(bool mask_pass) override;
    InputResult HandleInput(const InputEvent& event, InputResult result) override;
    void OnTopGroupChanged(bool now_in_top_group) override;
    void OnFocusChanged(bool focused) override;
    void Advance(double seconds) override;

    // Handlers; any may be empty.

    SelectHandler on_select;
    std::function<void(CMenu2&)> on_destroy;
    /// Answers false to keep the menu from acting on a pointer move.
    std::function<bool(CMenu2&, POINT, Hit, PointerOn)> on_pointer;
    InputFilter input_map;    ///< Sees an input as it came.
    InputFilter input_filter; ///< Sees it last, once the wheel has become up or down.
    std::function<bool(CMenu2&, GridT, const RECTF&, D3DXVECTOR2)> hit_filter;
    std::function<void(CMenu2&, const GridT&)> on_cursor_moved;
    std::function<void(CMenu2&, D3DXVECTOR2 requested, D3DXVECTOR2 effective)> on_scrolled;
    std::function<void(CMenu2&, bool focused)> on_focus_changed;
    std::function<void(CMenu2&, bool in_top_group)> on_top_group_changed;
    std::function<void(CMenu2&, double seconds)> on_advance;
    std::function<void(const CMenu2&, const CMenu2Item::SDrawParam&)> draw_item =
        CMenu2Item::CDefaultDraw{};
    std::function<std::uint32_t(const CMenu2&, const CMenu2Item::SBalloonParam&)> make_balloon =
        CMenu2Item::CDefaultBalloon{};
    /// Answers false to stand in for all of the menu's drawing.
    std::function<bool(const CMenu2&, bool mask_pass)> pre_draw;
    std::function<void(const CMenu2&, bool mask_pass)> post_draw;

    // Settings of the input

    bool decide_anywhere = false; ///< A click counts wherever it is, and no cell is reported.
    bool cancel_anywhere = true;
    bool decide_needs_key = false; ///< Only Enter and the first pad button decide.
    bool cancel_needs_key = false;
    /// Later inputs act only once while held; `Input_ID::decide` lets a held decide repeat.
    Input_ID repeat_limit = Input_ID::next;
    GridT page_size; ///< 0 for as much as shows.
    std::shared_ptr<CLongCancel> long_cancel;

    // Settings of the look. Call `Invalidate` after changing one in a menu that has been shown.

    bool show_cursor = true;
    bool show_frame = true;
    bool show_scroll_bars = true;
    bool show_buttons = true;
    bool bars_mirrored_x = false; ///< The vertical bar is at the left.
    bool bars_mirrored_y = false; ///< The horizontal bar is at the top.
    bool snap_x = false;          ///< The view scrolls by whole cells.
    bool snap_y = true;
    std::shared_ptr<CFrameAppearance> frame;
    std::array<Decoration<CScrollBarAppearance>, 2> bars; ///< By `Bar`.
    std::array<Decoration<CButtonAppearance>, 4> buttons; ///< By `Button`.

private:
    enum class Axis { x, y };

    struct Column {
        CMenu2Item head;
        std::deque<CMenu2Item> cells;
    };

    /// What follows from the sizes and the content.
    struct Metrics {
        GridT count; ///< Columns, and rows of the longest.
        D3DXVECTOR2 pitch;
        D3DXVECTOR2 header; ///< Width of the row headers, height of the column heads.
        D3DXVECTOR2 view;   ///< The room for cells.
        D3DXVECTOR2 content;

        D3DXVECTOR2 hidden() const { return content - view; }
        bool operator==(const Metrics&) const = default;
    };

    /// What follows from the metrics, the position and the scroll offset.
    struct View {
        GridT first_visible;
        D3DXVECTOR2 origin; ///< Of the first visible cell.
        D3DXVECTOR2 limit;  ///< The last pixel of the cells.
        RECTF cells;
        RECT cells_clip;
        RECT row_headers_clip;
        RECT heads_clip;
    };

    /// A mouse button that went down on this menu and is still held.
    struct Press {
        Input_ID button;
        Hit hit;
        POINT position;
        GridT cursor;
        D3DXVECTOR2 scroll;
        bool moved = false;
    };

    template <class Pair>
    static auto& Along(Axis axis, Pair& pair)
    {
        return axis == Axis::x ? pair.x : pair.y;
    }

    /// The bits of the scroll bars and the buttons, by `Bar` and by `Button`.
    static constexpr std::uint32_t kBarChanged[2] = {0x10, 0x20};
    static constexpr std::uint32_t kButtonChanged[4] = {0x100, 0x200, 0x400, 0x800};

    /// Keeps the menu alive through a handler.
    std::shared_ptr<CWidget> Hold() { return weak_from_this().lock(); }
    bool TakeChange(std::uint32_t changes);
    const std::deque<CMenu2Item>* FindColumn(int column) const;
    std::deque<CMenu2Item>* FindColumn(int column);
    bool ItemHas(GridT cell, std::uint32_t flag) const;
    D3DXVECTOR2 ScreenSize() const;

    // grid_layout.cpp
    int LineHeight() const;
    float MeasureWidth(const CMenu2Item& item, bool with_item_flags) const;
    void ResolveAutoHeaders();
    D3DXVECTOR2 MeasureContent() const;
    void RunPendingWork();
    void RunPendingMetrics();
    Metrics ComputeMetrics() const;
    void UpdateMetrics();
    void UpdateLayout();
    void UpdateCursorBox();
    D3DXVECTOR2 CellOrigin(GridT cell) const;
    std::optional<Hit> HitCell(D3DXVECTOR2 point);
    std::optional<Hit> HitDecoration(D3DXVECTOR2 point);

    // grid_cursor.cpp
    std::optional<GridT> FindSelectable(GridT target) const;
    /// Nothing when the cell cannot take the cursor; else whether the cursor changed.
    std::optional<bool> TryCursorAt(GridT cell, bool warp, bool scroll_along, int scroll_mode);
    /// A step of `n` cells along one axis from the cursor, the target held to the grid.
    struct Stride {
        Axis axis;
        GridT from;
        int limit;
        int start;
        int direction;
        int target;

        /// The cursor's cell moved to `position` along the axis.
        GridT At(int position) const;
    };
    Stride StrideFrom(Axis axis, int n);
    bool MoveBy(Axis axis, int n, Move move);
    bool WrapBy(Axis axis, int n, Move move);
    bool ScrollToEdge(Axis axis, int direction, bool warp);
    void ApplyScroll();
    bool SnapScroll();
    bool CanScroll(Axis axis) const;

    // grid_input.cpp
    InputResult ExecuteInput(Input_ID id, bool repeat, bool by_pointer, InputResult result);
    bool RefusesRepeat(Input_ID id, bool repeat);
    Input_ID RequireKey(Input_ID id) const;
    Input_ID RemapSingleColumn(Input_ID id) const;
    Input_ID TranslateWheel(Input_ID id, bool& by_pointer);
    bool PassFocus(CWidget* receiver, bool by_pointer);

    // grid_pointer.cpp
    InputResult OfferPointerMove(const InputEvent& event, InputResult result, bool& done);
    InputResult HandlePointerMove(const InputEvent& event, InputResult result);
    InputResult HoverPointer(const InputEvent& event, InputResult result);
    InputResult DragThumb(const InputEvent& event, InputResult result);
    float FilterDrag(Axis axis, float distance, float pitch);
    InputResult HandleMouseButton(const InputEvent& event, InputResult result);
    InputResult HandlePress(const InputEvent& event, Hit hit, InputResult result);
    InputResult HandleRelease(const InputEvent& event, Hit hit, InputResult result);
    bool ClickCounts(Input_ID button, Hit hit);
    void DropPressIfNotFront();
    void UpdateBalloon(Hit hit);

    // grid_decorations.cpp
    void UpdateDecorations();
    void PlaceFrame();
    void ChooseDecorations();
    float MeasureBar(Bar bar);
    void PlaceBar(Bar bar, float thickness);
    void PlaceButton(Button button, D3DXVECTOR2 bar_clearance);

    // grid_drawing.cpp
    void PrepareDraw();
    void DrawDecorations(bool mask_pass);
    void DrawContent();
    void DrawCursor();
    void DrawCells(CMenu2Item::SDrawParam param);
    void DrawRowHeaders(CMenu2Item::SDrawParam param);
    void DrawColumnHeads(CMenu2Item::SDrawParam param);

    std::deque<Column> columns_;
    std::deque<CMenu2Item> row_headers_;
    int build_column_ = 0;

    D3DXVECTOR2 size_;
    D3DXVECTOR2 cell_size_;
    D3DXVECTOR2 header_size_{kAuto, kAuto};
    bool wrap_x_ = false;
    bool wrap_y_ = false;
    mutable std::shared_ptr<D3DFont> font_;
    std::shared_ptr<CCursorAppearance> cursor_appearance_;

    GridT cursor_;
    GridT previous_cursor_{0, -1};
    D3DXVECTOR2 scroll_target_;
    D3DXVECTOR2 scroll_;
    bool focused_ = false;
    std::optional<Press> press_;
    balloon_handle_t balloon_;
    /// When the wheel last turned; negated for a turn upward.
    double last_wheel_ = 0.0;

    Metrics metrics_;
    View view_;
    bool cursor_drawn_ = false;
    D3DXVECTOR2 cursor_size_;
    STransform cursor_transform_;
    STransform frame_transform_;
    float frame_scale_ = 1.0f;
    std::array<bool, 2> bar_visible_{};
    std::array<bool, 4> button_visible_{};
};

} // namespace menu2
