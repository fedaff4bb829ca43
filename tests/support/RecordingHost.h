/*
 * Stands in for the window during a run: keeps the log and messages and moves a real
 * ProgressRange, so a test can read afterwards what was reported.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ProgressRange.h"
#include "RunDisplay.h"

namespace lotmend::test {

// Remembers everything a run reports.
class RecordingHost : public presentation::RunDisplay {
public:
    std::vector<std::string> log;
    std::vector<std::string> messages;
    // Where the bar stood at each log line and message, in order.
    std::vector<std::int64_t> barAtReports;
    // Stays -1 until a maximum is set, which tells a maximum of 0 from none.
    std::int64_t highestMax = -1;
    std::int64_t highestPosition = 0;
    int clears = 0;

    void ClearLog() override {
        // Empties the log alone: messages and barAtReports keep their earlier entries.
        log.clear();
        ++clears;
    }
    void AddLogLine(const std::string& text) override {
        log.push_back(text);
        barAtReports.push_back(bar.Position());
    }
    void SetProgressPosition(std::int64_t position) override {
        bar.SetPosition(position);
        // Uses the position the bar holds, not the one asked for.
        highestPosition = std::max(highestPosition, bar.Position());
    }
    void SetProgressMax(std::int64_t max) override {
        bar.SetMax(max);
        highestMax = std::max(highestMax, max);
    }
    void ShowMessage(const std::string& text) override {
        messages.push_back(text);
        barAtReports.push_back(bar.Position());
    }

    presentation::ProgressRange bar;
};

}  // namespace lotmend::test
