#pragma once

#include <cstdio>
#include <string>

#include "CleaningHost.h"
#include "LogBatch.h"
#include "ProgressRange.h"

// Reports a run on a console: log lines and the closing message go to a stream, one line
// each; the bar is kept but not shown. Lines are kept back until Flush or until many are
// pending.
class ConsoleHost : public lotmend::CleaningHost {
public:
    explicit ConsoleHost(std::FILE* out);

    void ClearLog() override {}
    void AddLogLine(const std::string& text) override { pending_.Add(text); }
    void SetProgressPosition(std::int64_t position) override { bar_.SetPosition(position); }
    std::int64_t ProgressPosition() const override { return bar_.Position(); }
    void SetProgressMax(std::int64_t max) override { bar_.SetMax(max); }
    void ShowMessage(const std::string& text) override { pending_.Add(text); }

    // Hands the pending lines to the stream.
    void Flush() { pending_.Flush(); }

private:
    std::FILE* out_;
    lotmend::form::LogBatch pending_;
    lotmend::form::ProgressRange bar_;
};
