#include <windows.h>

#include <algorithm>
#include <filesystem>

#include "FileNameKey.h"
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

// Whether `name` fits `pattern` ('*' any run of characters, '?' any one), in any case.
bool Fits(const std::wstring& name, const std::wstring& pattern) {
    const std::wstring text = lotmend::run::FileNameKey(name);
    const std::wstring wild = lotmend::run::FileNameKey(pattern);
    std::size_t t = 0, w = 0, star = std::wstring::npos, resume = 0;
    while (t < text.size()) {
        if (w < wild.size() && (wild[w] == L'?' || wild[w] == text[t])) {
            ++t;
            ++w;
        } else if (w < wild.size() && wild[w] == L'*') {
            star = w++;
            resume = t;
        } else if (star != std::wstring::npos) {
            w = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (w < wild.size() && wild[w] == L'*') ++w;
    return w == wild.size();
}

// The names in the folder that the pattern matches, "." and ".." left out, in the order
// Explorer lists them by name. The system matches short 8.3 names too ("*.sim" finds
// "b.sima" by its "B~1.SIM"): only the long names the user sees count.
std::vector<std::wstring> Matches(const std::wstring& pattern) {
    std::wstring last = pattern.substr(pattern.find_last_of(L"\\/:") + 1);
    if (last == L"*.*") last = L"*";  // every file, as cmd.exe reads it
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L".." && Fits(name, last)) names.push_back(name);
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
