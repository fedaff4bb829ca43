#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "ByteSink.h"
#include "ByteSource.h"
#include "CleaningHost.h"
#include "LineSource.h"

namespace lotmend {

// One run as every face makes it: tells the host that it begins, reads the input that
// `openInput` opens (all of it, counting its lines), then makes the output with `makeOutput`,
// cleans the lines into it, commits it and tells the host it has finished. Errors
// (EFOpenError, EInOutError, ...) leave the previous output untouched. An input that another
// program changes before its copy is in place is read again from its start, the host told
// RunBegun again, a few times before the run fails with EInputChanged.
void CleanSima(const std::function<std::unique_ptr<ByteSource>()>& openInput,
               const std::function<std::unique_ptr<ByteSink>()>& makeOutput, CleaningHost& host);

// The run from one file to another, as the window makes it.
void CleanSimaFile(const std::filesystem::path& input, const std::filesystem::path& output,
                   CleaningHost& host);

// The part of the run after the input has been opened and the output created: cleans the
// lines into `output`, commits it and reports to the host. Lets the run be driven from memory.
void CleanSimaLines(LineSource& lines, ByteSink& output, CleaningHost& host);

}  // namespace lotmend
