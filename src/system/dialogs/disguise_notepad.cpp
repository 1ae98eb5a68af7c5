// The text-editor imitation: an ordinary window with a memo, or, in full screen, one pinned over
// the game. The game stands still while it runs its own loop.

#include "system/dialogs/disguise.h"

#include "core/window_commands.h"
#include "corex/language/catalog.h"
#include "platform/host/host.h"
#include "system/dialogs/dialog_controls.h"
#include "system/memo.h"

#include <QCloseEvent>
#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QFontDatabase>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace {

namespace id = window_command;

constexpr int template_number = 139, edit_control = 1300;
constexpr int exit_command = 41003;
constexpr int title_text = 138, caption_text = 139, return_question = 136, exit_question = 137;

QPointer<QDialog> notepad_dialog;

class notepad_dialog_t : public QDialog {
public:
    notepad_dialog_t(TDISGUISE_NOTEPAD& disguise, bool pinned)
        : QDialog(platform::host().dialog_parent()), disguise_(disguise)
    {
        setObjectName(control_name(template_number));
        setWindowTitle(to_qt(catalog_text(catalog_t::system, title_text)));
        setWindowIcon(QIcon::fromTheme(QString::fromUtf8(text_editor_icon.data(),
                                                         std::ssize(text_editor_icon)),
                                       QApplication::windowIcon()));
        if (pinned)
            setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        else
            setWindowFlags(Qt::Window);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* menus = new QMenuBar(this);
        auto* file = menus->addMenu(to_qt(disguise_menu_text(u"file", u"&File")));
        QAction* exit = file->addAction(to_qt(disguise_menu_text(u"exit", u"E&xit")));
        exit->setObjectName(control_name(exit_command));
        QAction* restore =
            menus->addAction(to_qt(disguise_menu_text(u"restore", u"&Restore") + u"\tF1"));
        restore->setObjectName(control_name(id::end_disguise));
        restore->setShortcut(QKeySequence(Qt::Key_F1));
        addAction(restore);
        layout->setMenuBar(menus);
        edit_ = numbered(new QPlainTextEdit(this), edit_control);
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(9);
        edit_->setFont(font);
        edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
        layout->addWidget(edit_);
        connect(exit, &QAction::triggered, this, [this] { close(); });
        connect(restore, &QAction::triggered, this, [this] { ask_to_return(); });

        if (const std::optional<std::u16string> memo = LoadMemo()) {
            edit_->setPlainText(to_qt(*memo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        } else {
            read_failed_ = true;
        }
        edit_->moveCursor(QTextCursor::End);
        edit_->ensureCursorVisible();
        connect(edit_, &QPlainTextEdit::textChanged, this, [this] { edited_ = true; });
        // It lies where the game's window lies: in full screen that is the whole monitor, whose
        // corner the window system may not have told the window of.
        if (QWidget* main = platform::host().dialog_parent())
            setGeometry(main->isFullScreen() && main->screen() ? main->screen()->geometry()
                                                               : main->geometry());
        else
            resize(640, 480);
    }

    ~notepad_dialog_t() override
    {
        // A memo that could not be read is not saved over unless the player wrote a new one.
        if (!read_failed_ || edited_)
            SaveMemo(from_qt(edit_->toPlainText()));
    }

    void reject() override { close(); }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (ask(exit_question)) {
            event->ignore();
            return;
        }
        platform::host().post({window_message::quit_now});
        done(0);
    }

private:
    /// True when the player answers No and stays in the imitation. When the system asks the
    /// program to end (a logout, a shutdown), nobody is asked and nobody stays.
    bool ask(int question)
    {
        if (platform::host().end_requested())
            return false;
        return disguise_.must_ask() &&
               platform::host().message_box(catalog_text(catalog_t::system, question),
                                            catalog_text(catalog_t::system, caption_text),
                                            MB_YESNO | MB_DEFBUTTON2) == IDNO;
    }

    void ask_to_return()
    {
        if (!ask(return_question))
            done(0);
    }

    TDISGUISE_NOTEPAD& disguise_;
    QPlainTextEdit* edit_;
    bool read_failed_ = false;
    bool edited_ = false;
};

} // namespace

TDISGUISE_NOTEPAD::TDISGUISE_NOTEPAD(bool pinned)
    : TDISGUISE(std::u16string(catalog_text(catalog_t::system, title_text)), text_editor_icon),
      pinned_(pinned)
{
}

TDISGUISE_NOTEPAD::~TDISGUISE_NOTEPAD()
{
    if (hid_main_window_)
        platform::host().set_window_state(platform::WindowState::shown);
}

void TDISGUISE_NOTEPAD::run()
{
    notepad_dialog_t dialog(*this, pinned_);
    notepad_dialog = &dialog;
    if (!pinned_ && platform::host().window_state() == platform::WindowState::shown) {
        platform::host().set_window_state(platform::WindowState::hidden);
        hid_main_window_ = true;
    }
    // Where nobody would see it, the imitation is over at once.
    platform::host().run_dialog(dialog);
    notepad_dialog = nullptr;
}

int TDISGUISE_NOTEPAD::filter_message(const WindowMessage& message)
{
    if (message.id == window_message::activation_changed && message.wParam != 0 && notepad_dialog) {
        notepad_dialog->activateWindow();
        return 0;
    }
    return 1;
}
