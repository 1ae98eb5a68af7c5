#include "platform/focus_style.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionButton>

namespace platform {
namespace {

/// How far inside the button's edge the ring runs, in pixels; the half lays its line on whole
/// pixels.
constexpr qreal ring_inset = 4.5;
constexpr qreal ring_radius = 2.0;

class focus_style_t : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element != CE_PushButton || !shows_keys(*option))
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(option->palette.color(QPalette::Highlight), 1.0));
        painter->setBrush(Qt::NoBrush);
        const QRectF ring =
            QRectF(option->rect).adjusted(ring_inset, ring_inset, -ring_inset, -ring_inset);
        painter->drawRoundedRect(ring, ring_radius, ring_radius);
        painter->restore();
    }

private:
    /// A button that has the keys after the player moved them by keyboard; a click shows none.
    static bool shows_keys(const QStyleOption& option)
    {
        return (option.state & State_HasFocus) && (option.state & State_KeyboardFocusChange) &&
               (option.state & State_Enabled);
    }
};

} // namespace

void install_focus_style()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (dynamic_cast<focus_style_t*>(QApplication::style()))
        return;
    // The application takes the new style and the proxy takes the one it wraps.
    QApplication::setStyle(new focus_style_t(QApplication::style()->name()));
}

} // namespace platform
