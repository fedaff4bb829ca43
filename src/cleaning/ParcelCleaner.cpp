#include "ParcelCleaner.h"

namespace lotmend {
namespace {

// Moves the kept lines up in the block they came from: a line is kept only after it was
// read, so none is overwritten before it has been.
template <typename OnRemoved>
class KeptInPlace {
public:
    KeptInPlace(TStringList& block, OnRemoved removed) : block_(block), removed_(removed) {}

    void Keep(Line line) { block_.Put(kept_++, line); }
    void Removed(std::size_t index, Line line, bool closingPoint) {
        removed_(index, line, closingPoint);
    }
    std::size_t Kept() const { return kept_; }

private:
    TStringList& block_;
    OnRemoved removed_;
    std::size_t kept_ = 0;
};

template <typename OnRemoved>
void CleanBlock(TStringList& block, OnRemoved removed) {
    const std::size_t count = block.Count();
    if (count < 2) return;
    KeptInPlace<OnRemoved> kept(block, removed);
    ParcelCleaner<KeptInPlace<OnRemoved>> cleaner(kept);
    cleaner.Open(block[0]);
    for (std::size_t i = 1; i + 1 < count; ++i) cleaner.Add(block[i]);
    cleaner.Close(block[count - 1]);
    block.Truncate(kept.Kept());
}

}  // namespace

void DeleteDuplicatePoints(TStringList& block) {
    CleanBlock(block, [](std::size_t, Line, bool) {});
}

void DeleteDuplicatePoints(TStringList& block, std::vector<RemovedPoint>& removed) {
    removed.clear();
    CleanBlock(block, [&](std::size_t index, Line line, bool closingPoint) {
        removed.push_back({index, line, closingPoint});
    });
}

}  // namespace lotmend
