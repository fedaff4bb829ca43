/*
 * Decides whether the --html report may be written to a given path. The target is first compared
 * with the inputs and file outputs of the plan, then whatever already stands there must be an HTML
 * page. Nothing is written here.
 */
#include "HtmlPage.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "FileIdentity.h"
#include "Format.h"
#include "Messages.h"
#include "TerminalText.h"

using lotmend::messages::Format;
using lotmend::messages::Translate;
using lotmend::presentation::QuotedFileName;

namespace fs = std::filesystem;

namespace {

bool SameFile(const fs::path& a, const fs::path& b) {
    const auto identity = lotmend::run::IdentityOf(a);
    // Two missing files both give an empty identity and would compare equal, hence the test of the
    // first.
    if (identity && identity == lotmend::run::IdentityOf(b)) return true;
    // An output not written yet has no identity: its path tells.
    std::error_code error;
    const fs::path fullA = fs::weakly_canonical(a, error);
    if (error) return false;
    const fs::path fullB = fs::weakly_canonical(b, error);
    return !error && fullA == fullB;
}

// Whether the file starts as a page does ("<!DOCTYPE html", in any case, after a byte-order
// mark and blanks).
bool IsHtmlPage(const fs::path& path) {
    // A file that cannot be read leaves the string empty and so counts as no page. The 64 bytes
    // leave room for a byte-order mark and 47 blanks before the 14 characters sought.
    std::ifstream in(path, std::ios::binary);
    std::string start(64, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    if (start.rfind("\xEF\xBB\xBF", 0) == 0) start.erase(0, 3);
    start.erase(0, std::min(start.find_first_not_of(" \t\r\n"), start.size()));
    std::transform(start.begin(), start.end(), start.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return start.rfind("<!doctype html", 0) == 0;
}

}  // namespace

std::string PageTargetError(const std::string& page, const lotmend::run::Plan& plan) {
    const fs::path target = fs::u8path(page);
    for (const lotmend::run::PlannedFile& file : plan.files) {
        // Standard input has no path to compare.
        const bool input = !file.standardInput && SameFile(target, file.input);
        const bool output = file.output == lotmend::run::PlannedFile::Output::kFile &&
                            SameFile(target, file.outputPath);
        if (input || output)
            return Format(Translate("--html=%s would replace a file of the run"),
                          {QuotedFileName(page)});
    }
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (!fs::exists(status)) return "";
    // The type is tested first, so a folder or a device is never opened for reading.
    if (!fs::is_regular_file(status) || !IsHtmlPage(target))
        return Format(Translate("--html=%s: the file is there and is not an HTML page; it is "
                                "not replaced"),
                      {QuotedFileName(page)});
    return "";
}
