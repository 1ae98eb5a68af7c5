#pragma once

#include "ui/menu2/help_balloon.h"
#include "ui/menu2/input_reader.h"
#include "ui/menu2/widget.h"
#include "ui/walk_list.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace menu2 {

/// The registry of all widgets. It orders them in groups, offers input to the top group from
/// front to back, and draws all from back to front. Any of its callbacks may make and destroy
/// widgets. Main thread only.
class CWidgets {
public:
    static CWidgets& Instance();

    /// Null when there are no widgets.
    CWidget* GetFront();
    bool IsGroupHead(const CWidget& widget);
    bool empty() const { return list_.empty(); }

    /// To the front of its group. False when it is not active and not there already.
    bool BringToFront(CWidget& widget);
    void RaiseFirstActive();
    /// Puts the widget alone into a new group above all others.
    void NewTopGroup(CWidget& widget);
    /// Lifts the widget's whole group above all others.
    void RaiseGroup(CWidget& widget);
    /// Lifts a whole group above all others, keeping its order and its front widget; answers the
    /// group's new number.
    std::uint32_t LiftGroup(std::uint32_t group);

    /// Brings the next newer, or older, focus stop of the group to the front, going round; null
    /// starts from the front widget. Returns the widget brought to the front, or null.
    CWidget* FocusNext(CWidget* from = nullptr) { return MoveFocus(from, true); }
    CWidget* FocusPrevious(CWidget* from = nullptr) { return MoveFocus(from, false); }

    /// The balloon goes with any change among the widgets. Returns an id for `balloon_handle_t`.
    std::uint32_t RequestBalloon(std::u16string_view text, D3DXVECTOR2 anchor,
                                 const BalloonStyle& style = {});

    /// For a widget that has moved or scrolled under the pointer.
    void RequestPointerRecheck() { input_.RequestPointerRecheck(); }
    /// The next update reports the pointer as having moved.
    void ForgetPointer() { input_.ForgetPointer(); }
    /// The pointer where it lies now is taken as lying still, for a menu that opens under it.
    void KeepPointer() { input_.KeepPointer(); }
    /// The widgets of the top group get two more frames to draw the pointer to them.
    void RestartWarp() { warp_countdown = 2; }

    void Update(double dt);
    void DrawAll();

    /// Back to how it started, but for the widgets that still live.
    void Reset();

    CHelpBalloon balloon;
    std::uint32_t min_group = 0; ///< Widgets of lower groups are not drawn.
    /// While not 0, a new widget joins this group rather than the front widget's: the system
    /// menus keep what the game below them makes out of their own groups.
    std::uint32_t guest_group = 0;
    int warp_countdown = 0;

private:
    friend class CWidget;
    using Order = CBaseContainer<CWidget>::Order;
    using Changer = std::weak_ptr<CHasChangeMouseCursor>;

    CWidgets() = default;

    void Register(CWidget& widget);
    void Deregister(CWidget& widget);
    void NoteReordered();
    void Sort();
    void Refresh();
    CWidget* MoveFocus(CWidget* from, bool forward);

    /// Holds each widget alive while `visit` has it; false ends the walk.
    template <class Visit>
    void Walk(Order order, Visit visit)
    {
        const auto hold = [&](CWidget& widget) {
            const std::shared_ptr<CWidget> held = widget.weak_from_this().lock();
            return visit(widget);
        };
        list_.walk(order, hold, [this] { Sort(); });
    }

    void ResetInput();
    void UpdateInput();
    void UpdateWarp();
    void UpdateBalloon(double dt);
    void Offer(const InputEvent& event, std::uint32_t group, Changer& changer);
    void PointerLeft();
    void PointerOver(const Changer& changer);

    bool IsToBeDrawn(const CWidget& widget) const;
    std::uint32_t CountDrawnGroups();
    void DrawPlain();
    void DrawMasked(std::uint32_t groups, std::uint32_t stencil_max);

    CBaseContainer<CWidget> list_;
    bool needs_sort_ = false;
    std::uint32_t top_group_ = 1;
    CWidget* focused_ = nullptr;

    CInputReader input_;
    std::vector<InputEvent> events_;
    bool input_seen_ = false;
    bool pointer_over_ = false;
    Changer hovered_;
    std::uint32_t balloon_stamp_ = 0; ///< The list's change stamp when the balloon was asked for.
};

} // namespace menu2
