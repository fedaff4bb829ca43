#include "BreakWatch.h"

std::size_t BreakWatch::Read(char* into, std::size_t size) {
    const std::size_t got = source_->Read(into, size);
    for (std::size_t i = 0; watching_ && i < got; ++i) {
        const char byte = into[i];
        if (byte == '\0') {
            shape_.nul = true;
            watching_ = false;
        }
        if (byte == '\n' && afterCr_) ++shape_.crLfBreaks;
        afterCr_ = byte == '\r';
    }
    return got;
}

void BreakWatch::Rewind() {
    source_->Rewind();
    watching_ = false;
}
