#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "ByteSink.h"
#include "NativeOutput.h"
#include "OutputGroup.h"
#include "TemporaryFiles.h"

namespace lotmend {

// The output of a run, replaced as a whole. A regular file (or a new one) is written to a
// temporary file beside it that only its owner may read; Commit gives it the permissions
// the output keeps (the old file's, or a new file's), puts its data on the disk and renames
// it over the old file, so that the path holds either the old file or the complete new
// one; right before the rename the input is checked once more (CheckInputBeforeReplacing),
// so that a copy of an older version never takes the place of another program's edit. A file not
// committed is removed, also when a signal ends the process (see TemporaryFiles.h). Anything else
// that already stands at the path (a device, a pipe) is written directly. A symbolic link keeps
// being a link: its target is what gets replaced. Every failure raises EInOutError. Made with a
// group, Commit hands the written temporary file to the group, which puts it on the disk and in
// place together with others (see OutputGroup.h).
class OutputFile final : public ByteSink {
public:
    explicit OutputFile(const std::filesystem::path& path, OutputGroup* group = nullptr);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(const char* data, std::size_t size) override;
    void Commit() override;
    bool PutInPlaceLater() const override { return handedToGroup_; }
    // Once committed: a line for the user when the file could not keep all of its owner,
    // access list or attributes (see AccessNotKept); empty when it kept them.
    const std::string& Notice() const { return notice_; }
    void CheckInputBeforeReplacing(std::function<void()> check) override {
        inputCheck_ = std::move(check);
    }

private:
    void CreateTemporary();
    void Discard() noexcept;

    OutputGroup* group_;
    native::OutputTarget target_;
    native::FileHandle file_ = native::kNoFile;
    std::uint64_t written_ = 0;
    std::filesystem::path temporary_;  // empty when writing the target directly
    std::optional<TemporaryFileRecord> record_;
    bool handedToGroup_ = false;
    std::string notice_;
    std::function<void()> inputCheck_;
};

// A fresh name for the temporary file beside `target`, hidden where a leading dot hides.
std::filesystem::path TemporaryPathBeside(const std::filesystem::path& target);

}  // namespace lotmend
