// The grid menu's content and settings, and its part as a widget.

#include "ui/menu2/grid_menu.h"

#include "corex/app_settings.h"
#include "device/font/font.h"
#include "ui/menu2/font_cache.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace menu2 {
namespace {

constexpr int kDefaultFontSize = 20;

/// What a cleared column leaves to be worked out again.
constexpr std::uint32_t kColumnCleared = CMenu2::metrics_dirty | CMenu2::view_dirty |
                                         CMenu2::cursor_dirty | CMenu2::position_changed |
                                         CMenu2::frame_changed;

constexpr std::uint32_t kItemHandedOut = CMenu2::cursor_dirty | CMenu2::cursor_size_dirty;

std::shared_ptr<CScrollBarAppearance> standard_bar(int orientation)
{
    return std::make_shared<CStandardScrollBarAppearance>(
        orientation, 0.0f, D3DXVECTOR2(-2.0f, 0.0f), CStandardScrollBarAppearance::Anchor{});
}

} // namespace

CMenu2::BuildColumnScope::BuildColumnScope(CMenu2& menu, int column)
    : menu_(menu), saved_(menu.GetBuildColumn())
{
    menu_.SetBuildColumn(column);
}

CMenu2::BuildColumnScope::~BuildColumnScope()
{
    menu_.SetBuildColumn(saved_);
}

CMenu2::CMenu2(D3DXVECTOR2 position, D3DXVECTOR2 size, SelectHandler on_select)
    : CWidget(position), on_select(std::move(on_select)), columns_(1), size_(size)
{
    frame = std::make_shared<CStandardFrameAppearance>(size_);
    cursor_appearance_ = std::make_shared<CStandardCursorAppearance>(cursor_size_);
    cursor_appearance_->cell = cursor_;
    bars[vertical_bar].appearance = standard_bar(CScrollBarAppearance::vertical);
    bars[horizontal_bar].appearance = standard_bar(CScrollBarAppearance::horizontal);
    for (int kind = 0; kind < 4; ++kind)
        buttons[kind].appearance = std::make_shared<CStandardButtonAppearance>(kind);
    change_flags = ~0u;
}

CMenu2::~CMenu2()
{
    if (on_destroy)
        on_destroy(*this);
    change_flags |= kColumnCleared;
    balloon_.Reset();
    row_headers_.clear();
    columns_.clear();
    press_.reset();
}

bool CMenu2::TakeChange(std::uint32_t changes)
{
    const bool any = (change_flags & changes) != 0;
    change_flags &= ~changes;
    return any;
}

D3DXVECTOR2 CMenu2::ScreenSize() const
{
    return {static_cast<float>(AppSettings.ScreenWidth),
            static_cast<float>(AppSettings.ScreenHeight)};
}

// Content

const std::deque<CMenu2Item>* CMenu2::FindColumn(int column) const
{
    if (column == kRowHeaders)
        return &row_headers_;
    if (column < 0 || column >= GetColumnCount())
        return nullptr;
    return &columns_[column].cells;
}

std::deque<CMenu2Item>* CMenu2::FindColumn(int column)
{
    return const_cast<std::deque<CMenu2Item>*>(std::as_const(*this).FindColumn(column));
}

const CMenu2Item* CMenu2::GetItem(GridT cell) const
{
    const std::deque<CMenu2Item>* column = FindColumn(cell.x);
    if (!column || static_cast<unsigned>(cell.y) >= column->size())
        return nullptr;
    return &(*column)[cell.y];
}

CMenu2Item* CMenu2::GetItemAt(int x, int y)
{
    change_flags |= kItemHandedOut;
    return const_cast<CMenu2Item*>(GetItem({x, y}));
}

bool CMenu2::ItemHas(GridT cell, std::uint32_t flag) const
{
    const CMenu2Item* item = GetItem(cell);
    return item && item->Has(flag);
}

const CMenu2Item* CMenu2::GetColumnHead(int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return nullptr;
    return &columns_[column].head;
}

CMenu2Item* CMenu2::GetColumnHeadAt(int column)
{
    change_flags |= kItemHandedOut;
    return const_cast<CMenu2Item*>(GetColumnHead(column));
}

bool CMenu2::SetColumnHead(CMenu2Item&& item, int column)
{
    if (column < 0 || column >= GetColumnCount())
        return false;
    CMenu2Item& head = columns_[column].head;
    if (&item != &head) {
        head = std::move(item);
        change_flags |= metrics_dirty;
    }
    return true;
}

bool CMenu2::AnyColumnHeadText() const
{
    return std::ranges::any_of(columns_, [](const Column& c) { return !c.head.text.empty(); });
}

bool CMenu2::SetColumnCount(int count)
{
    count = std::max(count, 1);
    if (build_column_ >= 0 && build_column_ >= count)
        return false;
    if (count != GetColumnCount()) {
        change_flags |= metrics_dirty;
        columns_.resize(count);
    }
    return true;
}

int CMenu2::GetMaxColumnLength() const
{
    std::size_t longest = row_headers_.size();
    for (const Column& column : columns_)
        longest = std::max(longest, column.cells.size());
    return static_cast<int>(longest);
}

bool CMenu2::SetBuildColumn(int column)
{
    if (column < kRowHeaders || column >= GetColumnCount())
        return false;
    build_column_ = column;
    return true;
}

CMenu2Item& CMenu2::Append(CMenu2Item&& item)
{
    change_flags |= metrics_dirty;
    return FindColumn(build_column_)->emplace_back(std::move(item));
}

int CMenu2::GetBuildColumnSize() const
{
    return static_cast<int>(FindColumn(build_column_)->size());
}

std::deque<CMenu2Item>& CMenu2::GetBuildItems()
{
    change_flags |= kItemHandedOut | metrics_dirty;
    return *FindColumn(build_column_);
}

void CMenu2::ClearBuildColumn()
{
    change_flags |= kColumnCleared;
    balloon_.Reset();
    FindColumn(build_column_)->clear();
}

void CMenu2::Clear()
{
    change_flags |= kColumnCleared;
    balloon_.Reset();
    row_headers_.clear();
    for (Column& column : columns_) {
        column.cells.clear();
        column.head = CMenu2Item();
    }
}

// Settings

void CMenu2::SetPosition(D3DXVECTOR2 position)
{
    if (std::exchange(params, position) != position)
        change_flags |= position_changed | frame_changed;
}

void CMenu2::SetSize(D3DXVECTOR2 size)
{
    if (std::exchange(size_, size) != size)
        change_flags |= metrics_dirty | frame_changed;
}

void CMenu2::SetCellSize(D3DXVECTOR2 size)
{
    if (std::exchange(cell_size_, size) != size)
        change_flags |= metrics_dirty | frame_changed;
}

void CMenu2::SetHeaderSizes(float header_width, float head_height)
{
    const D3DXVECTOR2 sizes(header_width, head_height);
    if (std::exchange(header_size_, sizes) != sizes)
        change_flags |= metrics_dirty | frame_changed;
}

void CMenu2::SetWrap(bool x, bool y)
{
    if (x == wrap_x_ && y == wrap_y_)
        return;
    wrap_x_ = x;
    wrap_y_ = y;
    change_flags |= decorations_changed;
}

void CMenu2::SetFont(std::shared_ptr<D3DFont> font)
{
    // The line height, and with it the rows, may change.
    if (std::exchange(font_, std::move(font)) != font_)
        change_flags |= metrics_dirty | frame_changed | kItemHandedOut;
}

void CMenu2::SetFontSpec(int pixel_size, font_role_t role)
{
    SetFont(menu2::GetFont({.height = pixel_size, .role = role}));
}

const std::shared_ptr<D3DFont>& CMenu2::GetFont() const
{
    if (!font_)
        font_ = menu2::GetFont({.height = kDefaultFontSize, .role = font_role_t::menu});
    return font_;
}

void CMenu2::SetCursorAppearance(std::shared_ptr<CCursorAppearance> appearance)
{
    if (appearance != cursor_appearance_) {
        cursor_appearance_ = std::move(appearance);
        change_flags |= view_dirty | cursor_dirty | cursor_size_dirty;
    }
    if (!cursor_appearance_)
        return;
    cursor_appearance_->SetSize(cursor_size_);
    if (std::exchange(cursor_appearance_->cell, cursor_) != cursor_)
        cursor_appearance_->OnStateChanged();
}

// As a widget

CMenu2Item::State CMenu2::GetItemState() const
{
    if (!IsInTopGroup())
        return CMenu2Item::covered;
    return focused_ ? CMenu2Item::focused : CMenu2Item::unfocused;
}

/// Only a plain grid menu, not one made from it.
bool CMenu2::IsFocusStop() const
{
    return typeid(*this) == typeid(CMenu2);
}

bool CMenu2::WarpPointer(bool forced, bool always)
{
    WarpPointerToCursor(forced, always);
    return true;
}

void CMenu2::OnTopGroupChanged(bool now_in_top_group)
{
    change_flags |= cursor_dirty | decorations_changed;
    if (on_top_group_changed) {
        const auto held = Hold();
        on_top_group_changed(*this, now_in_top_group);
    }
}

void CMenu2::OnFocusChanged(bool focused)
{
    if (std::exchange(focused_, focused) != focused)
        change_flags |= cursor_dirty;
    if (on_focus_changed) {
        const auto held = Hold();
        on_focus_changed(*this, focused);
    }
}

void CMenu2::Advance(double seconds)
{
    if (on_advance) {
        const auto held = Hold();
        on_advance(*this, seconds);
    }
}

} // namespace menu2
