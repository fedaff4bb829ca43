#include "ReportText.h"

#include <charconv>

#include "Cp932.h"
#include "Format.h"
#include "Messages.h"

using lotmend::messages::Format;
using lotmend::messages::Translate;
using lotmend::messages::TranslatePlural;

namespace {

// A number as text, without a string of its own.
class Number {
public:
    explicit Number(std::size_t number) {
        size_ = static_cast<std::size_t>(
            std::to_chars(digits_, digits_ + sizeof digits_, number).ptr - digits_);
    }
    std::string_view Text() const { return {digits_, size_}; }

private:
    char digits_[24];
    std::size_t size_;
};

std::string LinesRemoved(std::size_t count) {
    return Format(TranslatePlural("%s line removed", "%s lines removed", count),
                  {Number(count).Text()});
}

}  // namespace

RemovedLineText::RemovedLineText()
    // TRANSLATORS: the file, the line's number, the parcel ("画地:" and its name, kept in
    // Japanese), the removed line.
    : repeat_(Translate("%1$s:%2$s: %3$s: removed %4$s (repeats the line before)")),
      // TRANSLATORS: as above; then the line of the parcel's first point.
      closingPoint_(Translate("%1$s:%2$s: %3$s: removed %4$s (closing point, repeats line %5$s)")) {
}

void RemovedLineText::Append(std::string& out, std::string_view file, std::string_view parcelLine,
                             const lotmend::CleanedParcel& parcel,
                             const lotmend::RemovedPoint& point) {
    text_.clear();
    lotmend::AppendCp932AsUtf8(point.line, text_);
    const Number line(parcel.firstLine + point.index + 1);
    if (!point.closingPoint) {
        lotmend::messages::AppendFormatted(out, repeat_, {file, line.Text(), parcelLine, text_});
        return;
    }
    const Number firstPoint(parcel.firstLine + 2);  // the line after the D00 line, from 1
    lotmend::messages::AppendFormatted(out, closingPoint_,
                                       {file, line.Text(), parcelLine, text_, firstPoint.Text()});
}

std::string FileSummary(std::string_view file, std::size_t parcels, std::size_t removedLines) {
    const std::string parcelCount =
        Format(TranslatePlural("%s parcel", "%s parcels", parcels), {Number(parcels).Text()});
    // TRANSLATORS: a file's name, its parcels ("3 parcels"), its removed lines.
    return Format(Translate("%1$s: %2$s, %3$s"), {file, parcelCount, LinesRemoved(removedLines)});
}

std::string ChangeVerdict(std::string_view file, const lotmend::FileChanges& changes) {
    std::string reasons;
    const auto add = [&](const std::string& reason) {
        // TRANSLATORS: between the reasons why a file would change.
        if (!reasons.empty()) reasons += Translate(", ");
        reasons += reason;
    };
    if (changes.removedLines > 0) add(LinesRemoved(changes.removedLines));
    if (changes.breaks) add(Translate("line breaks made CR LF"));
    if (changes.cutAtNul) add(Translate("text cut at a NUL byte"));
    return reasons.empty() ? "" : Format(Translate("%1$s: would change: %2$s"), {file, reasons});
}

std::string UnchangedLine(std::string_view file) {
    return Format(Translate("%s: unchanged"), {file});
}
