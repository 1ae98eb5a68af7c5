#include "system/dialogs/news_page.h"

#include "core/online.h"
#include "corex/app_settings.h"
#include "corex/code_page.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/format.h"
#include "corex/http_client.h"
#include "corex/log.h"
#include "corex/product.h"
#include "corex/url.h"
#include "platform/host/host.h"
#include "system/dialogs/dialog_controls.h"
#include "system/dialogs/settings_page.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <atomic>
#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>

namespace {

constexpr int template_number = 145;
constexpr int view_control = 1297;
constexpr std::size_t longest_page = 1 << 20;
constexpr std::size_t longest_url = 2048;

std::u16string local_page_path()
{
    return ResolveDataPath(CreateFileName(file_row::document, u"index.html"));
}

/// The words that the log gives a page that could not be fetched.
std::u16string_view navigation_status(const platform::http_error_t& error, int http_status)
{
    using kind = platform::http_failure_t;
    switch (error.kind) {
    case kind::none: break;
    case kind::certificate_invalid: return u"Certificate is invalid.";
    case kind::certificate_name: return u"Certificate common name is incorrect.";
    case kind::certificate_expired: return u"Certificate expired.";
    case kind::certificate_revoked: return u"Certificate revoked.";
    case kind::server_unreachable: return u"Server unreachable.";
    case kind::client_certificate: return u"Client certificate contains errors.";
    case kind::host_not_resolved: return u"Host name not resolved.";
    case kind::cannot_connect: return u"Cannot connect.";
    case kind::timeout: return u"Timeout.";
    case kind::connection_aborted: return u"Connection aborted.";
    case kind::connection_reset: return u"Connection reset.";
    case kind::disconnected: return u"Disconnected.";
    case kind::invalid_reply: return u"Error http invalid server response.";
    case kind::redirect_failed: return u"Redirect failed.";
    case kind::cancelled: return u"Operation canceled.";
    case kind::unexpected: return u"Unexpected error.";
    }
    switch (http_status) {
    case 401: return u"Valid authentication credentials required.";
    case 407: return u"Valid proxy authentication required.";
    default: return u"Unknown.";
    }
}

void log_navigate_error(std::u16string_view url, std::u16string_view status)
{
    LogPrint(u"[Infomation Navigate error]");
    if (!url.empty())
        LogPrint(format_text(u"URL   : %s", url));
    LogPrint(format_text(u"Status: %s", status));
    LogPrint(u"");
}

/// Loads the documentation folder's files that the local page names, from archives as well.
class news_view_t : public QTextBrowser {
public:
    explicit news_view_t(QWidget* parent) : QTextBrowser(parent)
    {
        setOpenLinks(false);
        setOpenExternalLinks(false);
        // Web links go to the browser; a page of the documentation folder opens in place.
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
            static const QRegularExpression web(QStringLiteral("^https?:.*$"));
            if (web.match(link.toString()).hasMatch())
                platform::host().open_link(link.toString().toStdString());
            else if (link.isRelative())
                setSource(link);
        });
    }

    /// Paints the page's ground, with a ring in the highlight colour while the view has the keys,
    /// which a walk by Tab would otherwise pass without a mark.
    void set_ground(const char* colour)
    {
        setStyleSheet(QStringLiteral("QTextBrowser { background-color: %1;"
                                     " border: 1px solid palette(mid); }"
                                     "QTextBrowser:focus { border: 1px solid palette(highlight); }")
                          .arg(QLatin1String(colour)));
    }

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (!name.isRelative())
            return {};
        const std::u16string path =
            CreateFileName(file_row::document, from_qt(name.path().replace('/', '\\')));
        const auto bytes = load_data_file(path);
        if (!bytes)
            return {};
        const QByteArray data(reinterpret_cast<const char*>(bytes->data()),
                              static_cast<qsizetype>(bytes->size()));
        return type == QTextDocument::ImageResource ? QVariant(data)
                                                    : QVariant(QString::fromUtf8(data));
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            window()->close();
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }
};

class news_page_t : public QWidget {
public:
    explicit news_page_t(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("page145"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        view_ = numbered(new news_view_t(this), view_control);
        layout->addWidget(view_);
        LocalizeDialog(this, template_number);
        unzoomed_ = view_->document()->defaultFont();
        show_page(BuildNewsUrl(false));
        fit_view();
    }

    ~news_page_t() override
    {
        *stop_ = true;
        if (fetch_.joinable())
            fetch_.join();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        fit_view();
    }

private:
    /// Scales the page so that a layout of the background picture's size fills the view; 1.0
    /// without the picture. The view's size is already in the desktop's scaled units.
    void fit_view()
    {
        double zoom = 1.0;
        if (const std::optional<SIZE> back = GetNewsBackgroundSize(); back && view_->width() > 0)
            zoom = std::min(static_cast<double>(view_->width()) / back->cx,
                            static_cast<double>(view_->height()) / back->cy);
        QFont font = unzoomed_;
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * zoom);
        else
            font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * zoom)));
        view_->document()->setDefaultFont(font);
    }

    void show_page(const std::u16string& url)
    {
        if (url.starts_with(u"file:")) {
            show_local_page();
            return;
        }
        // The server's page is fetched aside, so that the launcher stays alive meanwhile.
        QPointer<news_view_t> view = view_;
        fetch_ = std::thread([view, url, stop = stop_] {
            HttpClient client({.cancelled = [stop] { return stop->load(); }});
            std::optional<bytes_t> page;
            if (client.OpenUrl(wide_to_utf8(url)) && client.Status() == 200)
                page = client.ReadAll(longest_page);
            const std::u16string status =
                page ? u"" : std::u16string(navigation_status(client.LastError(), client.Status()));
            const QString html =
                page ? QString::fromUtf8(reinterpret_cast<const char*>(page->data()),
                                         static_cast<qsizetype>(page->size()))
                     : QString();
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [view, html, status, url] {
                    if (!view)
                        return;
                    if (status.empty()) {
                        view->setHtml(html);
                        view->set_ground("black");
                    } else {
                        log_navigate_error(url, status);
                        view->set_ground("white");
                    }
                },
                Qt::QueuedConnection);
        });
    }

    void show_local_page()
    {
        const std::u16string path = local_page_path();
        const std::optional<std::u16string> html = LoadTextFile(path);
        if (!html) {
            log_navigate_error(PathToFileUrl(path, false), u"Cannot connect.");
            view_->set_ground("white");
            return;
        }
        view_->setHtml(to_qt(*html));
        view_->set_ground("black");
    }

    news_view_t* view_;
    QFont unzoomed_;
    std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
    std::thread fetch_;
};

} // namespace

std::u16string BuildNewsUrl(bool escape)
{
    const std::u16string query = u"?" + utf8_to_wide(BuildInfoQuery());
    const std::string server = server_address(u"Information");
    if (AppSettings.ConnectNetwork && !server.empty())
        return utf8_to_wide(server) + query;
    const std::u16string file_url = PathToFileUrl(local_page_path(), escape);
    const std::u16string url =
        file_url + query + u"&title=" +
        utf8_to_wide(url_encode(wide_to_utf8(GetVersionStrings().title), CP_UTF8));
    return url.size() < longest_url ? url : file_url;
}

std::optional<SIZE> GetNewsBackgroundSize()
{
    static std::mutex lock;
    static bool probed = false;
    static std::optional<SIZE> size;
    const std::lock_guard guard(lock);
    if (probed)
        return size;
    probed = true;
    const auto bytes =
        load_data_file(ResolveDataPath(CreateFileName(file_row::document, u"back.jpg")));
    if (!bytes)
        return size;
    QByteArray data(reinterpret_cast<const char*>(bytes->data()),
                    static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    if (const QSize found = reader.size(); found.width() > 0 && found.height() > 0)
        size = SIZE{found.width(), found.height()};
    return size;
}

QWidget* make_news_page(QWidget* parent)
{
    return new news_page_t(parent);
}
