/*
 * Gives tests scratch folders on the real disk, a temporary change of the current folder, and
 * byte-exact reading and writing of files. The two classes undo their work in their destructors,
 * so objects in one scope are undone in reverse order: a CurrentFolder inside a TempDir is
 * declared after it, to leave the folder before it is removed.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace lotmend::test {

// A fresh folder per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::random_device entropy;
        // create_directory returns false when the name is already taken, so another number is
        // drawn; other failures throw and end the loop.
        do {
            path_ = std::filesystem::temp_directory_path() /
                    ("lotmend-test-" + std::to_string(entropy()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~TempDir() {
        std::error_code ignored;
        // A test may have taken rights from the folder, and without write permission its entries
        // could not be removed. Errors go to `ignored` since a destructor must not throw.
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
        // directory_iterator gives entries in no specified order.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

// Makes `folder` the current folder while it lives.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// `bytes` `times` over.
inline std::string Repeated(const std::string& bytes, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += bytes;
    return repeated;
}

// How often `what` stands in `text`.
inline std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    // Steps one byte past each match, so overlapping ones count: "aa" stands twice in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    // Replaces what the file held; the temporary stream closes it before the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

inline void AppendBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace lotmend::test
