#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lotmend::run {

// How far a run over several files has come, counted in bytes of their inputs: each file
// takes the share of its size, through which its lines move it evenly.
class RunProgress {
public:
    // `sizes` are the files' sizes, 0 where unknown (see InputSizes).
    explicit RunProgress(std::vector<std::uintmax_t> sizes);

    std::uintmax_t Total() const { return total_; }
    std::size_t Files() const { return sizes_.size(); }
    // The bytes of the files before `file`.
    std::uintmax_t Start(std::size_t file) const { return starts_[file]; }
    std::uintmax_t End(std::size_t file) const { return starts_[file] + sizes_[file]; }
    // The bytes done once `linesDone` of file `file`'s `lines` are.
    std::uintmax_t At(std::size_t file, std::size_t linesDone, std::size_t lines) const;

private:
    std::vector<std::uintmax_t> sizes_;
    std::vector<std::uintmax_t> starts_;
    std::uintmax_t total_ = 0;
};

}  // namespace lotmend::run
