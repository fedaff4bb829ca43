#include "LineSource.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>

#include "Errors.h"
#include "InputFile.h"
#include "TemporaryFiles.h"

namespace lotmend {
namespace {

bool IsBreak(char byte) { return byte == '\r' || byte == '\n'; }

}  // namespace

void LineCounter::Add(std::string_view bytes) {
    if (fault_ != Fault::kNone || bytes.empty()) return;
    const std::uint64_t seenBefore = seen_;
    seen_ += bytes.size();
    if (seenBefore < 2) CheckStart(bytes, seenBefore);
    if (fault_ != Fault::kNone) return;
    const bool afterNul = nulLine_ != 0;
    const std::size_t nul = afterNul ? 0 : bytes.find('\0');
    if (nul == std::string_view::npos) return CountText(bytes);
    if (!afterNul) {
        CountText(bytes.substr(0, nul));
        textSize_ = seenBefore + nul;
        nulLine_ = breaks_ + (pendingCr_ ? 1 : 0) + 1;
    }
    if (bytes.find_first_not_of('\0', nul) != std::string_view::npos) fault_ = Fault::kDataAfterNul;
}

void LineCounter::CheckStart(std::string_view bytes, std::uint64_t seenBefore) {
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (seenBefore == 0) firstByte_ = byteAt(0);
    const std::size_t secondAt = seenBefore == 0 ? 1 : 0;
    if (secondAt >= bytes.size()) return;
    const unsigned char second = byteAt(secondAt);
    if ((firstByte_ == 0xFF && second == 0xFE) || (firstByte_ == 0xFE && second == 0xFF))
        fault_ = Fault::kUtf16;
}

void LineCounter::CountText(std::string_view text) {
    if (text.empty()) return;
    // A CR that ended the last piece: CR LF if this one starts with LF, else a break alone.
    if (pendingCr_ && text[0] == '\n') ++crLfBreaks_;
    if (pendingCr_ && text[0] != '\n') ++breaks_;
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t last = text.size() - 1;
    const LineEnds ends = CountLineEnds(data, last);
    breaks_ += ends.ends;
    crLfBreaks_ += ends.crLf;
    breaks_ += data[last] == '\n';
    pendingCr_ = data[last] == '\r';
    lastIsBreak_ = IsBreak(text[last]);
    empty_ = false;
}

void LineCounter::Append(const LineCounter& next) {
    if (fault_ != Fault::kNone || next.seen_ == next.startsAt_) return;
    seen_ = next.seen_;
    if (nulLine_ != 0) {
        // After a NUL byte only padding may follow.
        const bool onlyNul =
            next.fault_ == Fault::kNone && next.nulLine_ != 0 && next.textSize_ == next.startsAt_;
        if (!onlyNul) fault_ = Fault::kDataAfterNul;
        return;
    }
    fault_ = next.fault_;
    if (next.nulLine_ != 0) {
        nulLine_ = breaks_ + next.nulLine_;
        textSize_ = next.textSize_;
    }
    breaks_ += next.breaks_;
    crLfBreaks_ += next.crLfBreaks_;
    if (!next.empty_) {
        empty_ = false;
        lastIsBreak_ = next.lastIsBreak_;
        pendingCr_ = next.pendingCr_;
    }
}

std::size_t LineCounter::Finish() const {
    return breaks_ + (pendingCr_ ? 1 : 0) + (!empty_ && !lastIsBreak_ ? 1 : 0);
}

LineSource::LineSource(const std::filesystem::path& path, std::size_t chunkSize)
    : LineSource(std::make_unique<InputFile>(path), chunkSize) {}

LineSource::LineSource(std::unique_ptr<ByteSource> source, std::size_t chunkSize)
    : source_(std::move(source)), chunkSize_(std::max<std::size_t>(chunkSize, 1)) {
    std::string_view mapped;
    if (source_->Map(mapped)) {
        begin_ = mapped.data();
        end_ = begin_ + mapped.size();
    } else {
        ReadWhole();
    }
    CountLines();
    pos_ = begin_;
    reportAt_ = begin_ + std::min(chunkSize_, static_cast<std::size_t>(end_ - begin_));
}

namespace {

void CountPieces(LineCounter& counter, const char* from, const char* to, std::size_t pieceSize,
                 ByteSource* told) {
    while (from != to) {
        const std::size_t size = std::min(pieceSize, static_cast<std::size_t>(to - from));
        counter.Add(std::string_view(from, size));
        from += size;
        if (told) told->Scanned();
    }
}

}  // namespace

const char* LineSource::SplitPoint() const {
    constexpr std::size_t kFarthestMove = std::size_t{64} << 10;
    const std::size_t size = static_cast<std::size_t>(end_ - begin_);
    if (size < kLargeText) return end_;
    const char* split = begin_ + size / 2;
    const char* farthest = split + kFarthestMove;
    while (split != farthest && split[-1] == '\r') ++split;
    return split == farthest ? end_ : split;
}

// In pieces, as the source tells its host of every piece looked at: the pieces of a second
// half counted on the other thread once it is done, so that the host hears of as many.
void LineSource::CountLines() {
    LineCounter counter;
    const char* split = SplitPoint();
    LineCounter secondHalf(static_cast<std::uint64_t>(split - begin_));
    std::thread helper;
    struct Joined {  // also when the host's Scanned raises
        std::thread& thread;
        ~Joined() {
            if (thread.joinable()) thread.join();
        }
    } joined{helper};
    if (split != end_) {
        try {
            helper = StartThreadApartFromEndings(
                [&] { CountPieces(secondHalf, split, end_, chunkSize_, nullptr); });
        } catch (const std::system_error&) {
            split = end_;  // counted here instead
        }
    }
    CountPieces(counter, begin_, split, chunkSize_, source_.get());
    if (helper.joinable()) {
        helper.join();
        counter.Append(secondHalf);
        const auto piecesIn = [&](const char* from, const char* to) {
            return (static_cast<std::size_t>(to - from) + chunkSize_ - 1) / chunkSize_;
        };
        const std::size_t untold = piecesIn(begin_, end_) - piecesIn(begin_, split);
        for (std::size_t piece = 0; piece < untold; ++piece) source_->Scanned();
    }
    switch (counter.Found()) {
        case LineCounter::Fault::kNone:
            break;
        case LineCounter::Fault::kUtf16:
            throw ENotSimaText::Utf16(source_->Path());
        case LineCounter::Fault::kDataAfterNul:
            throw ENotSimaText::DataAfterNul(source_->Path(), counter.NulLine());
    }
    count_ = counter.Finish();
    shape_ = counter.Shape();
    end_ = begin_ + counter.TextSize();
}

namespace {

// The buffer of the last source read on this thread, for the next one: a batch of small
// files allocates it once.
thread_local MallocBytes spareBuffer;
thread_local std::size_t spareCapacity = 0;

}  // namespace

// Everything the source gives, NUL bytes and what follows them included: the padding must be
// seen to be only padding.
void LineSource::ReadWhole() {
    if (spareBuffer) {
        read_.data = std::move(spareBuffer);
        read_.capacity = spareCapacity;
    } else {
        read_.data.reset(static_cast<char*>(std::malloc(chunkSize_)));
        read_.capacity = chunkSize_;
        if (!read_.data) throw std::bad_alloc();
    }
    std::size_t size = 0;
    for (;;) {
        if (size == read_.capacity) {
            char* larger = static_cast<char*>(std::realloc(read_.data.get(), read_.capacity * 2));
            if (larger == nullptr) throw std::bad_alloc();
            read_.data.release();
            read_.data.reset(larger);
            read_.capacity *= 2;
        }
        const std::size_t got = source_->Read(read_.data.get() + size, read_.capacity - size);
        if (got == 0) break;
        size += got;
    }
    begin_ = read_.data.get();
    end_ = begin_ + size;
}

void LineSource::GiveBackBuffer() {
    // A buffer grown for a large pipe is not kept.
    if (!read_.data || read_.capacity > kChunkSize) return;
    spareBuffer = std::move(read_.data);
    spareCapacity = read_.capacity;
}

const char* LineSource::FindLineEndReporting() {
    const char* from = pos_;
    for (;;) {
        if (from >= reportAt_ && reportAt_ != end_) {
            if (listener_)
                listener_->Scanned();
            else
                source_->Scanned();
            reportAt_ = from + std::min(chunkSize_, static_cast<std::size_t>(end_ - from));
        }
        const char* lineEnd = FindLineBreak(from, reportAt_);
        if (lineEnd != reportAt_ || reportAt_ == end_) return lineEnd;
        from = lineEnd;
    }
}

void LineSource::Finish() {
    if (source_->Changed()) throw EInputChanged(source_->Path());
    pos_ = end_ = begin_ = reportAt_ = nullptr;
    GiveBackBuffer();
    source_.reset();
}

}  // namespace lotmend
