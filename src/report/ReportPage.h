#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Survey.h"

namespace lotmend::report {

// One file of a run, as the page shows it: its survey, or the error that stopped its run.
struct SurveyFile {
    std::string name;  // UTF-8, as the face names the file
    std::optional<survey::Survey> survey;
    std::string error;  // UTF-8; when there is no survey
};

// The page that shows what a run did to its files, in the user's language: for each file a
// line of counts, a drawing of its parcels (north up, to scale, with a scale bar, each
// parcel's 地番, every removed point marked inside its own parcel, parcels with a
// diagnostic outlined apart), a table of its parcels with their points and areas before and
// after and the lines removed, and its diagnostics. One self-contained HTML page in UTF-8:
// inline CSS and SVG, no script, nothing fetched; it prints on A4. A file's bytes are shown
// as code page 932 text and escaped, so that no name adds markup.
std::string ReportPage(const std::vector<SurveyFile>& files);

// Writes `page` to `path` as every output is written: to a temporary file beside it, put in
// place once complete. Raises EInOutError.
void WriteReportPage(const std::filesystem::path& path, const std::string& page);

}  // namespace lotmend::report
