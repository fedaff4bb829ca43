#include "FormFont.h"

#include <QFontDatabase>
#include <QStringList>

#include "FormDescription.h"
#include "Utf8.h"

namespace {

void SubstituteMissingFamily(const QString& family) {
    if (QFontDatabase::hasFamily(family)) return;
    QStringList substitutes = {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")};
    substitutes += QFontDatabase::families(QFontDatabase::Japanese);
    QFont::insertSubstitutions(family, substitutes);
}

}  // namespace

QString FormFontFamily() {
    // Worked out once, at the first call, which needs the application object to exist already
    // because it queries QFontDatabase.
    static const QString family = [] {
        const QString face = FromUtf8(lotmend::form::kFontFace);
        SubstituteMissingFamily(face);
        return face;
    }();
    return family;
}

QFont FormFont() {
    QFont font(FormFontFamily());
    font.setPixelSize(lotmend::form::kFontPixelHeight);
    return font;
}
