#pragma once

#include <QFont>

// The font of the window and all its controls: "ＭＳ Ｐゴシック", 12 pixels high. Where that
// family is missing, IPA P Gothic (same metrics) stands in, else any font with Japanese, so
// that no Japanese text is drawn as boxes.
QFont FormFont();
