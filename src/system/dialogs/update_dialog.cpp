// The progress dialog of the update download (template 147): the download runs on a thread of its
// own, and the dialog shows how far it has come and ends when it has.

#include "system/dialogs/update_dialog.h"

#include "corex/code_page.h"
#include "corex/format.h"
#include "corex/http_client.h"
#include "corex/language/catalog.h"
#include "corex/log.h"
#include "corex/product.h"
#include "platform/host/host.h"
#include "system/dialogs/dialog_controls.h"
#include "system/dialogs/settings_page.h"
#include "system/update_check.h"

#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

constexpr int template_number = 147;
constexpr int cancel_button = 2, progress_label = 1301, progress_bar = 1302;
constexpr int found_text = 150, declined_text = 151, downloading_text = 152, stop_text = 153;
constexpr int checking_text = 157;
/// A check that answers sooner than this shows no window of its own.
constexpr int checking_shown_after_ms = 250;
constexpr int error_caption = 235, confirmation_caption = 237, information_caption = 238;
constexpr int ended_completed = 1, ended_otherwise = 3;
/// The text is shown at most this often, the bar on every chunk.
constexpr double text_interval = 0.1;
/// The last picture of a finished download stays this long.
constexpr double completed_pause = 1.0;

std::u16string_view system_text(int number)
{
    return catalog_text(catalog_t::system, number);
}

int ask(int text, int caption, std::uint32_t type)
{
    return platform::host().message_box(system_text(text), system_text(caption), type);
}

class progress_dialog_t : public QDialog {
public:
    progress_dialog_t(QWidget* owner, const std::u16string& caption, const update_index_t& index)
        : QDialog(owner), index_(index)
    {
        setWindowTitle(QStringLiteral("Downloading Update Program..."));
        auto* layout = new QVBoxLayout(this);
        label_ = numbered(new QLabel(this), progress_label);
        label_->setAlignment(Qt::AlignCenter);
        label_->setMinimumWidth(360);
        bar_ = numbered(new QProgressBar(this), progress_bar);
        bar_->setRange(0, 1000);
        bar_->setTextVisible(false);
        auto* cancel = numbered(new QPushButton(QStringLiteral("Cancel"), this), cancel_button);
        layout->addWidget(label_);
        layout->addWidget(bar_);
        layout->addWidget(cancel, 0, Qt::AlignCenter);
        LocalizeDialog(this, template_number);
        if (!caption.empty())
            setWindowTitle(to_qt(caption));
        connect(cancel, &QPushButton::clicked, this, [this] { ask_to_stop(); });
        connect(&poll_, &QTimer::timeout, this, [this] { show_progress(); });
        poll_.start(20);
        worker_ = std::thread([this] { download(); });
    }

    ~progress_dialog_t() override
    {
        cancel_ = true;
        if (worker_.joinable())
            worker_.join();
    }

    void reject() override { ask_to_stop(); }

private:
    void ask_to_stop()
    {
        if (finished_ || cancel_)
            return;
        if (ask(stop_text, confirmation_caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
            IDYES)
            return;
        ask(declined_text, information_caption, MB_OK | MB_ICONINFORMATION);
        cancel_ = true;
    }

    void download()
    {
        const download_result_t result =
            UpdateDownloadThread(index_, cancel_, [this](const auto& step) {
                const std::lock_guard lock(lock_);
                latest_ = step;
                fresh_ = true;
            });
        const std::lock_guard lock(lock_);
        result_ = result;
        finished_ = true;
    }

    void show_progress()
    {
        std::unique_lock lock(lock_);
        if (fresh_) {
            fresh_ = false;
            bar_->setValue(latest_.per_mille);
            const double now =
                std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
                    .count();
            if (latest_.file_done || now - text_shown_ >= text_interval) {
                label_->setText(to_qt(latest_.text));
                text_shown_ = now;
            }
        }
        if (!finished_)
            return;
        const download_result_t result = result_;
        lock.unlock();
        poll_.stop();
        finish(result);
    }

    void finish(const download_result_t& result)
    {
        using kind = download_result_t::kind_t;
        if (result.kind == kind::completed) {
            QTimer::singleShot(static_cast<int>(completed_pause * 1000), this,
                               [this] { done(ended_completed); });
            return;
        }
        if (result.kind == kind::failed) {
            LogPrint(result.message);
            platform::host().message_box(result.message, system_text(error_caption),
                                         MB_OK | MB_ICONERROR);
        }
        if (result.kind == kind::cancelled)
            DeleteDownloadedFiles();
        done(ended_otherwise);
    }

    const update_index_t& index_;
    QLabel* label_;
    QProgressBar* bar_;
    QTimer poll_;
    std::atomic<bool> cancel_ = false;
    std::mutex lock_;
    download_progress_t latest_;
    bool fresh_ = false;
    bool finished_ = false;
    download_result_t result_;
    double text_shown_ = -1e9;
    std::thread worker_;
};

/// Asks the update server on a thread of its own; meanwhile a small window says that the game is
/// checking, so that a slow server does not leave the player before nothing at all.
bool check_while_showing(QWidget* owner, std::string& reply)
{
    std::atomic<bool> done = false;
    bool available = false;
    std::thread asking([&] {
        HttpClient client(UpdateHttpOptions());
        available = CheckForUpdate(client, reply);
        done = true;
    });
    QDialog notice(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    notice.setObjectName(QStringLiteral("update_check"));
    notice.setWindowTitle(to_qt(GetVersionStrings().title));
    auto* layout = new QVBoxLayout(&notice);
    auto* label = new QLabel(to_qt(system_text(checking_text)), &notice);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(300);
    layout->addWidget(label);
    QEventLoop waiting;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done)
            waiting.quit();
    });
    poll.start(20);
    QTimer::singleShot(checking_shown_after_ms, &notice, [&] {
        if (!done)
            notice.show();
    });
    waiting.exec();
    asking.join();
    return available;
}

/// Starts the fetched program in its folder, without a shell.
bool start_update_program(const platform::path_t& program)
{
    if (program.empty() || !platform::make_executable(program))
        return false;
    return QProcess::startDetached(QString::fromStdString(program.string()), {},
                                   QString::fromStdString(program.parent_path().string()));
}

} // namespace

int RunUpdateCheck(QWidget* owner)
{
    DeleteDownloadedFiles();
    update_index_t& index = UpdateIndex();
    index = {};
    std::string reply;
    if (!check_while_showing(owner, reply))
        return 0;
    if (!ParseUpdateReply(reply, index) || !index.complete()) {
        index = {};
        return 0;
    }
    const std::u16string name = utf8_to_wide(index.name);
    const char16_t letter = revision_letter(index.revision);
    const std::u16string question =
        format_text(system_text(found_text), name, index.major, index.minor, letter);
    if (platform::host().message_box(question, system_text(confirmation_caption),
                                     MB_YESNO | MB_ICONQUESTION) != IDYES) {
        ask(declined_text, information_caption, MB_OK | MB_ICONINFORMATION);
        index = {};
        return 0;
    }

    int ended = ended_otherwise;
    {
        progress_dialog_t dialog(
            owner,
            format_text(system_text(downloading_text), name, index.major, index.minor, letter),
            index);
        ended = dialog.exec();
    }
    const platform::path_t program =
        ended == ended_completed ? update_program(index) : platform::path_t{};
    index = {};
    // What was refused, or cannot be run, is not left in the temporary folder. An updater that
    // did not start answers 0, so the game goes on: ending it as though the update had begun
    // would leave the player with neither the game nor the update.
    if (!start_update_program(program)) {
        DeleteDownloadedFiles();
        return 0;
    }
    return 1;
}
