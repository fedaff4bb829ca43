#include "ProgressBar.h"

namespace {

// The widget's own range: finer than any bar is wide in pixels.
constexpr int kDrawnSteps = 10000;

}  // namespace

TProgressBar::TProgressBar(QWidget* parent) : QProgressBar(parent) {
    setRange(0, kDrawnSteps);
    setValue(0);
    setTextVisible(false);
}

void TProgressBar::SetPosition(std::int64_t position) {
    range_.SetPosition(position);
    ShowPosition();
}

void TProgressBar::SetMax(std::int64_t max) {
    range_.SetMax(max);
    ShowPosition();
}

void TProgressBar::ShowPosition() {
    const int drawn =
        range_.Max() == 0 ? 0 : static_cast<int>(range_.Position() * kDrawnSteps / range_.Max());
    if (drawn != value()) setValue(drawn);
}
