#include "VersionUtils.h"

#ifdef _WIN32

#include <windows.h>

#include <vector>

// Reads the FileVersion string of the executable's own version resource, Japanese / code
// page 932 table, which the build generates from the project version.
std::string GetExeFileVersion() {
    char exePath[MAX_PATH];
    const DWORD pathLength = GetModuleFileNameA(nullptr, exePath, MAX_PATH);
    if (pathLength == 0 || pathLength == MAX_PATH) return {};

    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeA(exePath, &unused);
    if (size == 0) return {};
    std::vector<char> info(size);
    if (!GetFileVersionInfoA(exePath, 0, size, info.data())) return {};

    char* value = nullptr;
    UINT valueLength = 0;
    if (!VerQueryValueA(info.data(), "\\StringFileInfo\\041103A4\\FileVersion",
                        reinterpret_cast<void**>(&value), &valueLength) ||
        value == nullptr || valueLength == 0) {
        return {};
    }
    return std::string(value);
}

#else

#include "Version.h"

// Executables here carry no version resource: the version is built in.
std::string GetExeFileVersion() { return LOTMEND_VERSION; }

#endif
