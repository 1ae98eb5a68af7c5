#include "system/dialogs/launcher_dialog.h"

#include "corex/code_page.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/language/catalog.h"
#include "corex/product.h"
#include "platform/host/host.h"
#include "system/dialogs/dialog_controls.h"
#include "system/dialogs/general_page.h"
#include "system/dialogs/news_page.h"
#include "system/dialogs/settings_page.h"
#include "system/display_settings.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int template_number = 144;
constexpr int start_button = 1, tab_control = 1270, manual_link = 41028, key_button = 1271;
constexpr int notice_text = 50, settings_text = 51, loading_text = 88, start_text = 89;
constexpr int key_tool_failed_text = 54, no_resolution_text = 197;
constexpr int error_caption = 235, warning_caption = 236;
constexpr int notice_tab = 0, settings_tab = 1;
constexpr int poll_milliseconds = 100;
/// The smallest size that shows the general page whole.
constexpr int launcher_width = 720, launcher_height = 560;

QString system_text(int number)
{
    return to_qt(catalog_text(catalog_t::system, number));
}

/// The manual's link. Tab lands on the link itself, so that one press shows where the keys are
/// and Enter opens it; a plain label with a link first takes the keys with nothing marked.
class manual_link_t : public QLabel {
public:
    explicit manual_link_t(QWidget* parent)
        : QLabel(QStringLiteral("<a href=\"#\">Display the Manual</a>"), parent)
    {
        setTextInteractionFlags(Qt::TextBrowserInteraction);
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLabel::focusInEvent(event);
        // The one link is the first one, from either side.
        if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
            QLabel::focusNextPrevChild(true);
    }

    /// Tab and Shift+Tab leave the label from its link.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

} // namespace

QWidget* CreateLauncherPage(QWidget* launcher, int index)
{
    switch (index) {
    case notice_tab: return make_news_page(launcher);
    case settings_tab: return make_general_page(launcher);
    default: return nullptr;
    }
}

launcher_t::launcher_t(QWidget* parent)
    : QDialog(parent), tabs_(numbered(new QTabBar(this), tab_control)), page_area_(new QVBoxLayout),
      start_(numbered(new QPushButton(this), start_button)), loading_(new QTimer(this))
{
    setObjectName(control_name(template_number));
    auto* layout = new QGridLayout(this);
    auto* manual = numbered(new manual_link_t(this), manual_link);
    tabs_->setUsesScrollButtons(false);
    tabs_->setDrawBase(false);
    layout->addWidget(tabs_, 0, 0, Qt::AlignLeft);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(1, 1);
    layout->addWidget(manual, 0, 1, Qt::AlignRight);
    layout->addLayout(page_area_, 1, 0, 1, 2);
    auto* keys = numbered(new QPushButton(QStringLiteral("Key customization"), this), key_button);
    keys->hide();
    keys->setEnabled(false);
    layout->addWidget(keys, 2, 0, Qt::AlignRight);
    layout->addWidget(start_, 2, 1, Qt::AlignRight);
    start_->setDefault(true);
    start_->setMinimumSize(190, 44);
    setMinimumSize(launcher_width, launcher_height);
    LocalizeDialog(this, template_number);
    setWindowTitle(to_qt(GetVersionStrings().title));
    manual->hide();

    // The launcher has none of the page's controls: this readies the display settings alone.
    RefreshGeneralPage(this);
    start_->setText(system_text(loading_text));
    start_->setEnabled(false);

    connect(loading_, &QTimer::timeout, this, [this] { poll_archives(); });
    loading_->start(poll_milliseconds);
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && index != current_tab_)
            show_page(index);
    });
    connect(manual, &QLabel::linkActivated, this, [this] { open_manual(); });
    connect(start_, &QPushButton::clicked, this, [this] { start_game(); });
    connect(keys, &QPushButton::clicked, this, [this] { start_key_tool(); });
    QTimer::singleShot(0, this, [this] { build_tabs(); });
    qApp->installEventFilter(this);
}

launcher_t::~launcher_t()
{
    qApp->removeEventFilter(this);
}

bool launcher_t::eventFilter(QObject* watched, QEvent* event)
{
    const int by = tab_turn_of(*this, watched, *event);
    if (by == 0)
        return false;
    turn_tabs(*tabs_, by);
    return true;
}

void launcher_t::build_tabs()
{
    const QSignalBlocker quiet(tabs_);
    tabs_->addTab(system_text(notice_text));
    tabs_->addTab(system_text(settings_text));
    tabs_->setCurrentIndex(notice_tab);
    current_tab_ = -1;
    show_page(notice_tab);
    find_control(this, manual_link)->show();
    tabs_->setFocus();
}

void launcher_t::show_page(int index)
{
    // Keys that were on the page go to the tabs rather than to nowhere.
    const bool page_had_keys = page_ && page_->isAncestorOf(QApplication::focusWidget());
    if (page_) {
        page_area_->removeWidget(page_);
        delete page_;
        page_ = nullptr;
    }
    current_tab_ = index;
    if (tabs_->currentIndex() != index) {
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(index);
    }
    page_ = CreateLauncherPage(this, index);
    if (page_)
        page_area_->addWidget(page_);
    // Tab reads the launcher as it is laid out: the tabs, the manual, the page, and Start last.
    QWidget* last = previousInFocusChain();
    while (last != this && last->focusPolicy() == Qt::NoFocus)
        last = last->previousInFocusChain();
    if (last != this && last != start_)
        QWidget::setTabOrder(last, start_);
    if (page_had_keys)
        tabs_->setFocus(Qt::TabFocusReason);
}

void launcher_t::poll_archives()
{
    if (!archives_are_indexed())
        return;
    start_->setText(system_text(start_text));
    start_->setEnabled(true);
    loading_->stop();
}

void launcher_t::start_game()
{
    if (DisplayChoice.resolutions.empty()) {
        if (current_tab_ != settings_tab)
            show_page(settings_tab);
        const int answer =
            platform::host().message_box(catalog_text(catalog_t::system, no_resolution_text),
                                         catalog_text(catalog_t::system, warning_caption),
                                         MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING);
        if (answer != IDYES)
            return;
    }
    done(launcher_result::start);
}

void launcher_t::open_manual()
{
    const std::u16string path = ResolveDataPath(CreateFileName(file_row::document, u"manual.pdf"));
    platform::host().open_path(disk_path(path).string());
}

void launcher_t::start_key_tool()
{
    const std::u16string tool = CreateFileName(file_row::program, u"padconfig");
    if (!platform::host().start_program(disk_path(tool).string(), {std::to_string(winId())}, {}))
        platform::host().message_box(catalog_text(catalog_t::system, key_tool_failed_text),
                                     catalog_text(catalog_t::system, error_caption),
                                     MB_OK | MB_ICONWARNING);
}

int RunLauncher()
{
    launcher_t launcher;
    return platform::host().run_dialog(launcher);
}
