#pragma once

#include "platform/math/vector.h"
#include "ui/menu2/input_event.h"
#include "ui/menu2/serial.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

namespace menu2 {

/// Whether a new widget still wants the pointer brought to it.
enum class WarpMode { none, gentle, forced };

enum class DrawMark { never_drawn, drawn, drawing };

/// Something interactive that is in the registry, `CWidgets`, for as long as it lives. It joins
/// the group of the front widget, in front of it. Own it with a std::shared_ptr.
class CWidget : public CSerial, public std::enable_shared_from_this<CWidget> {
public:
    /// Holding cancel for half a second cancels again in every frame. One object serves all the
    /// widgets that want this.
    struct CLongCancel {
        enum class Phase { idle = -1, fresh, holding };

        Phase phase = Phase::fresh;
        double deadline = std::numeric_limits<double>::infinity();
    };

    explicit CWidget(D3DXVECTOR2 params);
    virtual ~CWidget();

    virtual bool IsVisible() const { return visible; }
    virtual bool IsActive() const { return active; }
    virtual bool IsFront() const;
    /// Whether it is the foremost of its group.
    virtual bool IsGroupHead() const;
    virtual bool IsInTopGroup() const { return in_top_group; }
    virtual std::uint32_t GetGroup() const { return group; }
    /// While such a widget is in front, a tap of cancel counts when it ends.
    virtual bool UsesLongCancel() const { return false; }
    /// Whether `FocusNext` and `FocusPrevious` stop here; they do at plain grid menus.
    virtual bool IsFocusStop() const { return false; }

    /// Brings the pointer onto the widget; false leaves that to the next one.
    virtual bool WarpPointer(bool /*forced*/, bool /*always*/) { return false; }
    /// In the mask pass only the shape counts: it hides the groups below.
    virtual void Draw(bool mask_pass) = 0;
    virtual InputResult HandleInput(const InputEvent& event, InputResult so_far) = 0;
    virtual void OnTopGroupChanged(bool /*in_top_group*/) {}
    virtual void OnFocusChanged(bool /*focused*/) {}

    void SetActive(bool value);
    /// Comes to the front, if it is active.
    bool Activate();
    /// `Draw` with `draw_mark` kept up, for the registry and for owners that draw it themselves.
    void DrawMarked(bool mask_pass);

    std::uint32_t change_flags = ~0u; ///< Pending work, as the derived class defines it.
    bool visible = true;
    bool active = true; ///< Only active widgets take input and come to the front.
    WarpMode warp_mode = WarpMode::gentle;
    bool warp_always = false;
    D3DXVECTOR2 params;      ///< The position on the screen.
    std::uint32_t group = 1; ///< Higher groups lie above. The registry keeps this and the next.
    bool in_top_group = false;
    DrawMark draw_mark = DrawMark::never_drawn; ///< Input is offered only while `drawn`.
};

/// A widget that chooses the mouse cursor while the pointer is over it.
class CHasChangeMouseCursor {
public:
    virtual ~CHasChangeMouseCursor() = default;

    /// Told true in every frame the pointer is over the widget, and false once when it leaves.
    /// Answers whether it has set the cursor.
    std::function<bool(bool over)> on_hover;
};

/// Gives `holder` the one long-cancel object, or takes it away.
void AttachLongCancel(std::shared_ptr<CWidget::CLongCancel>& holder, bool on);

/// Keeps a held cancel from firing again until it has been let go.
void DisarmLongCancel();

/// Null while no widget holds one.
std::shared_ptr<CWidget::CLongCancel> CurrentLongCancel();

} // namespace menu2
