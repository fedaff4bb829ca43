#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "ByteSource.h"

namespace lotmend::test {

// Bytes in memory, read like a file, or like a pipe when not `rewindable`; or offered whole
// like a mapped file.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string bytes, bool rewindable = true)
        : bytes_(std::move(bytes)), rewindable_(rewindable) {}
    static std::unique_ptr<MemorySource> Mapped(std::string bytes) {
        auto source = std::make_unique<MemorySource>(std::move(bytes));
        source->mapped_ = true;
        return source;
    }

    bool IsRewindable() const override { return rewindable_; }
    std::size_t Read(char* into, std::size_t size) override {
        const std::size_t count = std::min(size, bytes_.size() - position_);
        std::memcpy(into, bytes_.data() + position_, count);
        position_ += count;
        return count;
    }
    void Rewind() override { position_ = 0; }
    bool Map(std::string_view& bytes) override {
        if (mapped_) bytes = bytes_;
        return mapped_;
    }

private:
    std::string bytes_;
    std::size_t position_ = 0;
    bool rewindable_;
    bool mapped_ = false;
};

}  // namespace lotmend::test
