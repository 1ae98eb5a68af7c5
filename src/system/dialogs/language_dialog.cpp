#include "system/dialogs/language_dialog.h"

#include "corex/files/user_folder_lock.h"
#include "corex/language/catalog.h"
#include "corex/language/language.h"
#include "corex/product.h"
#include "corex/registry.h"
#include "platform/host/host.h"
#include "system/dialogs/dialog_controls.h"
#include "system/dialogs/settings_page.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

constexpr int dialog_template = 235;
constexpr int prompt_label = 1440;
constexpr int language_list = 1439;
constexpr int next_button = 1;
constexpr int exit_button = 2;
constexpr int ok_text = 130;
constexpr int cancel_text = 129;
constexpr int restart_warning = 245;
constexpr int list_help = 247;
constexpr int exit_help = 248;
constexpr int next_help = 249;
constexpr std::u16string_view section = u"main";
constexpr std::u16string_view value_name = u"Language";
constexpr std::uint32_t langid_limit = 0x10000;

std::optional<std::uint32_t> stored_language()
{
    const std::optional<std::int32_t> stored = RegReadInt(section, value_name);
    if (!stored)
        return std::nullopt;
    const auto langid = static_cast<std::uint32_t>(*stored);
    return langid == 0 || langid >= langid_limit ? std::nullopt : std::optional(langid);
}

/// `text` without its access key: "(&S)" or the "&" before a letter.
QString without_access_key(std::u16string_view text)
{
    QString plain = to_qt(text);
    plain.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    plain.replace(QRegularExpression(QStringLiteral("&(?!&)")), QString());
    return plain;
}

/// Before a language is chosen, a text is given in every installed language: `own`, then the same
/// text of each other language's file after `separator`; only `own` keeps its access key.
QString in_every_language(const QString& own, std::string_view section, std::string_view entry,
                          int number, const QString& separator)
{
    QString text = own;
    for (const std::u16string& other : pellmar::ui_text_in_other_languages(section, entry, number))
        text += separator + without_access_key(other);
    return text;
}

/// Mend: the question, its buttons and their help, asked at the first start in every language:
/// the question a line each, a button's words side by side (the first language's own words, the
/// template's for the buttons, stay first). Before any language is chosen the texts are the first
/// language's, so a player who reads only another one could not read the very question that would
/// let the game speak to them. Once a language is stored, the dialog speaks that one alone.
void ask_in_every_language(QLabel* prompt, QPushButton* next, QPushButton* exit, QListWidget* list)
{
    const std::string dialog = std::to_string(dialog_template);
    const QString line = QStringLiteral("\n");
    const QString beside = QStringLiteral(" / ");
    prompt->setText(in_every_language(prompt->text(), "dialog", dialog, prompt_label, line));
    next->setText(in_every_language(next->text(), "dialog", dialog, next_button, beside));
    exit->setText(in_every_language(exit->text(), "dialog", dialog, exit_button, beside));
    const auto help = [&](QWidget* control, int number) {
        const QString own = to_qt(help_text(number));
        AttachControlHelp(
            control, in_every_language(own, "catalog", "system", number, line).toStdU16String());
    };
    help(next, next_help);
    help(exit, exit_help);
    help(list, list_help);
}

class language_dialog_t : public QDialog {
public:
    language_dialog_t(QWidget* owner, language_mode_t mode) : QDialog(owner), mode_(mode)
    {
        setObjectName(control_name(dialog_template));
        setWindowTitle(QStringLiteral("Language Selection"));
        auto* layout = new QVBoxLayout(this);
        auto* prompt =
            numbered(new QLabel(QStringLiteral("&Select the Language You Want to Play in"), this),
                     prompt_label);
        layout->addWidget(prompt);
        list_ = numbered(new QListWidget(this), language_list);
        prompt->setBuddy(list_);
        layout->addWidget(list_);
        auto* buttons = new QHBoxLayout;
        auto* next = numbered(new QPushButton(QStringLiteral("Next"), this), next_button);
        auto* exit = numbered(new QPushButton(QStringLiteral("Exit"), this), exit_button);
        buttons->addStretch();
        buttons->addWidget(next);
        buttons->addWidget(exit);
        layout->addLayout(buttons);
        LocalizeDialog(this, dialog_template);

        const language_table_t& table = pellmar::get_language_table();
        for (const language_t& language : table.languages) {
            auto* item = new QListWidgetItem(to_qt(language.caption), list_);
            item->setData(Qt::UserRole, static_cast<int>(language.langid));
            if (language.langid == table.current.langid)
                list_->setCurrentItem(item);
        }
        if (!list_->currentItem() && list_->count() > 0)
            list_->setCurrentRow(0);
        AttachControlHelp(next, help_text(next_help));
        AttachControlHelp(exit, help_text(exit_help));
        AttachControlHelp(list_, help_text(list_help));
        if (mode == language_mode_t::start_up) {
            setWindowTitle(to_qt(GetVersionStrings().title));
            ask_in_every_language(prompt, next, exit, list_);
        } else {
            next->setText(to_qt(catalog_text(catalog_t::system, ok_text)));
            exit->setText(to_qt(catalog_text(catalog_t::system, cancel_text)));
        }
        connect(next, &QPushButton::clicked, this, [this] { choose(); });
        connect(exit, &QPushButton::clicked, this, [this] { done(language_choice::unchanged); });
        connect(list_, &QListWidget::itemDoubleClicked, this, [this] { choose(); });
    }

    /// Escape and the close button mean Exit.
    void reject() override { done(language_choice::unchanged); }

    bool has_languages() const { return list_->count() > 0; }

private:
    void choose()
    {
        const QListWidgetItem* item = list_->currentItem();
        const int result = item ? SaveLanguage(item->data(Qt::UserRole).toUInt(), mode_)
                                : language_choice::failed_to_store;
        if (result == language_choice::failed_to_store) {
            QApplication::beep();
            done(language_choice::failed);
            return;
        }
        done(result);
    }

    language_mode_t mode_;
    QListWidget* list_;
};

void warn_restart()
{
    platform::host().message_box(catalog_text(catalog_t::system, restart_warning),
                                 GetVersionStrings().title, MB_OK | MB_ICONWARNING);
}

} // namespace

std::unique_ptr<QDialog> CreateLanguageDialog(QWidget* owner, language_mode_t mode)
{
    auto dialog = std::make_unique<language_dialog_t>(owner, mode);
    if (!dialog->has_languages())
        return nullptr;
    return dialog;
}

int ShowLanguageDialog(QWidget* owner, language_mode_t mode)
{
    const std::unique_ptr<QDialog> dialog = CreateLanguageDialog(owner, mode);
    if (!dialog) {
        QApplication::beep();
        return language_choice::failed;
    }
    if (!platform::host().shows_dialogs())
        return language_choice::unchanged;
    return platform::host().run_dialog(*dialog);
}

int SaveLanguage(std::uint32_t langid, language_mode_t mode)
{
    const std::uint32_t low = langid & 0xFFFF;
    if (low == 0)
        return language_choice::failed_to_store;
    if (mode == language_mode_t::settings && stored_language() == low)
        return language_choice::unchanged;
    return RegWriteValue(section, value_name, static_cast<std::int32_t>(low))
               ? language_choice::stored
               : language_choice::failed_to_store;
}

bool IsLanguageStored()
{
    return stored_language().has_value();
}

restart_command_t restart_command(const std::vector<std::string>& arguments)
{
    return {QCoreApplication::applicationFilePath().toStdString(), arguments,
            QDir::currentPath().toStdString()};
}

bool RestartProgram(const std::vector<std::string>& arguments)
{
    const restart_command_t command = restart_command(arguments);
    MarkRestartedProgram(true);
    const bool started =
        platform::host().start_program(command.program, command.arguments, command.folder);
    MarkRestartedProgram(false);
    return started;
}

bool ChooseLanguageAtStartUp(const std::vector<std::string>& arguments)
{
    const std::vector<language_t>& languages = pellmar::get_language_table().languages;
    if (languages.size() == 1) {
        if (languages.front().langid != 0)
            SaveLanguage(languages.front().langid, language_mode_t::start_up);
        return true;
    }
    if (languages.size() < 2 || IsLanguageStored())
        return true;
    switch (ShowLanguageDialog(platform::host().dialog_parent(), language_mode_t::start_up)) {
    case language_choice::stored:
        if (RestartProgram(arguments))
            return false;
        warn_restart();
        return true;
    case language_choice::unchanged: return false;
    default: return true;
    }
}

bool ChangeLanguageFromSettings(QWidget* owner)
{
    if (ShowLanguageDialog(owner, language_mode_t::settings) != language_choice::stored)
        return false;
    if (RestartProgram())
        return true;
    warn_restart();
    return false;
}
