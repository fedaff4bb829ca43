#pragma once

#include <cstddef>
#include <cstdint>

// The numbers that set the engine's pace and memory, in one place, each with what chose it.
// Times are on the project's 2-core test machine, files on tmpfs unless said.
namespace lotmend::tuning {

// The buffer an input is read through, and the most read at once. Its size hardly matters
// to the pace: -q on a 256 MiB file took 0.43, 0.43 and 0.42 s (medians of five) with 256 KiB,
// 1 MiB and 4 MiB. 1 MiB keeps reads few (256 a pass of that file), memory small, and a read
// from the page cache well under a millisecond, so that a window paints between two reads.
inline constexpr std::size_t kReadBuffer = std::size_t{1} << 20;

// The buffer the writer copies lines into that cannot go out straight from the input (those
// without CR LF): one write per megabyte, as for the input.
inline constexpr std::size_t kWriteBuffer = std::size_t{1} << 20;
// Lines that already end in CR LF go out straight from the input in pieces; a piece below
// this size is copied instead, since a write of its own costs more than the copy.
inline constexpr std::size_t kSmallestStraightWrite = std::size_t{64} << 10;
// A piece written straight ends at this size, so that a host hears of progress between writes.
inline constexpr std::size_t kLargestWrite = std::size_t{4} << 20;

// Lines done are told to the host in batches of this many: a call per line cost more than
// the line's cleaning, and a bar still moves smoothly through a file without parcels.
inline constexpr std::size_t kLinesPerReport = 256;

// A batch's files wait for the disk together, in groups of at most this many files, bytes,
// and bytes of console text held back: on the disk, 1,000 files of 20 KiB replaced one by
// one with fdatasync each took 7.3 to 7.8 s, the same in groups 2.9 to 3.3 s. The limits keep
// the files held open and the text held small.
inline constexpr std::size_t kMostFilesHeld = 256;
inline constexpr std::uint64_t kMostBytesHeld = std::uint64_t{64} << 20;
inline constexpr std::size_t kMostTextHeld = std::size_t{16} << 20;

}  // namespace lotmend::tuning
