#include "OutputFile.h"

#include <random>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace lotmend {

std::filesystem::path TemporaryPathBeside(const std::filesystem::path& target) {
    thread_local std::random_device entropy;
    const std::filesystem::path folder =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    // Joined as paths, not as narrow strings, so that any file name survives on Windows.
    const std::filesystem::path number = ".lotmend-" + std::to_string(entropy());
    std::filesystem::path name = ".";
    name += target.filename();
    name += number;
    // A name near the file system's limit would take the temporary file's over it: the
    // short form then, which still tells what left it.
    if (name.native().size() > native::LongestName(folder)) return folder / number;
    return folder / name;
}

OutputFile::OutputFile(const fs::path& path, OutputGroup* group) : group_(group) {
    if (path.empty()) throw EInOutError(EInOutError::kInvalidFileName);
    target_ = native::InspectOutput(path);
    if (target_.kind == native::OutputTarget::Kind::kDevice) {
        file_ = native::OpenInPlace(target_.path);
        return;
    }
    CreateTemporary();
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::CreateTemporary() {
    // A name is taken only by another run's temporary file, or by chance.
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        fs::path candidate = TemporaryPathBeside(target_.path);
        const TemporaryFileCreation creation;
        file_ = native::CreatePrivateFile(candidate);
        if (file_ == native::kNoFile) continue;
        temporary_ = std::move(candidate);
        record_.emplace(temporary_);
        return;
    }
    native::FailNamesTaken();
}

void OutputFile::Write(const char* data, std::size_t size) {
    native::WriteAll(file_, data, size);
    written_ += size;
}

void OutputFile::Commit() {
    try {
        if (temporary_.empty()) return native::Close(std::exchange(file_, native::kNoFile));
        const AccessNotKept lost = native::CarryOver(file_, temporary_, target_);
        if (lost.Any()) notice_ = AccessNotKeptText(target_.given, lost);
        if (group_) {
            // The file, the name and the record are the group's once it holds them.
            group_->Hold({file_, temporary_, target_, std::move(*record_), inputCheck_, nullptr},
                         written_);
            file_ = native::kNoFile;
            handedToGroup_ = true;
        } else {
            native::Sync(file_);
            native::Close(std::exchange(file_, native::kNoFile));
            if (inputCheck_) inputCheck_();
            native::Replace(temporary_, target_);
        }
    } catch (const EReplaceIncomplete&) {
        // The new file is one of those the error names: no one removes it, not even a signal.
        record_.reset();
        temporary_.clear();
        Discard();
        throw;
    } catch (...) {
        Discard();
        throw;
    }
    record_.reset();
    temporary_.clear();
}

void OutputFile::Discard() noexcept {
    if (file_ != native::kNoFile) native::CloseQuietly(std::exchange(file_, native::kNoFile));
    if (temporary_.empty()) return;
    native::RemoveFile(native::SystemPathText(temporary_).c_str());
    record_.reset();
    temporary_.clear();
}

}  // namespace lotmend
