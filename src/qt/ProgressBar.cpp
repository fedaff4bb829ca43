/*
 * The range ends at kDrawnSteps, so DrawStep can set steps unscaled.
 */
#include "ProgressBar.h"

TProgressBar::TProgressBar(QWidget* parent) : QProgressBar(parent) {
    setRange(0, kDrawnSteps);
    setValue(0);
    setTextVisible(false);
}
