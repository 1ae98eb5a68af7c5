// The manual writer: a Markdown text becomes a printed manual, a PDF of A5 pages with their
// numbers, in the fonts and colours of the game.
//
//     manual_writer SOURCE.md OUTPUT.pdf PICTURES
//
// The first heading is the document's title. Pictures that the text shows are looked for under
// PICTURES. Nothing needs a display: the
// pages are laid out on Qt's offscreen platform.

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace {

// From the sample's palette: ink for the text, night for headings and plum for the first one.
const QColor ink(0x1d, 0x1b, 0x2e);
const QColor night(0x26, 0x30, 0x4f);
const QColor plum(0x7b, 0x4b, 0x7a);
const QColor stone(0x8a, 0x8f, 0xa0);
const QColor cream(0xfb, 0xf1, 0xd9);

constexpr int body_points = 10;
/// Three lines of the text, in the document's units (the screen's pixels).
constexpr double inline_height = 3 * body_points * 96.0 / 72.0 * 1.25;

/// Noto Sans, and its CJK cut for what it has no glyph for: so that Japanese pages read whole.
QFont body_font()
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans CJK JP")});
    font.setPointSize(body_points);
    return font;
}

/// Tables with thin rules in the stone of the palette, across the whole text.
void dress_tables(QTextDocument& document)
{
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setBorderCollapse(true);
        format.setBorder(1);
        format.setBorderBrush(stone);
        format.setCellSpacing(0);
        format.setCellPadding(3);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        table->setFormat(format);
        // The heading row on the cream of the palette.
        for (int column = 0; column < table->columns(); ++column) {
            QTextTableCell cell = table->cellAt(0, column);
            QTextCharFormat heading = cell.format();
            heading.setBackground(cream);
            cell.setFormat(heading);
        }
    }
}

/// Headings in the colours of the palette, and the pictures read from `pictures`, no wider than
/// the text and standing in the middle of their line.
void dress(QTextDocument& document, const QString& pictures, double text_width)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextFragment fragment = piece.fragment();
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                QTextImageFormat image = format.toImageFormat();
                const QImage picture(pictures + QLatin1Char('/') + image.name());
                if (picture.isNull()) {
                    std::fprintf(stderr, "%s: the picture cannot be read\n",
                                 qPrintable(image.name()));
                    continue;
                }
                document.addResource(QTextDocument::ImageResource, QUrl(image.name()), picture);
                // A picture in a line of text is as tall as three lines of it; one alone on
                // its line takes its own size, up to the text's width.
                const bool in_line = block.length() > 2;
                const double width =
                    in_line ? inline_height * picture.width() / picture.height()
                            : std::min<double>(text_width, picture.width());
                image.setWidth(width);
                image.setHeight(width * picture.height() / picture.width());
                image.setVerticalAlignment(QTextCharFormat::AlignMiddle);
                cursor.setCharFormat(image);
                continue;
            }
            if (level > 0)
                format.setForeground(level == 1 ? plum : night);
            else if (!format.isAnchor())
                format.setForeground(ink);
            cursor.setCharFormat(format);
        }
    }
    dress_tables(document);
}

/// The text of the first heading of a Markdown text.
QString first_heading(const QString& text)
{
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("# ")))
            return line.mid(2).trimmed();
    return {};
}

bool write_manual(const QString& source, const QString& output, const QString& pictures)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: the file cannot be read\n", qPrintable(source));
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());

    QPdfWriter writer(output);
    writer.setTitle(first_heading(text));
    writer.setCreator(QStringLiteral("Wendrel"));
    // Printing keeps two centimetres round the text, and puts the page's number in the lower one.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(),
                                     QPageLayout::Millimeter));

    QTextDocument document;
    document.setDefaultFont(body_font());
    document.setMarkdown(text);
    // The text's width in the document's own units, which are the screen's pixels.
    constexpr double printed_margins_mm = 40;
    constexpr double pixels_per_mm = 96 / 25.4;
    const double text_width =
        (writer.pageLayout().fullRect(QPageLayout::Millimeter).width() - printed_margins_mm) *
        pixels_per_mm;
    dress(document, pictures, text_width);
    document.print(&writer);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: manual_writer SOURCE.md OUTPUT.pdf PICTURES\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    const QString pictures = QString::fromLocal8Bit(argv[3]);
    return write_manual(source, output, pictures) ? 0 : 1;
}
