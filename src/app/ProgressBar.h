#pragma once

#include <QProgressBar>
#include <cstdint>

#include "ProgressRange.h"

// The progress bar: range 0 .. Max, the position kept inside it, a Max below 0 refused.
// A run moves it once per input line, so the widget is touched only when what it draws
// changes.
class TProgressBar : public QProgressBar {
    Q_OBJECT

public:
    explicit TProgressBar(QWidget* parent);

    std::int64_t Position() const { return range_.Position(); }
    std::int64_t Max() const { return range_.Max(); }
    void SetPosition(std::int64_t position);
    void SetMax(std::int64_t max);

private:
    void ShowPosition();

    lotmend::ProgressRange range_;
};
