/*
 * Lets tests run with real files in a scratch folder or with bytes held in a string, and keeps
 * what a run reports in public fields that a test checks afterwards. The recording host sends
 * progress calls through a ProgressRange, so recorded positions are the bar's own.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <cstring>

#include "ByteSource.h"
#include "CleaningHost.h"
#include "ProgressRange.h"

namespace lotmend::test {

// A fresh folder per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::random_device entropy;
        // create_directory returns false when that folder already exists, so a clash draws another
        // number; other errors throw and leave the loop.
        do {
            path_ = std::filesystem::temp_directory_path() /
                    ("lotmend-test-" + std::to_string(entropy()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~TempDir() {
        // The error_code overloads keep a failed cleanup from throwing out of the destructor.
        // Owner rights come back first, since a test may have taken them from the folder and
        // remove_all needs them.
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }
    // `name` is UTF-8, whatever the system's narrow code page.
    std::filesystem::path operator/(const std::string& name) const {
        return path_ / std::filesystem::u8path(name);
    }

    // Names in the folder, sorted: shows any temporary file left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().u8string());
        // directory_iterator promises no order, so without the sort a comparison with a fixed list
        // could fail by chance.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the file can be read back as
    // soon as the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bytes in memory, read like a file.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}

    bool IsRewindable() const override { return true; }
    std::size_t Read(char* into, std::size_t size) override {
        // position_ stays within the size, so the subtraction cannot wrap. Five bytes read four at
        // a time give 4, 1, then 0 at the end.
        const std::size_t count = std::min(size, bytes_.size() - position_);
        std::memcpy(into, bytes_.data() + position_, count);
        position_ += count;
        return count;
    }
    void Rewind() override { position_ = 0; }

private:
    std::string bytes_;
    std::size_t position_ = 0;
};

// Remembers everything a run reports.
class RecordingHost : public CleaningHost {
public:
    std::vector<std::string> log;
    std::vector<std::string> messages;
    // Where the bar stood at each log line and message, in order.
    std::vector<std::int64_t> barAtReports;
    // Stays -1 until a maximum is set, which tells "no maximum" from a maximum of 0.
    std::int64_t highestMax = -1;
    std::int64_t highestPosition = 0;
    int clears = 0;

    void ClearLog() override {
        // Messages and barAtReports stay, so after a clear the positions no longer match the log
        // index for index.
        log.clear();
        ++clears;
    }
    void AddLogLine(const std::string& text) override {
        log.push_back(text);
        barAtReports.push_back(bar.Position());
    }
    void SetProgressPosition(std::int64_t position) override {
        bar.SetPosition(position);
        // Read back from the bar, not taken from the argument, so the peak is a position the bar
        // really held.
        highestPosition = std::max(highestPosition, bar.Position());
    }
    std::int64_t ProgressPosition() const override { return bar.Position(); }
    void SetProgressMax(std::int64_t max) override {
        bar.SetMax(max);
        highestMax = std::max(highestMax, max);
    }
    void ShowMessage(const std::string& text) override {
        messages.push_back(text);
        barAtReports.push_back(bar.Position());
    }

    ProgressRange bar;
};

}  // namespace lotmend::test
