#include "FormCleaningHost.h"

#include <QCoreApplication>

#include "Memo.h"
#include "MessageBoxes.h"
#include "ProgressBar.h"

namespace {

constexpr qint64 kPaintIntervalMs = 50;
// Reading the clock on every one of millions of steps would cost more than the step.
constexpr int kStepsPerClockCheck = 1024;

}  // namespace

FormCleaningHost::FormCleaningHost(TMemo& log, TProgressBar& bar) : log_(log), bar_(bar) {
    // The bar is drawn when the window is, not on its own: the widget repaints itself at once
    // whenever its drawing moves by a chunk, some forty times a run, which cost more than all
    // other drawing of the run.
    bar_.setUpdatesEnabled(false);
    sincePaint_.start();
}

FormCleaningHost::~FormCleaningHost() {
    bar_.setUpdatesEnabled(true);
    log_.FlushLines();
}

void FormCleaningHost::ClearLog() { log_.ClearLines(); }

void FormCleaningHost::AddLogLine(const std::string& text) { log_.AddLine(text); }

void FormCleaningHost::SetProgressPosition(std::int64_t position) {
    bar_.SetPosition(position);
    KeepWindowPainted();
}

std::int64_t FormCleaningHost::ProgressPosition() const { return bar_.Position(); }

void FormCleaningHost::SetProgressMax(std::int64_t max) { bar_.SetMax(max); }

void FormCleaningHost::ShowMessage(const std::string& text) {
    log_.FlushLines();
    bar_.setUpdatesEnabled(true);  // the window is drawn under the message
    ::ShowMessage(QString::fromStdString(text));
}

void FormCleaningHost::KeepWindowPainted() {
    if (++stepsSinceClockCheck_ < kStepsPerClockCheck) return;
    stepsSinceClockCheck_ = 0;
    if (!sincePaint_.hasExpired(kPaintIntervalMs)) return;
    log_.FlushLines();
    bar_.setUpdatesEnabled(true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    bar_.setUpdatesEnabled(false);
    sincePaint_.restart();
}
