// The choice of the message font: a face and an upright style of it. Size and script are the
// message window's own, so only the face and the weight are chosen here.

#include "corex/language/catalog.h"
#include "system/dialogs/dialog_controls.h"
#include "system/dialogs/message_page.h"

#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QRegularExpression>

namespace {

constexpr int slanted_styles = 214;
/// The height that the chosen font is stored with; the message window sets its own.
constexpr int chosen_height = 22;

/// The styles that are not slanted, as the language names slanting.
const QRegularExpression& slanted()
{
    static const QRegularExpression pattern(to_qt(catalog_text(catalog_t::system, slanted_styles)));
    return pattern;
}

} // namespace

message_font_dialog_t::message_font_dialog_t(const LOGFONTW& current, QWidget* parent)
    : QDialog(parent), faces_(numbered(new QFontComboBox(this), face_combo)),
      styles_(numbered(new QComboBox(this), style_combo))
{
    faces_->setFontFilters(QFontComboBox::ScalableFonts);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Font"), faces_);
    form->addRow(QStringLiteral("Style"), styles_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(faces_, &QFontComboBox::currentFontChanged, this, [this] {
        // A list that cannot be made stays as it was; the choice goes on.
        try {
            list_styles();
        } catch (const std::exception&) {
        }
    });

    faces_->setCurrentFont(QFont(to_qt(current.face())));
    list_styles();
    const int weight = current.lfWeight;
    for (int i = 0; i < styles_->count(); ++i)
        if (QFontDatabase::weight(faces_->currentFont().family(), styles_->itemText(i)) == weight) {
            styles_->setCurrentIndex(i);
            break;
        }
}

void message_font_dialog_t::list_styles()
{
    // The style chosen before is kept where the new face has it, else its first near match.
    const QString kept = styles_->currentText();
    styles_->clear();
    for (const QString& style : QFontDatabase::styles(faces_->currentFont().family()))
        if (!slanted().match(style).hasMatch())
            styles_->addItem(style);
    int index = styles_->findText(kept);
    if (index < 0)
        index = styles_->findText(kept, Qt::MatchStartsWith);
    styles_->setCurrentIndex(std::max(index, 0));
}

LOGFONTW message_font_dialog_t::chosen() const
{
    LOGFONTW font = GetLanguageFontDescA().lf;
    font.lfHeight = chosen_height;
    const QString family = faces_->currentFont().family();
    font.set_face(from_qt(family));
    const int weight = QFontDatabase::weight(family, styles_->currentText());
    font.lfWeight = weight > 0 ? weight : FW_NORMAL;
    return font;
}
