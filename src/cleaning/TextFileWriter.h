#pragma once

#include <filesystem>
#include <string>

#include "LineList.h"
#include "OutputFile.h"

namespace lotmend {

// Writes lines, each followed by CR LF, through a buffer into an OutputFile.
class TextFileWriter {
  public:
    explicit TextFileWriter(const std::filesystem::path& path);

    void WriteLine(Line line);
    // Flushes the buffer and puts the complete output in place.
    void Close();

  private:
    void Flush();

    static constexpr std::size_t kBufferSize = 1 << 20;

    OutputFile file_;
    // Grows with what it holds, so a small file costs no full-size buffer.
    std::string buffer_;
};

}  // namespace lotmend
