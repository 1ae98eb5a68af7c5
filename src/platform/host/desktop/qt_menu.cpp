#include "platform/host/desktop/qt_menu.h"

#include "platform/host/host.h"

#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>

namespace platform {
namespace {

/// Alt by itself is a key of the game, and must not take the keyboard away to the menu bar.
class PlainAltStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, result);
    }
};

void fill(QMenu& menu, const std::vector<MenuItem>& items, Host& host);

QAction* add_item(QMenu& menu, const MenuItem& item, Host& host)
{
    const QString text = QString::fromStdU16String(item.text);
    if (item.is_separator())
        return menu.addSeparator();
    if (!item.children.empty()) {
        QMenu* submenu = menu.addMenu(text);
        fill(*submenu, item.children, host);
        return submenu->menuAction();
    }
    QAction* action = menu.addAction(text);
    action->setObjectName(QString::number(item.command));
    QObject::connect(action, &QAction::triggered,
                     [&host, command = item.command] { host.post(command_message(command)); });
    return action;
}

void fill(QMenu& menu, const std::vector<MenuItem>& items, Host& host)
{
    menu.clear();
    qDeleteAll(menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    for (const MenuItem& item : items) {
        QAction* action = add_item(menu, item, host);
        action->setEnabled(item.enabled);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        if (item.is_default)
            menu.setDefaultAction(action);
    }
}

} // namespace

void attach_menus(QMenuBar& bar, Host& host)
{
    auto* style = new PlainAltStyle;
    style->setParent(&bar);
    bar.setStyle(style);

    const std::vector<MenuItem>& headings = host.menu_bar().menus;
    for (std::size_t index = 0; index < headings.size(); ++index) {
        QMenu* menu = bar.addMenu(QString::fromStdU16String(headings[index].text));
        QObject::connect(menu, &QMenu::aboutToShow, [menu, &host, index] {
            host.post({WM_ENTERMENULOOP});
            host.send({WM_INITMENU});
            const std::vector<MenuItem>& menus = host.menu_bar().menus;
            if (index < menus.size())
                fill(*menu, menus[index].children, host);
        });
        QObject::connect(menu, &QMenu::aboutToHide, [&host] { host.post({WM_EXITMENULOOP}); });
    }
}

} // namespace platform
