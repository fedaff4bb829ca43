#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

// Which file a path leads to, whatever name or link it is reached by: its device and inode
// (on Windows its volume's serial number and its index there). Nothing when the path leads
// to no file that can be looked at.
using FileIdentity = std::pair<std::uint64_t, std::uint64_t>;
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);
// The identity of the file that standard output goes to, when it can be told.
std::optional<FileIdentity> StandardOutputIdentity();
