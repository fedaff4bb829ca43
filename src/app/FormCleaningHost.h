#pragma once

#include <QElapsedTimer>

#include "CleaningHost.h"

class TMemo;
class TProgressBar;

// Lets a cleaning run report to the window: the log box, the bar and the closing message.
// A run holds the window's thread from start to end; every ~50 ms the host lets the window
// repaint (and shows the log so far) while user input waits until the run is over.
class FormCleaningHost : public lotmend::CleaningHost {
public:
    FormCleaningHost(TMemo& log, TProgressBar& bar);
    // Also on the way out of a failed run: the error box comes after the whole log.
    ~FormCleaningHost() override;

    void ClearLog() override;
    void AddLogLine(const std::string& text) override;
    void SetProgressPosition(std::int64_t position) override;
    std::int64_t ProgressPosition() const override;
    void SetProgressMax(std::int64_t max) override;
    void ShowMessage(const std::string& text) override;

private:
    void KeepWindowPainted();

    TMemo& log_;
    TProgressBar& bar_;
    QElapsedTimer sincePaint_;
    int stepsSinceClockCheck_ = 0;
};
