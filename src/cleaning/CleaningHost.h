#pragma once

#include <cstdint>
#include <string>

namespace lotmend {

// What a cleaning run needs of the window (or whatever stands in for it). Texts are UTF-8.
class CleaningHost {
public:
    virtual ~CleaningHost() = default;

    virtual void ClearLog() = 0;
    virtual void AddLogLine(const std::string& text) = 0;
    // The bar keeps its position inside 0 .. its maximum.
    virtual void SetProgressPosition(std::int64_t position) = 0;
    virtual std::int64_t ProgressPosition() const = 0;
    virtual void SetProgressMax(std::int64_t max) = 0;
    // Returns when the user has closed the message.
    virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace lotmend
