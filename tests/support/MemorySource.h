#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "ByteSource.h"

namespace lotmend::test {

// Bytes in memory, read like a file or a pipe, or offered whole like a mapped file.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
    static std::unique_ptr<MemorySource> Mapped(std::string bytes) {
        auto source = std::make_unique<MemorySource>(std::move(bytes));
        source->mapped_ = true;
        return source;
    }

    std::size_t Read(char* into, std::size_t size) override {
        const std::size_t count = std::min(size, bytes_.size() - position_);
        std::memcpy(into, bytes_.data() + position_, count);
        position_ += count;
        return count;
    }
    bool Map(std::string_view& bytes) override {
        if (mapped_) bytes = bytes_;
        return mapped_;
    }
    void Scanned() override { ++scanned_; }
    // How many pieces of the offered bytes were looked at.
    std::size_t ScannedPieces() const { return scanned_; }

private:
    std::string bytes_;
    std::size_t position_ = 0;
    bool mapped_ = false;
    std::size_t scanned_ = 0;
};

}  // namespace lotmend::test
