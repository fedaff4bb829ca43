#include <windows.h>

#include <algorithm>
#include <filesystem>

#include "Wildcards.h"

// The C runtime's own expansion, before wmain, is off: it cannot tell which files came from
// a pattern, and a pattern must never name both files of INPUT OUTPUT.
extern "C" {
int _dowildcard = 0;
}

namespace {

bool IsPattern(const std::wstring& arg) {
    return arg.find_first_of(L"*?") != std::wstring::npos && arg.front() != L'-' && arg != L"/?";
}

// The names in the folder that the pattern matches, "." and ".." left out, in the order
// Explorer lists them by name.
std::vector<std::wstring> Matches(const std::wstring& pattern) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
    });
    return names;
}

}  // namespace

std::vector<PatternMatch> ExpandWildcards(std::vector<std::wstring>& args) {
    std::vector<std::wstring> expanded;
    std::vector<PatternMatch> patterns;
    for (const std::wstring& arg : args) {
        const std::vector<std::wstring> names =
            IsPattern(arg) ? Matches(arg) : std::vector<std::wstring>();
        if (names.empty()) {
            expanded.push_back(arg);
            continue;
        }
        const std::wstring folder = arg.substr(0, arg.find_last_of(L"\\/:") + 1);
        for (const std::wstring& name : names) expanded.push_back(folder + name);
        patterns.push_back({std::filesystem::path(arg).u8string(), names.size()});
    }
    args = std::move(expanded);
    return patterns;
}
