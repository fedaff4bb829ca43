/*
 * Draws two one-pixel lines across the full width, at rows 0 and 1, in palette colours.
 */
#include "Bevel.h"

#include <QPainter>

void TBevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int right = width() - 1;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, 0, right, 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 1, right, 1);
}
