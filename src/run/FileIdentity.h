#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

namespace lotmend::run {

// Which file a path leads to, whatever name or link it is reached by: its device and inode
// (on Windows its volume's serial number and its index there). Nothing when the path leads
// to no file that can be looked at.
using FileIdentity = std::pair<std::uint64_t, std::uint64_t>;
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);
// The identity of the file that standard output goes to, when it can be told.
std::optional<FileIdentity> StandardOutputIdentity();

// What stands at a path: nothing, a regular file (and which), or anything else (a folder, a
// device, a pipe; on Windows also a name the system reads as a device, such as "nul").
struct PathState {
    enum class Kind { kNothing, kRegular, kOther };
    Kind kind = Kind::kNothing;
    std::optional<FileIdentity> identity;

    bool operator==(const PathState& other) const {
        return kind == other.kind && identity == other.identity;
    }
    bool operator!=(const PathState& other) const { return !(*this == other); }
};
PathState StateOf(const std::filesystem::path& path);

// The path under the names the user sees: on Windows a name given in its short 8.3 form
// (SURVEY~1.SIM) becomes its long one, folders too; elsewhere, and for a path that leads to
// nothing, the path as it is.
std::filesystem::path LongNameOf(const std::filesystem::path& path);

}  // namespace lotmend::run
