#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "ByteSink.h"
#include "ByteSource.h"

namespace lotmend::test {

// Bytes in memory, read like a file (which can be read again from the start) or like a pipe
// (which cannot), at most `piece` bytes a read.
class MemorySource final : public ByteSource {
public:
    enum class Kind { kFile, kPipe };

    explicit MemorySource(std::string bytes, Kind kind = Kind::kFile, std::size_t piece = SIZE_MAX)
        : bytes_(std::move(bytes)), kind_(kind), piece_(piece) {}

    std::size_t Read(char* into, std::size_t size) override {
        const std::size_t count = std::min({size, piece_, bytes_.size() - position_});
        std::memcpy(into, bytes_.data() + position_, count);
        position_ += count;
        return count;
    }
    bool CanRewind() const override { return kind_ == Kind::kFile; }
    void Rewind() override {
        position_ = 0;
        ++rewinds_;
    }
    // How often the bytes were read again from the start.
    std::size_t Rewinds() const { return rewinds_; }

private:
    std::string bytes_;
    Kind kind_;
    std::size_t piece_;
    std::size_t position_ = 0;
    std::size_t rewinds_ = 0;
};

// Bytes written to nowhere, as a check writes them: the run cleans without writing.
class DiscardingSink final : public ByteSink {
public:
    void Write(const char*, std::size_t) override {}
    void Commit() override {}
    bool Discards() const override { return true; }
};

}  // namespace lotmend::test
