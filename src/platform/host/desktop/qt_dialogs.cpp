#include "platform/host/desktop/qt_dialogs.h"

#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

namespace platform {
namespace {

struct Button {
    QMessageBox::StandardButton button;
    int answer;
};

std::vector<Button> buttons_of(std::uint32_t type)
{
    constexpr Button ok{QMessageBox::Ok, IDOK};
    constexpr Button cancel{QMessageBox::Cancel, IDCANCEL};
    constexpr Button yes{QMessageBox::Yes, IDYES};
    constexpr Button no{QMessageBox::No, IDNO};
    constexpr Button retry{QMessageBox::Retry, IDRETRY};
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {ok, cancel};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT}, retry, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL: return {yes, no, cancel};
    case MB_YESNO: return {yes, no};
    case MB_RETRYCANCEL: return {retry, cancel};
    case MB_CANCELTRYCONTINUE:
        return {cancel, {QMessageBox::Retry, IDTRYAGAIN}, {QMessageBox::Ignore, IDCONTINUE}};
    default: return {ok};
    }
}

QMessageBox::Icon icon_of(std::uint32_t type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QString to_qt(std::u16string_view text)
{
    return QStringView(text.data(), std::ssize(text)).toString();
}

/// A word of the player's language keeps the key of the toolkit's own word, written after it as
/// Japanese writes it: "はい(&Y)".
QString with_access_key(const QString& word, const QString& own)
{
    const qsizetype mark = own.indexOf(QLatin1Char('&'));
    if (word.contains(QLatin1Char('&')) || mark < 0 || mark + 1 >= own.size())
        return word;
    return word + QStringLiteral("(&") + own[mark + 1].toUpper() + QLatin1Char(')');
}

/// A short text makes a narrow box, whose title bar cuts its caption: the box is widened to hold
/// the caption in a title bar's bold letters, centred between the bar's icon and its three buttons,
/// each about a line high, and as much room again on the other side.
void fit_caption(QMessageBox& box, const QString& caption)
{
    constexpr int title_bar_buttons = 6;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || caption.isEmpty())
        return;
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int width = metrics.horizontalAdvance(caption) + title_bar_buttons * metrics.height();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

int run_message_box(QWidget* parent, std::u16string_view text, std::u16string_view caption,
                    std::uint32_t type)
{
    QMessageBox box(icon_of(type), to_qt(caption), to_qt(text), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    fit_caption(box, to_qt(caption));
    const std::vector<Button> buttons = buttons_of(type);
    for (const Button& button : buttons) {
        QPushButton* added = box.addButton(button.button);
        if (const std::u16string* text = message_box_button_text(button.answer))
            added->setText(with_access_key(to_qt(*text), added->text()));
    }
    const std::size_t preferred = (type & MB_DEFMASK) / MB_DEFBUTTON2;
    box.setDefaultButton(buttons[std::min(preferred, buttons.size() - 1)].button);

    const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
    const auto found = std::ranges::find(buttons, chosen, &Button::button);
    return found == buttons.end() ? dismissed_answer(type) : found->answer;
}

std::optional<std::u16string> run_text_dialog(QWidget* parent, const TextRequest& request)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(to_qt(request.caption));
    dialog.setLabelText(to_qt(request.prompt));
    dialog.setTextValue(to_qt(request.text));
    if (auto* field = dialog.findChild<QLineEdit*>(); field && request.max_length > 0)
        field->setMaxLength(request.max_length);
    if (const std::u16string* ok = message_box_button_text(IDOK))
        dialog.setOkButtonText(to_qt(*ok));
    if (const std::u16string* cancel = message_box_button_text(IDCANCEL))
        dialog.setCancelButtonText(to_qt(*cancel));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().toStdU16String();
}

} // namespace platform
