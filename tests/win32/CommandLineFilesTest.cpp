#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace lotmend::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = LOTMEND_FIXTURES;

struct Ran {
    DWORD status = 0;
    std::string error;  // what it wrote on standard error
};

// Runs lotmend-clean.exe in `folder` as a script does: no console to answer on, standard
// input the null device.
Ran RunClean(const fs::path& folder, const std::vector<std::wstring>& args) {
    std::wstring line = L"\"" + std::wstring(LOTMEND_CLEAN_EXE) + L"\"";
    for (const std::wstring& arg : args) line += L" \"" + arg + L"\"";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const fs::path errors = folder / L"..\\stderr.txt";
    const HANDLE in = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherit, OPEN_EXISTING, 0, nullptr);
    const HANDLE err = ::CreateFileW(errors.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                     CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = err;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    Ran ran;
    if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                         folder.c_str(), &startup, &process)) {
        ::WaitForSingleObject(process.hProcess, INFINITE);
        ::GetExitCodeProcess(process.hProcess, &ran.status);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    } else {
        ADD_FAILURE() << "cannot start lotmend-clean.exe";
    }
    ::CloseHandle(in);
    ::CloseHandle(err);
    ran.error = ReadBytes(errors);
    return ran;
}

std::wstring ShortNameOf(const fs::path& file) {
    wchar_t name[MAX_PATH];
    const DWORD size = ::GetShortPathNameW(file.c_str(), name, MAX_PATH);
    return size > 0 && size < MAX_PATH ? std::wstring(name, size) : std::wstring();
}

// Two surveys of one long name, one given by its short 8.3 name: planned under the long
// names, they are refused together before anything is written.
TEST(CommandLineFiles, AShortNameIsPlannedUnderItsLongName) {
    TempDir dir;
    for (const wchar_t* folder : {L"d1", L"d2", L"out"})
        fs::create_directories(dir.Path() / folder);
    fs::copy_file(kFixtures / "survey.sim", dir.Path() / L"d1\\surveyfile.sim");
    fs::copy_file(kFixtures / "survey.cleaned.sim", dir.Path() / L"d2\\surveyfile.sim");
    const std::wstring shortName = ShortNameOf(dir.Path() / L"d2\\surveyfile.sim");
    ASSERT_FALSE(shortName.empty());
    ASSERT_NE(fs::path(shortName).filename(), L"surveyfile.sim");

    const Ran ran = RunClean(dir.Path(), {L"-q", L"-o", L"out", L"d1\\surveyfile.sim", shortName});
    EXPECT_EQ(ran.status, 2u) << ran.error;
    EXPECT_NE(ran.error.find("out\\surveyfile.sim"), std::string::npos) << ran.error;
    EXPECT_TRUE(fs::is_empty(dir.Path() / L"out"));
}

// A pattern matches the long names the user sees, never a short name of another file.
TEST(CommandLineFiles, APatternMatchesLongNamesOnly) {
    TempDir dir;
    fs::create_directories(dir.Path() / L"s");
    for (const wchar_t* name : {L"a.sim", L"b.sima", L"c.sim_old", L"survey.simbak"})
        fs::copy_file(kFixtures / "survey.sim", dir.Path() / L"s" / name);
    const Ran ran = RunClean(dir.Path(), {L"-q", L"-i", L"s\\*.sim"});
    EXPECT_EQ(ran.status, 0u) << ran.error;
    const std::string survey = ReadBytes(kFixtures / "survey.sim");
    EXPECT_EQ(ReadBytes(dir.Path() / L"s\\a.sim"), ReadBytes(kFixtures / "survey.cleaned.sim"));
    for (const wchar_t* name : {L"b.sima", L"c.sim_old", L"survey.simbak"})
        EXPECT_EQ(ReadBytes(dir.Path() / L"s" / name), survey) << fs::path(name).u8string();
}

// INPUT OUTPUT never replaces an OUTPUT that is there unasked: with no console to ask on it is
// refused; --force and /Y replace it.
TEST(CommandLineFiles, TheTwoFileFormReplacesAFileThereOnlyWhenTold) {
    const struct {
        std::vector<std::wstring> options;
        DWORD status;
        bool replaced;
    } cases[] = {
        {{}, 1, false},
        {{L"--force"}, 0, true},
        {{L"/Y"}, 0, true},
    };
    for (const auto& c : cases) {
        TempDir dir;
        fs::copy_file(kFixtures / "survey.sim", dir.Path() / L"a.sim");
        WriteBytes(dir.Path() / L"b.sim", "B01,other survey,\r\n");
        std::vector<std::wstring> args = c.options;
        args.insert(args.end(), {L"a.sim", L"b.sim"});
        const Ran ran = RunClean(dir.Path(), args);
        SCOPED_TRACE(c.options.empty() ? "asked, no console" : fs::path(c.options[0]).u8string());
        EXPECT_EQ(ran.status, c.status) << ran.error;
        EXPECT_EQ(
            ReadBytes(dir.Path() / L"b.sim"),
            c.replaced ? ReadBytes(kFixtures / "survey.cleaned.sim") : "B01,other survey,\r\n");
        if (!c.replaced) {
            EXPECT_NE(ran.error.find("--force"), std::string::npos) << ran.error;
        }
    }
}

}  // namespace
}  // namespace lotmend::test
