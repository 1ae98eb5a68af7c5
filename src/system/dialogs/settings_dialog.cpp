#include "system/dialogs/settings_dialog.h"

#include "core/window_commands.h"
#include "device/graphics/dialog_box.h"
#include "platform/host/host.h"
#include "system/dialogs/dialog_controls.h"
#include "system/dialogs/dialog_timers.h"
#include "system/system_menus.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {

namespace id = window_command;

constexpr int dialog_template = 131;
constexpr int tab_control = 1270;
constexpr int close_button = 1432;
constexpr int title_text = 51;

int row_of_command(int command)
{
    const auto found =
        std::ranges::find(settings_page_rows, command, &settings_page_row_t::command);
    return found == std::end(settings_page_rows)
               ? 0
               : static_cast<int>(found - std::begin(settings_page_rows));
}

} // namespace

const settings_page_row_t settings_page_rows[5] = {
    {id::volume_page, 143, 15},
    {id::message_page, 137, 16},
    {id::voice_page, 148, 17},
    {id::other_settings_page, 133, 18},
    {id::system_information_page, 135, 19},
};

settings_page_t* CreateSettingsPage(QWidget* parent, int command)
{
    switch (command) {
    case id::volume_page: return make_volume_page(parent);
    case id::message_page: return make_message_page(parent);
    case id::voice_page: return make_voice_page(parent);
    case id::other_settings_page: return make_other_settings_page(parent);
    case id::system_information_page: return make_system_info_page(parent);
    default: return nullptr;
    }
}

settings_dialog_t::settings_dialog_t(int command, QWidget* parent)
    : QDialog(parent), tabs_(numbered(new QTabBar(this), tab_control)),
      page_area_(new QScrollArea(this))
{
    page_area_->setWidgetResizable(true);
    page_area_->setFrameShape(QFrame::NoFrame);
    page_area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setObjectName(control_name(dialog_template));
    setWindowTitle(to_qt(catalog_text(catalog_t::system, title_text)));
    auto* close = numbered(new QPushButton(QStringLiteral("Close"), this), close_button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(page_area_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    for (const settings_page_row_t& row : settings_page_rows)
        tabs_->addTab(to_qt(catalog_text(catalog_t::system, row.label)));
    LocalizeDialog(this, dialog_template);
    AttachControlHelp(close, help_text(settings_page_t::close_help));

    fit_to_screen();
    const int selected = row_of_command(command);
    tabs_->setCurrentIndex(selected);
    show_page(selected);
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        close_page();
        show_page(index);
    });
    connect(close, &QPushButton::clicked, this, [this] { done(0); });
    dialog_timer_start(this, DialogTimerTick);

    qApp->installEventFilter(this);
}

settings_dialog_t::~settings_dialog_t()
{
    qApp->removeEventFilter(this);
    close_page();
    dialog_timer_stop(this);
}

void settings_dialog_t::turn_page(int by)
{
    turn_tabs(*tabs_, by);
}

bool settings_dialog_t::eventFilter(QObject* watched, QEvent* event)
{
    const int by = tab_turn_of(*this, watched, *event);
    if (by == 0)
        return false;
    turn_page(by);
    return true;
}

void settings_dialog_t::done(int /*result*/)
{
    close_page();
    dialog_timer_stop(this);
    QDialog::done(0);
}

void settings_dialog_t::show_page(int index)
{
    if (index < 0 || index >= std::ssize(settings_page_rows))
        return;
    page_ = CreateSettingsPage(this, settings_page_rows[index].command);
    if (!page_)
        return;
    page_area_->setWidget(page_);
}

QSize settings_dialog_t::largest_page()
{
    QSize largest(0, 0);
    for (const settings_page_row_t& row : settings_page_rows) {
        // Only measured: a page stores what it shows when it closes, and this one never opened.
        const std::unique_ptr<settings_page_t> page(CreateSettingsPage(this, row.command));
        if (page)
            largest = largest.expandedTo(page->sizeHint());
    }
    return largest;
}

int settings_dialog_t::frame_height() const
{
    const int known = frameGeometry().height() - geometry().height();
    if (known > 0)
        return known;
    // Before the window is shown its frame is not known yet: a title bar and a border are
    // kept free for it, so that "Close" and the pages' reset buttons stay on the screen.
    constexpr int least_title_bar = 32;
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    return std::max(title, least_title_bar) + 2 * border;
}

void settings_dialog_t::fit_to_screen()
{
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    // What the window adds around the page: the tabs, "Close" and the margins.
    const QSize page = largest_page();
    const QMargins margins = layout()->contentsMargins();
    const QWidget* close = find_control(this, close_button);
    const int chrome = margins.top() + margins.bottom() + tabs_->sizeHint().height() +
                       (close ? close->sizeHint().height() : 0) + 2 * layout()->spacing();
    const int frame = frame_height();
    const int tallest = room.height() - frame;
    const bool scrolls = page.height() + chrome > tallest;
    const int scroll_bar = scrolls ? page_area_->verticalScrollBar()->sizeHint().width() : 0;
    page_area_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    const int width =
        std::min(std::max(sizeHint().width(), page.width() + scroll_bar + margins.left() +
                                                  margins.right()),
                 room.width());
    const int height = std::min(page.height() + chrome, tallest);
    // One size for every page, so that the window neither grows nor moves with its tabs.
    setFixedSize(width, height);
    const QRect over = parentWidget() ? parentWidget()->frameGeometry() : room;
    QRect placed(QPoint(0, 0), QSize(width, height + frame));
    placed.moveCenter(over.center());
    placed.moveLeft(std::clamp(placed.left(), room.left(),
                               std::max(room.left(), room.right() - placed.width() + 1)));
    placed.moveTop(std::clamp(placed.top(), room.top(),
                              std::max(room.top(), room.bottom() - placed.height() + 1)));
    move(placed.topLeft());
}

void settings_dialog_t::close_page()
{
    if (!page_)
        return;
    settings_page_t* leaving = std::exchange(page_, nullptr);
    leaving->store();
    delete leaving;
}

void OpenSettingsDialog(int command)
{
    EnableDialogBox(true);
    // Where nobody would see the dialog, it is over at once.
    if (platform::host().shows_dialogs()) {
        settings_dialog_t dialog(command, platform::host().dialog_parent());
        platform::host().run_dialog(dialog);
    }
    EnableDialogBox(false);
    platform::host().post({window_message::settings_changed});
}
