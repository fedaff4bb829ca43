#pragma once

#include <cstdint>
#include <string>

#include "CleaningHost.h"

namespace lotmend::presentation {

// A face that shows a run as the window does: the log is cleared, each parcel gets a line
// ("画地:" and its name), a parcel without a D99 gets the warning that names it, the bar goes
// a step per input line up to its maximum of one less than the lines, and the closing
// message comes last, with a line that asks the user to look at the log when it holds a
// warning, after which the bar goes back to 0. A face supplies the log, the bar and the
// message box; the words are made here.
class RunDisplay : public CleaningHost {
public:
    virtual void ClearLog() = 0;
    virtual void AddLogLine(const std::string& text) = 0;
    // The bar keeps its position inside 0 .. its maximum.
    virtual void SetProgressPosition(std::int64_t position) = 0;
    virtual void SetProgressMax(std::int64_t max) = 0;
    // Returns when the user has closed the message.
    virtual void ShowMessage(const std::string& text) = 0;

    void RunBegun() override;
    void LinesCounted(std::size_t count) override;
    void LinesDone(std::size_t lines) override;
    void ParcelBegun(Line nameText, std::size_t firstLine) override;
    void ParcelUnclosed(Line nameText, std::size_t firstLine) override;
    void RunFinished() override;

protected:
    // Whether the log got a warning since it was last cleared.
    bool Warned() const { return warned_; }
    void ForgetWarnings() { warned_ = false; }

private:
    std::string line_;  // reused for every parcel's line
    bool warned_ = false;
};

}  // namespace lotmend::presentation
