#include "RunReport.h"

#include <algorithm>

#include "ErrorText.h"
#include "ReportPage.h"

namespace lotmend::report {

RunReport::RunReport() = default;
RunReport::~RunReport() = default;

CleaningHost& RunReport::FileBegins(std::size_t index, const run::PlannedFile& file,
                                    CleaningHost& face) {
    File begun{index, file.standardInput ? std::string("-") : file.input.u8string(), {}, {}, false};
    // A file run again (no room on the disk, or its input changed while its output waited)
    // keeps its place in the page, with only what its last try read.
    const auto earlier = std::find_if(files_.begin(), files_.end(),
                                      [&](const File& known) { return known.index == index; });
    if (earlier != files_.end())
        *earlier = std::move(begun);
    else
        files_.push_back(std::move(begun));
    recorder_ = std::make_unique<survey::SurveyRecorder>(face);
    return *recorder_;
}

std::unique_ptr<ByteSource> RunReport::InputOpened(std::unique_ptr<ByteSource> input) {
    return recorder_->Watch(std::move(input));
}

void RunReport::FileRan(std::size_t index, bool readThrough) {
    File& file = FileOf(index);
    // A run stopped halfway recorded part of the file: not a survey to draw.
    survey::CleaningRecord record = recorder_->Take();
    if (!readThrough) return;
    file.record = std::move(record);
    file.read = true;
}

void RunReport::FileEnds(std::size_t index, const run::FileOutcome& outcome) {
    if (outcome.state == run::FileOutcome::State::kFailed)
        FileOf(index).error = presentation::ErrorText(outcome.error);
}

RunReport::File& RunReport::FileOf(std::size_t index) {
    // The outcome of a file whose output waited with others comes after later files began.
    return *std::find_if(files_.rbegin(), files_.rend(),
                         [&](const File& file) { return file.index == index; });
}

bool RunReport::AnyRead() const {
    return std::any_of(files_.begin(), files_.end(), [](const File& file) { return file.read; });
}

std::string RunReport::Page() const {
    std::vector<SurveyFile> shown;
    for (const File& file : files_) {
        SurveyFile entry{file.name, {}, file.error};
        // A file that failed is shown with its error, also where its output failed after the
        // run read it.
        if (file.read && file.error.empty()) entry.survey = survey::ReadSurvey(file.record);
        shown.push_back(std::move(entry));
    }
    return ReportPage(shown);
}

}  // namespace lotmend::report
