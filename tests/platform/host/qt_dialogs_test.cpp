#include "platform/host/desktop/qt_dialogs.h"
#include "platform/dialog_pads.h"
#include "platform/input/scripted_pads.h"
#include "platform/qt_application.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

/// The words on the buttons of the box that is open, after which its last button is pressed.
QStringList words_then_last(QStringList& seen)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return seen;
    for (QAbstractButton* button : box->buttons())
        seen << button->text();
    box->buttons().back()->click();
    return seen;
}

TEST(QtMessageBox, ButtonsSayTheLanguagesWordsAndKeepTheirKeys)
{
    platform::ensure_qt_application();
    platform::set_message_box_button_texts({{IDYES, u"はい"}, {IDNO, u"いいえ(&N)"}});
    QStringList seen;
    QTimer::singleShot(0, [&] { words_then_last(seen); });
    const int answer = platform::run_message_box(nullptr, u"元に戻しますか？", u"", MB_YESNO);
    platform::set_message_box_button_texts({});
    EXPECT_TRUE(seen.contains(QStringLiteral("はい(&Y)"))) << seen.join(u'|').toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("いいえ(&N)"))) << "a word with its own key keeps it";
    EXPECT_TRUE(answer == IDYES || answer == IDNO);
}

TEST(QtMessageBox, APadAloneAnswersIt)
{
    platform::ensure_qt_application();
    platform::ScriptedPads pads;
    struct case_t {
        std::uint32_t type;
        const char* move; ///< tapped first, or nothing
        const char* press;
        int answer;
    };
    const case_t cases[] = {
        {MB_YESNO | MB_DEFBUTTON2, nullptr, "Pad1", IDNO},
        {MB_YESNO | MB_DEFBUTTON2, "PadLeft", "Pad1", IDYES},
        {MB_YESNO | MB_DEFBUTTON2, "PadDown", "Pad1", IDYES},
        {MB_OKCANCEL, nullptr, "Pad2", IDCANCEL},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.move ? c.move : c.press);
        QTimer::singleShot(0, [&] {
            if (c.move) {
                pads.set(c.move, true);
                platform::poll_dialog_pads();
                pads.set(c.move, false);
                platform::poll_dialog_pads();
            }
            // Held, it is seen on the layer's own timer.
            pads.set(c.press, true);
        });
        // A box the pad fails to answer is closed, and the answer is wrong.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        guard.start(5000);
        const int answer = platform::run_message_box(nullptr, u"Go on?", u"", c.type);
        pads.set(c.press, false);
        platform::poll_dialog_pads();
        EXPECT_EQ(answer, c.answer);
    }
}

TEST(QtMessageBox, AShortTextLeavesRoomForTheWholeCaption)
{
    platform::ensure_qt_application();
    const QString caption = QStringLiteral("ウェンドレルのランタン ― バージョン情報");
    int width = 0;
    int needed = 0;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            width = box->width();
            // The title bar's icon and its three buttons are each about a line high.
            const QFontMetrics metrics = box->fontMetrics();
            needed = metrics.horizontalAdvance(caption) + 4 * metrics.height();
            box->buttons().back()->click();
        }
    });
    platform::run_message_box(nullptr, u"1.0.0", caption.toStdU16String(), MB_OK);
    EXPECT_GE(width, needed) << "the title bar holds the caption and its buttons";
}

TEST(QtTextDialog, ItsButtonsSayTheLanguagesWords)
{
    platform::ensure_qt_application();
    platform::set_message_box_button_texts({{IDOK, u"OK"}, {IDCANCEL, u"キャンセル"}});
    QStringList seen;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        for (QPushButton* button :
             dialog ? dialog->findChildren<QPushButton*>() : QList<QPushButton*>{})
            seen << button->text();
        if (dialog)
            dialog->close();
    });
    platform::TextRequest request;
    request.prompt = u"言葉";
    EXPECT_FALSE(platform::run_text_dialog(nullptr, request)) << "closing the window cancels";
    platform::set_message_box_button_texts({});
    EXPECT_TRUE(seen.contains(QStringLiteral("キャンセル"))) << seen.join(u'|').toStdString();
}

} // namespace
