#include "platform/glyphs/typeface.h"

#include "platform/qt_application.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

QString to_qt(std::u16string_view text)
{
    return QStringView(text).toString();
}

std::unique_ptr<QFont> make_font(const typeface_request_t& request)
{
    ensure_qt_application();
    auto font = std::make_unique<QFont>(to_qt(request.family));
    font->setPixelSize(std::max(request.em_size, 1));
    font->setWeight(request.weight > 0 ? QFont::Weight(std::min(request.weight, 1000))
                                       : QFont::Normal);
    font->setItalic(request.italic);
    font->setUnderline(request.underline);
    font->setStrikeOut(request.strike_out);
    font->setHintingPreference(QFont::PreferVerticalHinting);
    font->setStyleStrategy(request.antialiased ? QFont::StyleStrategy(QFont::PreferAntialias |
                                                                      QFont::NoSubpixelAntialias)
                                               : QFont::NoAntialias);
    return font;
}

typeface_metrics_t measure(const QFont& font)
{
    const QFontMetricsF exact(font);
    typeface_metrics_t metrics;
    metrics.ascent = std::lround(exact.ascent());
    metrics.descent = std::lround(exact.descent());
    metrics.height = metrics.ascent + metrics.descent;
    metrics.internal_leading = metrics.height - font.pixelSize();
    metrics.variable_pitch = exact.horizontalAdvance(u'i') != exact.horizontalAdvance(u'W');
    metrics.average_width = std::lround(exact.horizontalAdvance(u'x'));
    // A face's own figure counts dashes and ligatures that are three ems long.
    metrics.widest = metrics.variable_pitch ? font.pixelSize() * 5 / 4 : metrics.average_width;
    return metrics;
}

} // namespace

typeface_t::typeface_t(const typeface_request_t& request)
    : font_(make_font(request)), metrics_(measure(*font_))
{
}

typeface_t::~typeface_t() = default;

int typeface_t::advance(std::u16string_view text) const
{
    return std::lround(QFontMetricsF(*font_).horizontalAdvance(to_qt(text)));
}

coverage_t typeface_t::draw(std::u16string_view text, SIZE cell, float pen_x) const
{
    QImage image(cell.cx, cell.cy, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);

    // A glyph that reaches back behind the pen, as j does, moves right rather than lose its tail.
    const QString string = to_qt(text);
    const double behind_pen = -QFontMetricsF(*font_).tightBoundingRect(string).left();
    const double left = pen_x < 0 ? pen_x : std::max<double>(pen_x, std::floor(behind_pen));
    {
        QPainter painter(&image);
        painter.setFont(*font_);
        painter.setPen(Qt::white);
        painter.drawText(QPointF(left, metrics_.ascent), string);
    }

    coverage_t coverage{cell};
    coverage.pixels.reserve(static_cast<std::size_t>(cell.cx) * cell.cy);
    for (int y = 0; y < cell.cy; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < cell.cx; ++x)
            coverage.pixels.push_back(qAlpha(row[x]));
    }
    return coverage;
}

bool is_typeface_installed(std::u16string_view family)
{
    ensure_qt_application();
    return QFontDatabase::hasFamily(to_qt(family));
}

} // namespace platform
