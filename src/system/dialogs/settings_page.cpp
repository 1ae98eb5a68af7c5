#include "system/dialogs/settings_page.h"

#include "corex/app_settings.h"
#include "corex/language/language.h"
#include "corex/language/ui_text.h"
#include "platform/host/host.h"
#include "system/dialogs/dialog_controls.h"

#include <QAbstractButton>
#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QToolTip>
#include <string>

namespace {

/// Shows a control's help once the pointer has rested on it, as the settings ask.
class help_balloon_t : public QObject {
public:
    explicit help_balloon_t(QWidget* control) : QObject(control), control_(control)
    {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (control_->underMouse())
                QToolTip::showText(QCursor::pos(), control_->toolTip(), control_);
        });
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ToolTip: return true; // the balloon keeps its own time
        case QEvent::Enter:
            if (AppSettings.BalloonEnable)
                timer_.start(std::max(0, static_cast<int>(AppSettings.BalloonTime)));
            return false;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
            timer_.stop();
            QToolTip::hideText();
            return false;
        default: return false;
        }
    }

private:
    QWidget* control_;
    QTimer timer_;
};

void set_control_text(QWidget* control, const QString& text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
}

} // namespace

bool LocalizeDialog(QWidget* window, int number)
{
    ui_text_table_t table;
    const bool found = ReadUITextEntry("dialog", std::to_string(number), table);
    for (const auto& [key, text] : table.texts)
        if (QWidget* control = window->findChild<QWidget*>(to_qt(key)))
            set_control_text(control, to_qt(text));
    if (!table.caption.empty())
        window->setWindowTitle(to_qt(table.caption));
    const language_t& language = pellmar::current_language();
    const float points = table.font_size > 0 ? table.font_size : language.dialog_font_size;
    // The language's own face, so that every character of a line comes from one font: left to
    // itself, the toolkit takes kana and kanji from different fallbacks.
    QFont font = window->font();
    font.setFamilies({to_qt(language.face)});
    font.setPointSizeF(points);
    window->setFont(font);
    return found;
}

void AttachControlHelp(QWidget* control, std::u16string_view text)
{
    if (!control || text.empty())
        return;
    const bool attached = !control->toolTip().isEmpty();
    control->setToolTip(to_qt(text));
    if (!attached)
        new help_balloon_t(control);
}

void AttachControlHelp(QWidget* root, int number, std::u16string_view text)
{
    AttachControlHelp(find_control(root, number), text);
}

std::u16string help_text(int number, catalog_t catalog)
{
    return std::u16string(catalog_text(catalog, number));
}

bool ConfirmPageReset(QWidget* /*page*/)
{
    constexpr int question = 146;
    constexpr int caption = 237;
    const std::uint32_t type = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
    return platform::host().message_box(catalog_text(catalog_t::system, question),
                                        catalog_text(catalog_t::system, caption), type) == IDYES;
}

settings_page_t::settings_page_t(int template_number, QWidget* parent)
    : QWidget(parent), template_(template_number)
{
    setObjectName(QStringLiteral("page") + QString::number(template_number));
}

void settings_page_t::attach_help(std::initializer_list<std::pair<int, int>> pairs,
                                  catalog_t catalog)
{
    for (const auto& [control, text] : pairs)
        AttachControlHelp(this, control, help_text(text, catalog));
}

void settings_page_t::connect_reset(QAbstractButton* button)
{
    connect(button, &QAbstractButton::clicked, this, [this] {
        if (ConfirmPageReset(this))
            reset();
    });
}

void settings_page_t::finish_setup()
{
    LocalizeDialog(this, template_);
}
