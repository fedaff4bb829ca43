#pragma once

#include <cstddef>
#include <filesystem>

#include "ByteSink.h"

namespace lotmend {

// The output of a run, replaced as a whole. A regular file (or a new one) is written to a
// temporary file beside it, which replaces it only on Commit; until then the previous file
// is untouched, and a file not committed is removed. Anything else that already stands at
// the path (a device, a pipe) is written directly. A symbolic link keeps being a link: its
// target is what gets replaced. Every failure raises EInOutError.
class OutputFile final : public ByteSink {
public:
    explicit OutputFile(const std::filesystem::path& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(const char* data, std::size_t size) override;
    void Commit() override;

private:
    void Discard() noexcept;

    std::filesystem::path target_;     // where the output ends up
    std::filesystem::path temporary_;  // empty when writing the target directly
#ifdef _WIN32
    void* handle_ = nullptr;  // HANDLE
#else
    int fd_ = -1;
#endif
};

// A fresh name for the temporary file beside `target`, hidden where a leading dot hides.
std::filesystem::path TemporaryPathBeside(const std::filesystem::path& target);

}  // namespace lotmend
