#include "LogControl.h"

#include <cstddef>

namespace lotmend::form {
namespace {

// Large pieces, but small enough that the log shows up while a run goes on.
constexpr std::size_t kPendingBytes = std::size_t{8} << 20;

}  // namespace

LogControl::LogControl(presentation::LogBatch::Breaks breaks)
    : pending_(kPendingBytes, breaks, [this](std::string_view lines) { AppendText(lines); }) {}

void LogControl::ClearLines() {
    pending_.Clear();
    ClearText();
}

void LogControl::AddLine(std::string_view utf8Text) { pending_.Add(utf8Text); }

void LogControl::FlushLines() { pending_.Flush(); }

void LogControl::FinishLines() {
    pending_.Flush();
    TextFinished();
}

}  // namespace lotmend::form
