#include "CleaningRun.h"

#include <string>

#include "Cp932.h"
#include "DuplicatePoints.h"
#include "LineSource.h"
#include "OutputFile.h"
#include "ParcelBlock.h"
#include "TextFileWriter.h"

namespace lotmend {

namespace {

void AdvanceBar(CleaningHost& host) { host.SetProgressPosition(host.ProgressPosition() + 1); }

void WriteLines(TextFileWriter& writer, const TStringList& lines) {
    for (Line line : lines) writer.WriteLine(line);
}

}  // namespace

void CleanSimaFile(const std::filesystem::path& input, const std::filesystem::path& output,
                   CleaningHost& host) {
    host.ClearLog();
    LineSource lines(input);
    OutputFile file(output);
    CleanSimaLines(lines, file, host);
}

void CleanSimaLines(LineSource& lines, ByteSink& output, CleaningHost& host) {
    TextFileWriter writer(output);
    host.SetProgressPosition(0);
    // An empty input has no last line to point at; its bar stays at 0.
    host.SetProgressMax(lines.Count() == 0 ? 0 : static_cast<std::int64_t>(lines.Count()) - 1);

    // Reused for every parcel, so that a parcel costs no allocation.
    TStringList block;
    std::string logLine;
    for (Line line; lines.Next(line);) {
        if (!OpensParcel(line)) {
            writer.WriteLine(line);
            AdvanceBar(host);
            continue;
        }
        logLine = kParcelLogPrefix;
        AppendCp932AsUtf8(ParcelNameText(line), logLine);
        host.AddLogLine(logLine);
        lines.Hold();
        block.Clear();
        block.Add(line);
        AdvanceBar(host);
        bool closed = false;
        while (!closed && lines.Next(line)) {
            block.Add(line);
            AdvanceBar(host);
            closed = ClosesParcel(line);
        }
        if (closed) {
            DeleteDuplicatePoints(block);
        } else {
            // Without its end the parcel's closing point is unknown: keep every line.
            host.AddLogLine(kUnclosedParcelWarning);
        }
        WriteLines(writer, block);
        lines.Release();
    }

    writer.Close();
    host.ShowMessage(kCleaningFinishedMessage);
    host.SetProgressPosition(0);
}

}  // namespace lotmend
