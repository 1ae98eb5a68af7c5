#include "platform/host/desktop_host.h"

#include "platform/dialog_pads.h"
#include "platform/ending_signals.h"
#include "platform/focus_style.h"
#include "platform/memory.h"
#include "platform/host/desktop/main_window.h"
#include "platform/host/desktop/picture_window.h"
#include "platform/host/desktop/qt_dialogs.h"
#include "platform/host/desktop/qt_keys.h"
#include "platform/timers.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QProcess>
#include <QRegion>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace platform {
namespace {

/// How often the heap's freed pages go back to the system.
constexpr std::chrono::seconds give_back_interval{5};

/// Qt aborts when it cannot reach a display. This says what is wrong, and leaves quietly.
void report_missing_display(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type != QtFatalMsg)
        return;
    std::fputs("The game cannot open its window: no display is available.\n"
               "Start it from a graphical desktop.\n",
               stderr);
    std::_Exit(EXIT_FAILURE);
}

void start_qt_on_display()
{
    if (QCoreApplication::instance())
        return;
    static char name[] = "wendrel";
    static char* arguments[] = {name, nullptr};
    static int count = 1;
    const QtMessageHandler usual_handler = qInstallMessageHandler(report_missing_display);
    // Never destroyed: fonts in static storage may outlive any order of destruction.
    new QApplication(count, arguments);
    qInstallMessageHandler(usual_handler);
    QApplication::setQuitOnLastWindowClosed(false);
    install_focus_style();
    install_dialog_pads();
    // The installed desktop entry and icon share the program's name.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(name));
    QApplication::setWindowIcon(QIcon::fromTheme(QString::fromLatin1(name)));
}

std::optional<MouseButton> button_of(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return MouseButton::left;
    case Qt::RightButton: return MouseButton::right;
    case Qt::MiddleButton: return MouseButton::middle;
    case Qt::XButton1: return MouseButton::extra1;
    case Qt::XButton2: return MouseButton::extra2;
    default: return std::nullopt;
    }
}

Qt::CursorShape shape_of(SystemCursor cursor)
{
    switch (cursor) {
    case SystemCursor::none: return Qt::BlankCursor;
    case SystemCursor::hand: return Qt::PointingHandCursor;
    case SystemCursor::move: return Qt::SizeAllCursor;
    case SystemCursor::busy: return Qt::BusyCursor;
    default: return Qt::ArrowCursor;
    }
}

QString to_qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), std::ssize(text));
}

class DesktopHost final : public Host {
public:
    DesktopHost();

    bool is_interactive() const override { return true; }

    bool create_window(const WindowSpec& spec, std::string& error) override;
    void destroy_window() override { window_.reset(); }
    GraphicsContext* graphics_context(std::string& error) override;
    bool is_active() const override { return window_ && window_->isActiveWindow(); }
    void activate() override;
    WindowState window_state() const override;
    void set_window_state(WindowState state) override;
    void set_full_screen(bool full_screen) override { window_->set_full_screen(full_screen); }
    WindowPlacement placement() const override { return window_->placement(); }
    void keep_on_monitor() override { window_->keep_on_monitor(); }
    SIZE desktop_size() const override;
    std::u16string title() const override { return window_->windowTitle().toStdU16String(); }
    void set_title(std::u16string_view title) override;
    std::string icon() const override { return icon_; }
    void set_icon(std::string_view theme_name) override;
    void set_window_region(std::optional<RECT> region) override;
    QWidget* dialog_parent() const override { return window_.get(); }
    bool shows_dialogs() const override { return true; }
    int run_dialog(QDialog& dialog) override;

    std::u16string key_name(int virtual_key) const override;
    KeyRepeat key_repeat() const override { return desktop_key_repeat(); }
    void enable_input_method(bool enabled) override;
    void set_cursor(SystemCursor cursor) override { window_->canvas().setCursor(shape_of(cursor)); }
    void set_cursor(const CursorImage& image) override;

    std::u16string clipboard_text() const override;
    void set_clipboard_text(std::u16string_view text) override;
    bool open_link(std::string_view url) override;
    bool open_path(std::string_view path) override;
    bool start_program(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& folder) override;
    int message_box(std::u16string_view text, std::u16string_view caption,
                    std::uint32_t type) override;
    std::optional<std::u16string> input_text(const TextRequest& request) override;

private:
    void collect_events(bool wait) override;
    void warp_pointer(POINT position) override;
    void wake_for_next_timer();
    /// An ending signal closes every dialog that is open, as if its player had cancelled it.
    void on_ending_signal();
    /// After a dialog, the game's window has the keyboard again.
    void take_keys_back();
    /// The window that a question is asked over: the dialog open at the time, else the game's.
    QWidget* question_owner() const;
    /// Gives the keyboard back to where the question was asked from.
    void give_keys_to(QWidget* owner);

    bool on_window_event(QEvent& event);
    bool on_canvas_event(QEvent& event);
    void on_key(const QKeyEvent& event);
    void on_pointer(const QSinglePointEvent& event);

    std::unique_ptr<MainWindow> window_;
    std::string icon_;
    QTimer alarm_;
    std::unique_ptr<QSocketNotifier> ending_signal_;
    /// What each held key was reported as: a modifier may change its meaning before it comes up.
    std::map<quint32, int> held_keys_;
    /// Where the real pointer was last seen or put, on the canvas.
    QPoint real_pointer_{-1, -1};
    /// When the heap's freed pages next go back to the system.
    std::chrono::steady_clock::time_point next_give_back_ = std::chrono::steady_clock::now();
};

DesktopHost::DesktopHost()
{
    // Through Qt's own loop, so that sounds go on fading behind a modal dialog.
    alarm_.setSingleShot(true);
    alarm_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&alarm_, &QTimer::timeout, run_due_timers);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &alarm_, [this] { wake_for_next_timer(); });
    QObject::connect(qGuiApp->inputMethod(), &QInputMethod::localeChanged, &alarm_,
                     [this] { post({WM_INPUTLANGCHANGE}); });
    if (const int descriptor = ending_signal_descriptor(); descriptor >= 0) {
        ending_signal_ = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
        QObject::connect(ending_signal_.get(), &QSocketNotifier::activated, &alarm_,
                         [this] { on_ending_signal(); });
    }
}

void DesktopHost::on_ending_signal()
{
    if (!end_requested())
        return;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            dialog->reject();
}

void DesktopHost::wake_for_next_timer()
{
    if (const std::optional<double> seconds = seconds_until_next_timer())
        alarm_.start(static_cast<int>(std::ceil(*seconds * 1000.0)));
}

void DesktopHost::collect_events(bool wait)
{
    run_due_timers();
    QCoreApplication::processEvents();
    while (wait && !has_messages())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (std::chrono::steady_clock::now() >= next_give_back_) {
        give_back_freed_memory();
        next_give_back_ = std::chrono::steady_clock::now() + give_back_interval;
    }
}

bool DesktopHost::create_window(const WindowSpec& spec, std::string&)
{
    window_ = std::make_unique<MainWindow>(spec, *this, [this](QObject& target, QEvent& event) {
        if (!window_)
            return false;
        return &target == window_.get() ? on_window_event(event) : on_canvas_event(event);
    });
    window_->open(spec);
    return true;
}

GraphicsContext* DesktopHost::graphics_context(std::string& error)
{
    return window_->picture().open(error) ? &window_->picture() : nullptr;
}

void DesktopHost::activate()
{
    window_->raise();
    window_->activateWindow();
}

WindowState DesktopHost::window_state() const
{
    if (!window_ || window_->isHidden())
        return WindowState::hidden;
    return window_->isMinimized() ? WindowState::minimized : WindowState::shown;
}

void DesktopHost::set_window_state(WindowState state)
{
    if (state != WindowState::hidden) {
        Qt::WindowStates states = window_->windowState();
        window_->setWindowState(
            states.setFlag(Qt::WindowMinimized, state == WindowState::minimized));
    }
    window_->setVisible(state != WindowState::hidden);
}

SIZE DesktopHost::desktop_size() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize pixels = screen->size() * screen->devicePixelRatio();
    return {pixels.width(), pixels.height()};
}

void DesktopHost::set_window_region(std::optional<RECT> region)
{
    if (!region) {
        window_->clearMask();
        return;
    }
    window_->setMask(QRegion(region->left, region->top, region->right - region->left,
                             region->bottom - region->top));
}

void DesktopHost::set_title(std::u16string_view title)
{
    window_->setWindowTitle(QString::fromUtf16(title.data(), std::ssize(title)));
}

void DesktopHost::set_icon(std::string_view theme_name)
{
    icon_ = theme_name;
    const QIcon own = QApplication::windowIcon();
    window_->setWindowIcon(
        icon_.empty() ? own : QIcon::fromTheme(QString::fromUtf8(icon_.data(), std::ssize(icon_)), own));
}

std::u16string DesktopHost::key_name(int virtual_key) const
{
    const std::u16string printed = layout_key_name(virtual_key);
    return printed.empty() ? Host::key_name(virtual_key) : printed;
}

void DesktopHost::enable_input_method(bool enabled)
{
    window_->canvas().setAttribute(Qt::WA_InputMethodEnabled, enabled);
}

void DesktopHost::set_cursor(const CursorImage& image)
{
    const QImage pixels(reinterpret_cast<const uchar*>(image.pixels.data()), image.width,
                        image.height, QImage::Format_ARGB32);
    window_->canvas().setCursor(
        QCursor(QPixmap::fromImage(pixels.copy()), image.hot_spot.x, image.hot_spot.y));
}

void DesktopHost::warp_pointer(POINT position)
{
    if (!is_active())
        return;
    real_pointer_ = window_->from_client(position);
    QCursor::setPos(window_->screen(), window_->canvas().mapToGlobal(real_pointer_));
    // Where the desktop refused, the real pointer is still where it was.
    real_pointer_ = window_->canvas().mapFromGlobal(QCursor::pos(window_->screen()));
}

std::u16string DesktopHost::clipboard_text() const
{
    return QGuiApplication::clipboard()->text().toStdU16String();
}

void DesktopHost::set_clipboard_text(std::u16string_view text)
{
    QGuiApplication::clipboard()->setText(QString::fromUtf16(text.data(), std::ssize(text)));
}

bool DesktopHost::open_link(std::string_view url)
{
    return QDesktopServices::openUrl(QUrl(to_qt(url)));
}

bool DesktopHost::open_path(std::string_view path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(to_qt(path)));
}

bool DesktopHost::start_program(const std::string& program,
                                const std::vector<std::string>& arguments,
                                const std::string& folder)
{
    QStringList listed;
    for (const std::string& argument : arguments)
        listed.push_back(QString::fromStdString(argument));
    return QProcess::startDetached(QString::fromStdString(program), listed,
                                   QString::fromStdString(folder));
}

int DesktopHost::run_dialog(QDialog& dialog)
{
    if (end_requested())
        return QDialog::Rejected;
    const int result = dialog.exec();
    take_keys_back();
    return result;
}

int DesktopHost::message_box(std::u16string_view text, std::u16string_view caption,
                             std::uint32_t type)
{
    if (end_requested())
        return dismissed_answer(type);
    QWidget* const owner = question_owner();
    const int answer = run_message_box(owner, text, caption, type);
    give_keys_to(owner);
    return answer;
}

std::optional<std::u16string> DesktopHost::input_text(const TextRequest& request)
{
    if (end_requested())
        return std::nullopt;
    QWidget* const owner = question_owner();
    std::optional<std::u16string> text = run_text_dialog(owner, request);
    give_keys_to(owner);
    return text;
}

QWidget* DesktopHost::question_owner() const
{
    // A question asked from a dialog belongs to it: it stands over that dialog, which may be
    // pinned over the game, rather than bringing the game's window up in front of it.
    if (QWidget* dialog = QApplication::activeModalWidget())
        return dialog;
    return window_.get();
}

void DesktopHost::give_keys_to(QWidget* owner)
{
    if (owner == window_.get()) {
        take_keys_back();
        return;
    }
    owner->raise();
    owner->activateWindow();
}

void DesktopHost::take_keys_back()
{
    // Without a window manager nobody gives the keyboard back to the window a dialog came from.
    if (!window_ || window_->isHidden())
        return;
    activate();
    window_->canvas().setFocus();
}

bool DesktopHost::on_window_event(QEvent& event)
{
    switch (event.type()) {
    case QEvent::Close:
        event.ignore();
        report_close();
        return true;
    case QEvent::ActivationChange: report_activation(window_->isActiveWindow()); return false;
    case QEvent::WindowStateChange:
    case QEvent::Show:
    case QEvent::Hide: {
        const bool shown = event.type() != QEvent::Hide && !window_->isMinimized();
        const QSize size = window_->canvas().size();
        post({WM_SIZE, shown ? SIZE_RESTORED : SIZE_MINIMIZED,
              static_cast<LPARAM>(make_words(size.width(), size.height()))});
        return false;
    }
    default: return false;
    }
}

bool DesktopHost::on_canvas_event(QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: on_key(static_cast<QKeyEvent&>(event)); return true;
    case QEvent::InputMethod:
        report_text(static_cast<QInputMethodEvent&>(event).commitString().toStdU16String());
        return true;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: on_pointer(static_cast<QMouseEvent&>(event)); return true;
    case QEvent::Wheel:
        report_wheel(static_cast<QWheelEvent&>(event).angleDelta().y());
        return true;
    case QEvent::FocusOut: // Also to a menu, which would swallow the key-ups.
        held_keys_.clear();
        release_everything();
        return false;
    default: return false;
    }
}

void DesktopHost::on_key(const QKeyEvent& event)
{
    if (event.type() == QEvent::KeyPress) {
        const auto held = held_keys_.try_emplace(event.nativeScanCode(), virtual_key_of(event));
        report_key(held.first->second, true);
        if (!(event.modifiers() & Qt::AltModifier))
            report_text(event.text().toStdU16String());
    } else if (!event.isAutoRepeat()) {
        if (const auto held = held_keys_.extract(event.nativeScanCode()))
            report_key(held.mapped(), false);
    }
}

void DesktopHost::on_pointer(const QSinglePointEvent& event)
{
    // A real pointer that has not moved must not undo where the game placed its own.
    const QPoint position = event.position().toPoint();
    if (std::exchange(real_pointer_, position) != position)
        report_motion(window_->to_client(event.position()));
    if (const std::optional<MouseButton> button = button_of(event.button()))
        report_button(*button, event.type() != QEvent::MouseButtonRelease);
}

} // namespace

std::unique_ptr<Host> make_desktop_host()
{
    start_qt_on_display();
    return std::make_unique<DesktopHost>();
}

} // namespace platform
