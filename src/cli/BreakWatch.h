#pragma once

#include <cstddef>
#include <memory>

#include "ByteSource.h"

// What cleaning changes in a file besides the lines it removes, seen in its bytes.
struct TextShape {
    std::size_t crLfBreaks = 0;  // line breaks that are CR LF, up to the first NUL
    bool nul = false;            // a NUL byte ends the text; what follows is dropped
};

// What cleaning changes in a file's bytes.
struct FileChanges {
    std::size_t removedLines = 0;
    bool breaks = false;  // a line break becomes CR LF, or the last line gets one
    bool cutAtNul = false;

    bool Any() const { return removedLines > 0 || breaks || cutAtNul; }
};

// Every line of a cleaned file ends in CR LF, and every other byte up to a NUL is kept; so a
// file keeps its bytes exactly when no line is removed, it has no NUL, and it has as many
// CR LF breaks as lines.
inline FileChanges ChangesOf(const TextShape& shape, std::size_t lines, std::size_t removedLines) {
    return {removedLines, shape.crLfBreaks != lines, shape.nul};
}

// Passes a source's bytes on and notes their shape as they are read or offered.
class BreakWatch final : public lotmend::ByteSource {
public:
    // `shape` outlives the watch, which goes when the reader is done with its source.
    BreakWatch(std::unique_ptr<lotmend::ByteSource> source, TextShape& shape)
        : source_(std::move(source)), shape_(shape) {}

    std::size_t Read(char* into, std::size_t size) override;
    std::filesystem::path Path() const override { return source_->Path(); }
    // A mapped file is watched whole, as it is offered.
    bool Map(std::string_view& bytes) override;
    bool Changed() const override { return source_->Changed(); }
    void Scanned() override { source_->Scanned(); }

private:
    void Watch(const char* bytes, std::size_t size);

    std::unique_ptr<lotmend::ByteSource> source_;
    TextShape& shape_;
    bool watching_ = true;
    bool afterCr_ = false;  // the last byte seen was CR
};
