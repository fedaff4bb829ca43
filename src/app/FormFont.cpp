/*
 * Builds the form's font, registering substitutes with Qt on the first call only, since they hold
 * for the whole process.
 */
#include "FormFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

const QString kFormFamily = QStringLiteral("ＭＳ Ｐゴシック");

void SubstituteMissingFormFamily() {
    if (QFontDatabase::hasFamily(kFormFamily)) return;
    QStringList substitutes = {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")};
    // Substitutes are tried in order, so these count only when both IPA names are missing.
    substitutes += QFontDatabase::families(QFontDatabase::Japanese);
    QFont::insertSubstitutions(kFormFamily, substitutes);
}

}  // namespace

QFont FormFont() {
    // The comma gives the void call a value, so a static's one-time initialisation can run it.
    [[maybe_unused]] static const bool substituted = (SubstituteMissingFormFamily(), true);
    QFont font(kFormFamily);
    font.setPixelSize(12);
    return font;
}
