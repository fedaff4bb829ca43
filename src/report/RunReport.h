#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "CleaningHost.h"
#include "FilesRun.h"
#include "SurveyRecorder.h"

namespace lotmend::report {

// The files of one run, for its page: what the run read and told of each, or the error that
// became of it. Given to the run as its watch, so that it follows each file where the file is
// run. Keeps the files' bytes until the page is made, so that a face that may never show it
// (the window) only pays for a copy of what it read.
class RunReport final : public run::RunWatch {
public:
    RunReport();
    ~RunReport() override;

    CleaningHost& FileBegins(std::size_t index, const run::PlannedFile& file,
                             CleaningHost& face) override;
    std::unique_ptr<ByteSource> InputOpened(std::unique_ptr<ByteSource> input) override;
    void FileRan(std::size_t index, bool readThrough) override;
    void FileEnds(std::size_t index, const run::FileOutcome& outcome) override;

    void Clear() { files_.clear(); }
    // Whether any file's run read it through.
    bool AnyRead() const;
    // The page of every file so far (see ReportPage.h), in the order of the run.
    std::string Page() const;

private:
    struct File {
        std::size_t index;
        std::string name;  // UTF-8, as the run names it; "-" for standard input
        survey::CleaningRecord record;
        std::string error;  // UTF-8
        bool read = false;
    };
    File& FileOf(std::size_t index);

    std::vector<File> files_;
    std::unique_ptr<survey::SurveyRecorder> recorder_;
};

}  // namespace lotmend::report
