#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CleaningHost.h"
#include "SurveyRecorder.h"

namespace lotmend::report {

// The files of one run, one after the other, for its page: what each run read and told, or
// its error. Keeps the files' bytes until the page is made, so that a face that may never
// show it (the window) only pays for a copy of what it read.
class RunReport {
public:
    RunReport();
    ~RunReport();

    // The run of file `name` (UTF-8, as the face names it) comes next: its host is the
    // recorder returned, which tells `face` everything, and its input goes through the
    // recorder's Watch. Valid until the next StartFile.
    survey::SurveyRecorder& StartFile(std::string name, CleaningHost& face);
    // The file's run ended, well or with `error` (UTF-8).
    void FileDone();
    void FileFailed(std::string error);

    void Clear() { files_.clear(); }
    // Whether any file's run read it through.
    bool AnyRead() const;
    // The page of every file so far (see ReportPage.h).
    std::string Page() const;

private:
    struct File {
        std::string name;
        survey::CleaningRecord record;
        std::string error;
        bool read = false;
    };
    std::vector<File> files_;
    std::unique_ptr<survey::SurveyRecorder> recorder_;
};

}  // namespace lotmend::report
