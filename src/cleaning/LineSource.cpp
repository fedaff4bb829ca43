#include "LineSource.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Errors.h"
#include "InputFile.h"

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
    if (pendingCr_ && text[0] != '\n') ++breaks_;
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t last = text.size() - 1;
    breaks_ += CountLineEnds(data, last);
    breaks_ += data[last] == '\n';
    pendingCr_ = data[last] == '\r';
    lastIsBreak_ = IsBreak(text[last]);
    empty_ = false;
}

std::size_t LineCounter::Finish() const {
    return breaks_ + (pendingCr_ ? 1 : 0) + (!empty_ && !lastIsBreak_ ? 1 : 0);
}

LineSource::LineSource(const std::filesystem::path& path, std::size_t chunkSize)
    : LineSource(std::make_unique<InputFile>(path), chunkSize) {}

LineSource::LineSource(std::unique_ptr<ByteSource> source, std::size_t chunkSize)
    : source_(std::move(source)), chunkSize_(std::max<std::size_t>(chunkSize, 1)) {
    current_ = TakeChunk(chunkSize_);
    if (source_->IsRewindable()) {
        count_ = CountLines();
        source_->Rewind();
        pos_ = end_ = current_.data.get();
    } else {
        const std::filesystem::path path = source_->Path();
        ReadWhole();
        LineCounter counter;
        counter.Add(std::string_view(pos_, static_cast<std::size_t>(end_ - pos_)));
        RefuseIfNotText(counter, path);
        count_ = counter.Finish();
        end_ = pos_ + counter.TextSize();
    }
}

std::size_t LineSource::CountLines() {
    LineCounter counter;
    for (;;) {
        const std::size_t got = source_->Read(current_.data.get(), current_.capacity);
        if (got == 0) break;
        counter.Add(std::string_view(current_.data.get(), got));
        RefuseIfNotText(counter, source_->Path());
    }
    return counter.Finish();
}

void LineSource::RefuseIfNotText(const LineCounter& counter, const std::filesystem::path& path) {
    switch (counter.Found()) {
        case LineCounter::Fault::kNone:
            return;
        case LineCounter::Fault::kUtf16:
            throw ENotSimaText::Utf16(path);
        case LineCounter::Fault::kDataAfterNul:
            throw ENotSimaText::DataAfterNul(path, counter.NulLine());
    }
}

// Everything the source gives, NUL bytes and what follows them included: a pipe cannot be
// read again, and the padding must be seen to be only padding.
void LineSource::ReadWhole() {
    pos_ = end_ = current_.data.get();
    for (;;) {
        const std::size_t size = static_cast<std::size_t>(end_ - pos_);
        if (size == current_.capacity) {
            Chunk larger = TakeChunk(current_.capacity * 2);
            std::memcpy(larger.data.get(), pos_, size);
            current_ = std::move(larger);
            pos_ = current_.data.get();
            end_ = pos_ + size;
        }
        const std::size_t got = source_->Read(current_.data.get() + size, current_.capacity - size);
        if (got == 0) break;
        end_ += got;
    }
    ended_ = true;
    source_.reset();
}

void LineSource::Refill() {
    // The unfinished line [pos_, end_) moves to the front of a chunk, behind which more of
    // the file is read. Held lines keep their chunk: it is set aside, not overwritten.
    const std::size_t partial = static_cast<std::size_t>(end_ - pos_);
    if (holding_ || partial == current_.capacity) {
        Chunk next = TakeChunk(std::max(chunkSize_, partial * 2));
        std::memcpy(next.data.get(), pos_, partial);
        if (holding_) held_.push_back(std::move(current_));
        current_ = std::move(next);
    } else {
        std::memmove(current_.data.get(), pos_, partial);
    }
    pos_ = current_.data.get();
    end_ = pos_ + partial;
    Append(source_->Read(current_.data.get() + partial, current_.capacity - partial));
}

void LineSource::Append(std::size_t size) {
    const char* fresh = end_;
    end_ += size;
    const void* nul = size == 0 ? nullptr : std::memchr(fresh, '\0', size);
    if (nul) end_ = static_cast<const char*>(nul);
    if (size == 0 || nul) {
        ended_ = true;
        source_.reset();
    }
}

void LineSource::Release() {
    holding_ = false;
    // A few spare chunks serve the next blocks; the rest of a very long block is freed.
    constexpr std::size_t kSpares = 2;
    for (Chunk& chunk : held_) {
        if (spare_.size() < kSpares) spare_.push_back(std::move(chunk));
    }
    held_.clear();
}

LineSource::Chunk LineSource::TakeChunk(std::size_t capacity) {
    for (auto it = spare_.begin(); it != spare_.end(); ++it) {
        if (it->capacity >= capacity) {
            Chunk chunk = std::move(*it);
            spare_.erase(it);
            return chunk;
        }
    }
    return Chunk{std::unique_ptr<char[]>(new char[capacity]), capacity};
}

}  // namespace lotmend
