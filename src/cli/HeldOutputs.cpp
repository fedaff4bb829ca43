#include "HeldOutputs.h"

#include <algorithm>
#include <cstdint>

#include "Errors.h"
#include "OutputFile.h"
#include "Tuning.h"

namespace {

using lotmend::tuning::kMostBytesHeld;
using lotmend::tuning::kMostFilesHeld;
using lotmend::tuning::kMostTextHeld;

// An output whose commit is announced first.
class AnnouncedCommit final : public lotmend::ByteSink {
public:
    AnnouncedCommit(std::unique_ptr<lotmend::ByteSink> output, std::function<void()> committing)
        : output_(std::move(output)), committing_(std::move(committing)) {}

    void Write(const char* data, std::size_t size) override { output_->Write(data, size); }
    void Commit() override {
        committing_();
        output_->Commit();
    }
    void CheckInputBeforeReplacing(std::function<void()> check) override {
        output_->CheckInputBeforeReplacing(std::move(check));
    }
    bool PutInPlaceLater() const override { return output_->PutInPlaceLater(); }

private:
    std::unique_ptr<lotmend::ByteSink> output_;
    std::function<void()> committing_;
};

}  // namespace

HeldOutputs::HeldOutputs(Console& console, ConsoleHost& host,
                         std::function<std::string(const Job&, const std::exception&)> errorLine,
                         std::function<bool(const Job&)> runAlone)
    : console_(console),
      host_(host),
      errorLine_(std::move(errorLine)),
      runAlone_(std::move(runAlone)),
      mostFiles_(std::min(kMostFilesHeld, lotmend::OutputGroup::MostFiles())) {}

std::unique_ptr<lotmend::ByteSink> HeldOutputs::OutputFile(const Job& job) {
    return std::make_unique<AnnouncedCommit>(
        std::make_unique<lotmend::OutputFile>(job.outputPath, &group_), [this] {
            // The lines before the commit are the file's whatever becomes of its output.
            host_.Flush();
            console_.Hold();
            closingFrom_ = console_.Held();
        });
}

bool HeldOutputs::AfterJob(const Job& job) {
    // A group larger than files_ means that this job's output joined it; adding an entry only then
    // keeps files_[i] matched to failures[i] in Complete. The entry points to the job, which must
    // therefore live until Complete.
    if (group_.Size() > files_.size())
        files_.push_back({&job, closingFrom_, console_.Held(), host_.ClosingLine()});
    const bool enough = group_.Size() >= mostFiles_ || group_.Bytes() >= kMostBytesHeld ||
                        console_.HeldBytes() >= kMostTextHeld;
    // Nothing held that could fail: the text is written as it comes.
    if (enough || files_.empty()) return Complete();
    return false;
}

bool HeldOutputs::Complete() {
    const std::vector<std::exception_ptr> failures = group_.Complete();
    bool failed = false;
    std::vector<const Job*> again;  // from the last
    // From the last, so that the marks of the files before stay true.
    for (std::size_t i = failures.size(); i-- > 0;) {
        const File& file = files_[i];
        if (!failures[i]) {
            if (!file.closingLine.empty())
                console_.ReplaceHeld(file.closingFrom, file.closingFrom, host_.Stream(),
                                     file.closingLine + "\n");
            continue;
        }
        try {
            std::rethrow_exception(failures[i]);
        } catch (const lotmend::EInputChanged&) {
            // What the text held tells is of the file as it was: its run tells again.
            console_.ReplaceHeld(file.closingFrom, file.closingTo, stderr, "");
            again.push_back(file.job);
        } catch (const std::exception& error) {
            failed = true;
            console_.ReplaceHeld(file.closingFrom, file.closingTo, stderr,
                                 errorLine_(*file.job, error));
        }
    }
    console_.WriteHeld();
    files_.clear();
    for (auto job = again.rbegin(); job != again.rend(); ++job) failed |= runAlone_(**job);
    return failed;
}
