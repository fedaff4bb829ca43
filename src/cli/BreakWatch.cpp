#include "BreakWatch.h"

std::size_t BreakWatch::Read(char* into, std::size_t size) {
    const std::size_t got = source_->Read(into, size);
    Watch(into, got);
    return got;
}

bool BreakWatch::Map(std::string_view& bytes) {
    if (!source_->Map(bytes)) return false;
    Watch(bytes.data(), bytes.size());
    return true;
}

void BreakWatch::Watch(const char* bytes, std::size_t size) {
    for (std::size_t i = 0; watching_ && i < size; ++i) {
        const char byte = bytes[i];
        if (byte == '\0') {
            shape_.nul = true;
            watching_ = false;
        }
        if (byte == '\n' && afterCr_) ++shape_.crLfBreaks;
        afterCr_ = byte == '\r';
    }
}

void BreakWatch::Rewind() {
    source_->Rewind();
    watching_ = false;
}
