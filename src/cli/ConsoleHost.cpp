#include "ConsoleHost.h"

#include <string_view>

namespace {

// Pieces of this size keep the library calls few and the memory small.
constexpr std::size_t kPieceSize = 64 * 1024;

}  // namespace

ConsoleHost::ConsoleHost(std::FILE* out)
    : out_(out), pending_(kPieceSize, {}, [this](std::string_view lines) {
          // A failed write shows in the stream's error flag, which the caller checks.
          std::fwrite(lines.data(), 1, lines.size(), out_);
          std::fputc('\n', out_);
      }) {}
