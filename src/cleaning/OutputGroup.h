#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <vector>

#include "NativeOutput.h"
#include "TemporaryFiles.h"

namespace lotmend {

// Outputs whose commits end together, for a batch of many files, where a wait for the disk
// per file would cost more than the cleaning. An OutputFile made with a group hands its
// written temporary file to the group when committed; Complete then puts the data of every
// file held on the disk with one wait, and only then puts each in its old file's place, each
// right after its input's last check (a file whose input changed meanwhile fails with
// EInputChanged, for its run to be made again). Until
// a file is in place its temporary file is recorded for the signal cleanup, and the group's
// end without Complete removes it: the old file stays.
class OutputGroup {
public:
    OutputGroup() = default;
    ~OutputGroup();
    OutputGroup(const OutputGroup&) = delete;
    OutputGroup& operator=(const OutputGroup&) = delete;

    // How many outputs a group may hold open at once: a share of the files the process may
    // open, so that holding them never makes another open fail.
    static std::size_t MostFiles();

    // The outputs held, and the bytes written to them.
    std::size_t Size() const { return held_.size(); }
    std::uint64_t Bytes() const { return bytes_; }

    // Puts the data of every output held on the disk, noting the outputs that failed.
    void Sync();
    // Syncs what Sync has not, then puts each output held in its old file's place, in the
    // order they were committed, and lets the group go on empty. Returns what failed: for each
    // output in that order nullptr, or the error (EInOutError) for which it was discarded.
    std::vector<std::exception_ptr> Complete();

private:
    friend class OutputFile;

    struct Held {
        native::FileHandle file;
        std::filesystem::path temporary;
        native::OutputTarget target;
        TemporaryFileRecord record;
        std::function<void()> inputCheck;  // called right before the rename, where given
        std::exception_ptr failure;
    };

    void Hold(Held held, std::uint64_t bytes);
    static void Discard(Held& held) noexcept;

    std::vector<Held> held_;
    std::size_t synced_ = 0;  // the first outputs held, which Sync has put on the disk
    std::uint64_t bytes_ = 0;
};

}  // namespace lotmend
