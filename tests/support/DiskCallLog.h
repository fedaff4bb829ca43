#pragma once

// Sees, through the engine's seams, the calls that put outputs on the disk and in place, in
// order, and tells whether every file that took an old one's name had its data put on the
// disk first: what a crash right after a rename must find.

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "NativeOutput.h"

namespace lotmend::test {

class DiskCallLog {
public:
    // A file as the system tells it apart from any other: its volume and its number there.
    struct FileId {
        std::uint64_t volume = 0;
        std::uint64_t index = 0;
        bool operator==(const FileId& other) const {
            return volume == other.volume && index == other.index;
        }
    };
    struct Call {
        enum Kind { kSync, kSyncFileSystem, kRename } kind;
        FileId file;  // for kSyncFileSystem, a file of the file system synced
        bool succeeded;
    };

    std::vector<Call> calls;
    // Runs after each sync, before the engine goes on: where a test changes files as another
    // program would at that moment.
    std::function<void()> afterSync;
    // Makes every syncfs fail, so that each file is synced alone.
    bool failSyncFileSystem = false;

    DiskCallLog() : saved_(native::CallsOfDisk()) {
        current_ = this;
        native::DiskCalls& disk = native::CallsOfDisk();
        disk.syncData = [](native::FileHandle file) {
            const int error = current_->saved_.syncData(file);
            current_->calls.push_back({Call::kSync, IdOf(file), error == 0});
            current_->AfterSync();
            return error;
        };
#ifdef _WIN32
        savedReplace_ = native::CallsOfReplace();
        native::ReplaceCalls& replace = native::CallsOfReplace();
        replace.replace = [](const wchar_t* target, const wchar_t* replacement,
                             const wchar_t* backup) {
            const FileId moved = IdOf(replacement);
            const unsigned long error =
                current_->savedReplace_.replace(target, replacement, backup);
            current_->calls.push_back({Call::kRename, moved, error == 0});
            return error;
        };
        replace.move = [](const wchar_t* from, const wchar_t* to, bool replaceExisting) {
            const FileId moved = IdOf(from);
            const unsigned long error = current_->savedReplace_.move(from, to, replaceExisting);
            current_->calls.push_back({Call::kRename, moved, error == 0});
            return error;
        };
#else
        disk.syncFileSystem = [](int file) {
            const int error =
                current_->failSyncFileSystem ? EIO : current_->saved_.syncFileSystem(file);
            current_->calls.push_back({Call::kSyncFileSystem, IdOf(file), error == 0});
            if (error == 0) current_->AfterSync();
            return error;
        };
        disk.rename = [](const char* from, const char* to) {
            const FileId moved = IdOf(from);
            const int error = current_->saved_.rename(from, to);
            current_->calls.push_back({Call::kRename, moved, error == 0});
            return error;
        };
#endif
    }
    ~DiskCallLog() {
        native::CallsOfDisk() = saved_;
#ifdef _WIN32
        native::CallsOfReplace() = savedReplace_;
#endif
        current_ = nullptr;
    }
    DiskCallLog(const DiskCallLog&) = delete;
    DiskCallLog& operator=(const DiskCallLog&) = delete;

    std::size_t Renames() const {
        std::size_t renames = 0;
        for (const Call& call : calls) renames += call.kind == Call::kRename && call.succeeded;
        return renames;
    }

    // Each file renamed without a successful sync of it (or of its whole file system) before:
    // empty when every rename waited for its data to be on the disk.
    std::vector<std::string> RenamedUnsynced() const {
        std::vector<std::string> unsynced;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].kind != Call::kRename || !calls[i].succeeded) continue;
            bool synced = false;
            for (std::size_t j = 0; j < i; ++j) {
                const Call& before = calls[j];
                synced |= before.succeeded &&
                          ((before.kind == Call::kSync && before.file == calls[i].file) ||
                           (before.kind == Call::kSyncFileSystem &&
                            before.file.volume == calls[i].file.volume));
            }
            if (!synced)
                unsynced.push_back("rename " + std::to_string(i) + " of file " +
                                   std::to_string(calls[i].file.index));
        }
        return unsynced;
    }

private:
    void AfterSync() {
        if (afterSync) afterSync();
    }

#ifdef _WIN32
    static FileId IdOf(HANDLE file) {
        BY_HANDLE_FILE_INFORMATION info{};
        ::GetFileInformationByHandle(file, &info);
        return {info.dwVolumeSerialNumber,
                (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
    }
    static FileId IdOf(const wchar_t* path) {
        const HANDLE file = ::CreateFileW(path, FILE_READ_ATTRIBUTES,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return {};
        const FileId id = IdOf(file);
        ::CloseHandle(file);
        return id;
    }
    native::ReplaceCalls savedReplace_;
#else
    static FileId IdOf(int file) {
        struct stat info {};
        ::fstat(file, &info);
        return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    }
    static FileId IdOf(const char* path) {
        struct stat info {};
        ::stat(path, &info);
        return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    }
#endif

    native::DiskCalls saved_;
    static inline DiskCallLog* current_ = nullptr;
};

}  // namespace lotmend::test
