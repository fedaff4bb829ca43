#include "LineSource.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "Errors.h"
#include "InputFile.h"
#include "ParcelBlock.h"

namespace lotmend {
namespace {

MallocBytes Allocate(std::size_t size) {
    MallocBytes bytes(static_cast<char*>(std::malloc(size)));
    if (!bytes) throw std::bad_alloc();
    return bytes;
}

}  // namespace

void LineCounter::Add(std::string_view bytes) {
    if (fault_ != Fault::kNone || bytes.empty()) return;
    const std::uint64_t seenBefore = seen_;
    seen_ += bytes.size();
    if (seenBefore < 2) CheckStart(bytes, seenBefore);
    if (fault_ != Fault::kNone) return;
    const bool afterNul = nulLine_ != 0;
    const std::size_t nul = afterNul ? 0 : bytes.find('\0');
    if (nul == std::string_view::npos) {
        CountText(bytes, seenBefore);
        return;
    }
    if (!afterNul) {
        CountText(bytes.substr(0, nul), seenBefore);
        textSize_ = seenBefore + nul;
        // The text's last byte ends a break or not, with nothing after it to pair with.
        const bool lastEndsBreak = !empty_ && EndsBreak<lanes::One>(last_, '\0');
        nulLine_ = breaks_ + (lastEndsBreak ? 1 : 0) + 1;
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

void LineCounter::CountText(std::string_view text, std::uint64_t seenBefore) {
    if (text.empty()) return;
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    const auto startsCode = [&](std::size_t at) { StartParcelCode(text, at, seenBefore); };
    // The record code of a line that started in the last piece, then of one starting here.
    if (codeSize_ != 0) ReadParcelCode(text, 0);
    if (empty_) {
        // The first line starts with the text.
        if (text[0] == kParcelCodeStart) startsCode(0);
    } else {
        // The last byte of the piece before, which this one's first decides.
        const unsigned char pair[] = {last_, data[0]};
        AddEnds(CountLineEnds(pair, 1, kParcelCodeStart, [&](std::size_t) { startsCode(0); }));
    }
    // Every byte but the last, which the next piece decides, or the end of the text.
    const std::size_t last = text.size() - 1;
    AddEnds(CountLineEnds(data, last, kParcelCodeStart, startsCode));
    last_ = data[last];
    empty_ = false;
}

void LineCounter::AddEnds(LineEnds ends) {
    breaks_ += ends.ends;
    crLfBreaks_ += ends.crLf;
}

// A line starts at text[at] with the first byte of the parcel codes.
void LineCounter::StartParcelCode(std::string_view text, std::size_t at, std::uint64_t seenBefore) {
    if (at + 3 <= text.size()) return ParcelCode(text.substr(at, 3), seenBefore + at);
    codeSize_ = 0;
    codeAt_ = seenBefore + at;
    ReadParcelCode(text, at);
}

// Takes the line's first three bytes into code_ from text[from] on; bytes the text does not
// hold yet come with the next piece. A line shorter than three bytes takes its break with it,
// which no code holds.
void LineCounter::ReadParcelCode(std::string_view text, std::size_t from) {
    for (; codeSize_ < 3 && from < text.size(); ++from) code_[codeSize_++] = text[from];
    if (codeSize_ < 3) return;
    codeSize_ = 0;
    ParcelCode(Line(code_, 3), codeAt_);
}

// The first three bytes of the line at `at`, tested as the run tests its lines.
void LineCounter::ParcelCode(Line code, std::uint64_t at) {
    if (ClosesParcel(code)) {
        inParcel_ = false;
    } else if (OpensParcel(code)) {
        // A D00 line inside a parcel ends it, without a D99, and opens the next.
        if (inParcel_) unclosed_.push_back(parcelAt_);
        inParcel_ = true;
        parcelAt_ = at;
    }
}

std::vector<std::uint64_t> LineCounter::TakeUnclosedParcels() {
    if (inParcel_) unclosed_.push_back(parcelAt_);
    inParcel_ = false;
    return std::move(unclosed_);
}

// Every break before the last byte ends a line; the last line ends with the text, whether its
// break is there or not: a break at the very end adds no empty line.
std::size_t LineCounter::Finish() const { return empty_ ? 0 : breaks_ + 1; }

LineSource::LineSource(const std::filesystem::path& path, std::size_t bufferSize)
    : LineSource(std::make_unique<InputFile>(path), bufferSize) {}

namespace {

// A file smaller than the buffer gets a buffer of its size, one byte more to see its end: a
// batch of small files then reuses the same few kilobytes of the heap from file to file, where
// a buffer of a megabyte was given back to the system and taken again for each. -i over 1,000
// files of 20 KiB on the tmpfs made 3,001 brk calls so, 19 now; keeping the megabyte in the
// heap instead (glibc's trim and mmap thresholds raised) took it from 0.062-0.067 s to
// 0.048-0.050 s in three runs each.
std::size_t BufferFor(const ByteSource& source, std::size_t bufferSize) {
    const std::uint64_t size = source.SizeHint();
    const std::size_t most = std::max<std::size_t>(bufferSize, 2);
    return size != 0 && size < most ? static_cast<std::size_t>(size) + 1 : most;
}

}  // namespace

LineSource::LineSource(std::unique_ptr<ByteSource> source, std::size_t bufferSize)
    : capacity_(BufferFor(*source, bufferSize)), readSize_(capacity_) {
    buffer_ = Allocate(capacity_);
    Count(source);
    source_ = std::move(source);
}

LineSource::~LineSource() = default;

// The first reading. Everything the source gives is looked at, NUL bytes and what follows them
// included: the padding must be seen to be only padding.
void LineSource::Count(std::unique_ptr<ByteSource>& source) {
    LineCounter counter;
    std::size_t held = 0;  // bytes in the buffer, from the text's first
    bool whole = true;     // the buffer holds every byte read so far
    for (;;) {
        if (held == capacity_) {
            if (source->CanRewind()) {
                whole = false;  // read again later
                held = 0;
            } else {
                Grow();
            }
        }
        const std::size_t got = source->Read(buffer_.get() + held, capacity_ - held);
        if (got == 0) break;
        counter.Add(std::string_view(buffer_.get() + held, got));
        held += got;
    }
    switch (counter.Found()) {
        case LineCounter::Fault::kNone:
            break;
        case LineCounter::Fault::kUtf16:
            throw ENotSimaText::Utf16(source->Path());
        case LineCounter::Fault::kDataAfterNul:
            throw ENotSimaText::DataAfterNul(source->Path(), counter.NulLine());
    }
    count_ = counter.Finish();
    shape_ = counter.Shape();
    unclosed_ = counter.TakeUnclosedParcels();
    begin_ = buffer_.get();
    pos_ = scan_ = end_ = begin_;
    if (whole) {
        end_ = begin_ + counter.TextSize();
        atEnd_ = true;
    } else {
        source->Rewind();
        unread_ = counter.TextSize();
        atEnd_ = unread_ == 0;
    }
}

void LineSource::Grow() {
    char* larger = static_cast<char*>(std::realloc(buffer_.get(), capacity_ * 2));
    if (larger == nullptr) throw std::bad_alloc();
    buffer_.release();
    buffer_.reset(larger);
    capacity_ *= 2;
}

bool LineSource::Refill() {
    if (atEnd_) return false;
    const std::size_t kept = static_cast<std::size_t>(end_ - pos_);
    const std::size_t scanned = static_cast<std::size_t>(scan_ - pos_);
    offset_ += static_cast<std::uint64_t>(pos_ - begin_);
    // A line that fills half the buffer doubles it, so that a long line is read in few calls.
    if (kept > capacity_ / 2) {
        if (pos_ != begin_) std::memmove(begin_, pos_, kept);
        Grow();
        begin_ = buffer_.get();
    } else if (kept != 0) {
        std::memmove(begin_, pos_, kept);
    }
    pos_ = begin_;
    scan_ = begin_ + scanned;
    end_ = begin_ + kept;
    // No more than the buffer's first size at a time, also into a buffer grown for a long
    // line: a window paints between two reads.
    const std::size_t room =
        static_cast<std::size_t>(std::min<std::uint64_t>({capacity_ - kept, unread_, readSize_}));
    const std::size_t got = source_->Read(end_, room);
    // A file that has become shorter since it was counted.
    if (got == 0) throw EInputChanged(source_->Path());
    end_ += std::min(got, room);
    unread_ -= std::min(got, room);
    atEnd_ = unread_ == 0;
    return true;
}

void LineSource::Finish() {
    if (source_ && source_->Changed()) throw EInputChanged(source_->Path());
    source_.reset();
    begin_ = end_ = nullptr;
    pos_ = scan_ = nullptr;
    buffer_.reset();
}

}  // namespace lotmend
