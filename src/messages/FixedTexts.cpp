/*
 * Builds a parcel's log texts in the caller's string: fixed text replaces the old contents, then
 * the name is decoded straight onto its end.
 */
#include "FixedTexts.h"

#include "Cp932.h"

namespace lotmend::messages {

void MakeParcelLogLine(Line nameText, std::string& line) {
    line = kParcelLogPrefix;
    AppendCp932AsUtf8(nameText, line);
}

void MakeUnclosedParcelWarning(Line nameText, std::string& line) {
    line = kUnclosedParcelWarningStart;
    line += kParcelLogPrefix;
    AppendCp932AsUtf8(nameText, line);
    line += kUnclosedParcelWarningEnd;
}

}  // namespace lotmend::messages
