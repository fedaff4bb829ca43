// Starts programs as the Windows shell does, for the installer's test:
//   explorer-run.exe open PROGID FILE   opens FILE with the "open" verb of the file type PROGID
//                                       under HKCU\Software\Classes, as a double click or
//                                       "Open with" in Explorer does (Wine reads the user's
//                                       file types only so), and returns once it started
//   explorer-run.exe wait COMMAND_LINE  runs COMMAND_LINE as Apps & features runs an uninstall
//                                       string, and waits for every process it starts to end
//                                       (an uninstaller goes on in a copy of itself); exits
//                                       with the status of the last one to end
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

int Fail(const char* what) {
    std::fprintf(stderr, "explorer-run: %s failed (error %lu)\n", what, ::GetLastError());
    return 2;
}

int Open(const wchar_t* progId, const wchar_t* file) {
    HKEY type = nullptr;
    const std::wstring key = std::wstring(L"Software\\Classes\\") + progId;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &type) != ERROR_SUCCESS)
        return Fail("opening the file type's key");
    SHELLEXECUTEINFOW open{};
    open.cbSize = sizeof open;
    open.fMask = SEE_MASK_CLASSKEY | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    open.hkeyClass = type;
    open.lpVerb = L"open";
    open.lpFile = file;
    open.nShow = SW_SHOWNORMAL;
    const bool started = ::ShellExecuteExW(&open);
    ::RegCloseKey(type);
    return started ? 0 : Fail("ShellExecuteEx");
}

int Wait(const wchar_t* commandLine) {
    // The job counts the processes the command starts, and its port says when each starts
    // and ends, and when none is left.
    const HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
    const HANDLE port = ::CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
    JOBOBJECT_ASSOCIATE_COMPLETION_PORT association{job, port};
    if (job == nullptr || port == nullptr ||
        !::SetInformationJobObject(job, JobObjectAssociateCompletionPortInformation, &association,
                                   sizeof association))
        return Fail("making a job");
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                          nullptr, &startup, &process))
        return Fail("CreateProcess");
    if (!::AssignProcessToJobObject(job, process.hProcess)) return Fail("AssignProcessToJobObject");
    // Each process is held open from its start, so that its status can be read when it ends.
    std::map<DWORD, HANDLE> started{{process.dwProcessId, process.hProcess}};
    ::ResumeThread(process.hThread);
    DWORD status = 0;
    for (;;) {
        DWORD message = 0;
        ULONG_PTR key = 0;
        LPOVERLAPPED data = nullptr;
        if (!::GetQueuedCompletionStatus(port, &message, &key, &data, 60000))
            return Fail("waiting for the job");
        const auto id = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(data));
        if (message == JOB_OBJECT_MSG_ACTIVE_PROCESS_ZERO) break;
        if (message == JOB_OBJECT_MSG_NEW_PROCESS && started.count(id) == 0) {
            if (const HANDLE opened = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id))
                started[id] = opened;
        } else if (message == JOB_OBJECT_MSG_EXIT_PROCESS ||
                   message == JOB_OBJECT_MSG_ABNORMAL_EXIT_PROCESS) {
            const auto ended = started.find(id);
            if (ended != started.end()) ::GetExitCodeProcess(ended->second, &status);
        }
    }
    return static_cast<int>(status);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 4 && std::wstring(argv[1]) == L"open") return Open(argv[2], argv[3]);
    if (argc == 3 && std::wstring(argv[1]) == L"wait") return Wait(argv[2]);
    std::fprintf(stderr, "usage: explorer-run.exe open PROGID FILE | wait COMMAND_LINE\n");
    return 2;
}
