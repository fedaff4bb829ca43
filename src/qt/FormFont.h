#pragma once

#include <QFont>
#include <QString>

// The family of the window's font, "ＭＳ Ｐゴシック". Where it is missing, IPA P Gothic (same
// metrics, proportional like it) stands in, else any font with Japanese, so that no Japanese
// text is drawn as boxes.
QString FormFontFamily();

// The font of the window and all its controls: that family, 12 pixels high.
QFont FormFont();
