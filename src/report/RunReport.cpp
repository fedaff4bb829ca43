#include "RunReport.h"

#include <algorithm>
#include <exception>

#include "ReportPage.h"

namespace lotmend::report {

RunReport::RunReport() = default;
RunReport::~RunReport() = default;

survey::SurveyRecorder& RunReport::StartFile(std::string name, CleaningHost& face) {
    files_.push_back({std::move(name), {}, {}, false});
    recorder_ = std::make_unique<survey::SurveyRecorder>(face);
    return *recorder_;
}

void RunReport::FileDone() {
    files_.back().record = recorder_->Take();
    files_.back().read = true;
}

void RunReport::FileFailed(std::string error) { files_.back().error = std::move(error); }

bool RunReport::AnyRead() const {
    return std::any_of(files_.begin(), files_.end(), [](const File& file) { return file.read; });
}

std::string RunReport::Page() const {
    std::vector<SurveyFile> shown;
    for (const File& file : files_) {
        SurveyFile entry{file.name, {}, file.error};
        if (file.read) entry.survey = survey::ReadSurvey(file.record);
        shown.push_back(std::move(entry));
    }
    return ReportPage(shown);
}

}  // namespace lotmend::report
