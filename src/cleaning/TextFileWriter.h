#pragma once

#include <cstring>
#include <filesystem>
#include <memory>

#include "LineList.h"
#include "OutputFile.h"

namespace lotmend {

// Writes lines, each followed by CR LF, through a buffer into an OutputFile.
class TextFileWriter {
public:
    explicit TextFileWriter(const std::filesystem::path& path);

    void WriteLine(Line line) {
        const std::size_t needed = line.size() + 2;
        if (used_ + needed > kBufferSize) return WriteLineAfterFlush(line);
        if (!line.empty()) std::memcpy(buffer_.get() + used_, line.data(), line.size());
        buffer_[used_ + line.size()] = '\r';
        buffer_[used_ + line.size() + 1] = '\n';
        used_ += needed;
    }
    // Flushes the buffer and puts the complete output in place.
    void Close();

private:
    void WriteLineAfterFlush(Line line);
    void Flush();

    static constexpr std::size_t kBufferSize = 1 << 20;

    OutputFile file_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

}  // namespace lotmend
