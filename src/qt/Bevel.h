#pragma once

#include <QWidget>

// A lowered separator line along the top edge of its rectangle: a shadow line with a
// highlight line under it.
class TBevel : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};
