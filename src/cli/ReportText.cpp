#include "ReportText.h"

#include <charconv>

#include "Cp932.h"

namespace {

void AppendNumber(std::string& out, std::size_t number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

std::string Counted(std::size_t count, const char* thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

}  // namespace

void AppendRemovedLine(std::string& out, std::string_view file,
                       const lotmend::CleanedParcel& parcel, const lotmend::RemovedPoint& point) {
    // A report of a large file has millions of these lines: appended piece by piece.
    out += file;
    out += ':';
    AppendNumber(out, parcel.firstLine + point.index + 1);
    out += ": ";
    out += parcel.logLine;
    out += ": removed ";
    lotmend::AppendCp932AsUtf8(point.line, out);
    if (point.closingPoint) {
        out += " (closing point, repeats line ";
        AppendNumber(out, parcel.firstLine + 2);  // the first point, after the D00 line
        out += ')';
    } else {
        out += " (repeats the line before)";
    }
}

std::string FileSummary(std::string_view file, std::size_t parcels, std::size_t removedLines) {
    return std::string(file) + ": " + Counted(parcels, "parcel") + ", " +
           Counted(removedLines, "line") + " removed";
}

std::string ChangeVerdict(std::string_view file, const FileChanges& changes) {
    std::string reasons;
    const auto add = [&](const std::string& reason) {
        reasons += (reasons.empty() ? "" : ", ") + reason;
    };
    if (changes.removedLines > 0) add(Counted(changes.removedLines, "line") + " removed");
    if (changes.breaks) add("line breaks made CR LF");
    if (changes.cutAtNul) add("text cut at a NUL byte");
    return reasons.empty() ? "" : std::string(file) + ": would change: " + reasons;
}

std::string UnchangedLine(std::string_view file) { return std::string(file) + ": unchanged"; }
