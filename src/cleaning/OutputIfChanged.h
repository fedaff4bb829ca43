#pragma once

#include <functional>
#include <memory>

#include "ByteSink.h"

namespace lotmend {

// An output put in place only when cleaning changed the file. At commit time, when all the
// cleaned bytes have been written, `unchanged` says whether they are the file's own bytes;
// if so the output is dropped instead of committed (the engine's output file then removes
// its temporary file), and the file keeps its bytes, times and inode: backup and sync tools
// see nothing new, and nothing waits for the disk.
class OutputIfChanged final : public ByteSink {
public:
    OutputIfChanged(std::unique_ptr<ByteSink> output, std::function<bool()> unchanged)
        : output_(std::move(output)), unchanged_(std::move(unchanged)) {}

    void Write(const char* data, std::size_t size) override { output_->Write(data, size); }
    void Commit() override;
    void CheckInputBeforeReplacing(std::function<void()> check) override {
        output_->CheckInputBeforeReplacing(std::move(check));
    }
    bool PutInPlaceLater() const override { return output_ && output_->PutInPlaceLater(); }

private:
    std::unique_ptr<ByteSink> output_;
    std::function<bool()> unchanged_;
};

}  // namespace lotmend
