// Micro-benchmarks of the engine's hot paths: cutting a file into lines, cleaning long
// parcel blocks, writing lines.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ParcelCleaner.h"
#include "LineSource.h"
#include "OutputFile.h"
#include "TextFileWriter.h"

namespace {

using lotmend::Line;

// A SIMA-shaped file of about `megabytes`, made once per process.
const std::filesystem::path& SampleFile() {
    // The lambda runs on the first call only; later calls return the stored path without writing
    // the file again.
    static const std::filesystem::path path = [] {
        // The process id keeps benchmark processes running at the same time from sharing a file.
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("lotmend-bench-" + std::to_string(::getpid()) + ".sim");
        std::FILE* out = std::fopen(file.c_str(), "wb");
        // Each parcel is 11 lines: D00, points 0 to 7, point 0 again to close the ring, and D99.
        // That makes 4.4 million lines, about 50 MB.
        for (int parcel = 0; parcel < 400000; ++parcel) {
            std::fprintf(out, "D00,%d,%d-1,1,\r\n", parcel, parcel % 9000);
            for (int point = 0; point < 8; ++point)
                std::fprintf(out, "B01,%d,P%d,\r\n", point, point);
            std::fputs("B01,0,P0,\r\nD99,\r\n", out);
        }
        std::fclose(out);
        std::atexit([] { std::filesystem::remove(SampleFile()); });
        return file;
    }();
    return path;
}

void BM_ReadLines(benchmark::State& state) {
    // Asking for the size here also creates the file, so writing it stays outside the timed loop.
    const auto bytes = std::filesystem::file_size(SampleFile());
    for (auto _ : state) {
        lotmend::LineSource source(SampleFile());
        std::size_t total = 0;
        for (Line line; source.Next(line);) total += line.size();
        // Without a use of the sum, the compiler could drop the work that computes it.
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond);

// A long block in which every point is listed twice: each removal would move the rest of
// the block if lines were deleted one by one.
void BM_DeleteDuplicatePoints(benchmark::State& state) {
    std::vector<std::string> points;
    // Halving i gives equal neighbours: 0 and 1 both yield "B01,0,P,", so 16 points form 8 pairs.
    for (int i = 0; i < state.range(0); ++i)
        points.push_back("B01," + std::to_string(i / 2) + ",P,");
    for (auto _ : state) {
        // The call edits the block, so each iteration needs a fresh one; filling it is part of the
        // measured time.
        lotmend::TStringList block;
        block.Add("D00,1,a,1,");
        for (const std::string& point : points) block.Add(point);
        block.Add("D99,");
        lotmend::DeleteDuplicatePoints(block);
        benchmark::DoNotOptimize(block.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DeleteDuplicatePoints)->Range(1 << 4, 1 << 20);

void BM_WriteLines(benchmark::State& state) {
    const std::string line = "B01,1234,P1234,";
    constexpr int kLines = 1 << 20;
    for (auto _ : state) {
        // Declared before the writer that refers to it, and so destroyed after it.
        lotmend::OutputFile devNull("/dev/null");
        lotmend::TextFileWriter writer(devNull);
        for (int i = 0; i < kLines; ++i) writer.WriteLine(line);
        writer.Flush();
        devNull.Commit();
    }
    // Each line counts as 17 bytes: 15 of text and 2 for its break.
    state.SetBytesProcessed(state.iterations() * kLines *
                            static_cast<std::int64_t>(line.size() + 2));
}
BENCHMARK(BM_WriteLines)->Unit(benchmark::kMillisecond);

}  // namespace
