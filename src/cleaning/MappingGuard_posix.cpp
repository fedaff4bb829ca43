#include "MappingGuard_posix.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>

namespace lotmend {
namespace {

// Only atomics, which the handler may read at any moment.
struct Watch {
    std::atomic<bool> taken{false};
    std::atomic<std::uintptr_t> start{0};  // 0: not watched (yet)
    std::atomic<std::uintptr_t> end{0};    // rounded up to a page, as the mapping is
    std::atomic<bool> faulted{false};
};

// As many inputs as may be mapped at once; more are read instead.
constexpr int kWatches = 16;
Watch watches[kWatches];
std::uintptr_t pageSize = 0;
struct sigaction previousAction;
std::once_flag handlerInstalled;

// Lets the fault happen again, once this handler returns, as if it were not there.
void PassOn(int signal, siginfo_t* info, void* context) {
    if (previousAction.sa_flags & SA_SIGINFO)
        return previousAction.sa_sigaction(signal, info, context);
    if (previousAction.sa_handler != SIG_DFL && previousAction.sa_handler != SIG_IGN)
        return previousAction.sa_handler(signal);
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(SIGBUS, &fallback, nullptr);
}

void OnBusError(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Watch& watch : watches) {
        const std::uintptr_t start = watch.start.load();
        const std::uintptr_t end = watch.end.load();
        if (start == 0 || address < start || address >= end) continue;
        const std::uintptr_t page = address & ~(pageSize - 1);
        // mmap is not among the functions POSIX allows in a signal handler, but on Linux it is
        // a plain system call, made here without the C library around it.
        const long covered = ::syscall(SYS_mmap, page, end - page, PROT_READ,
                                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (covered == -1) break;
        watch.faulted.store(true);
        errno = savedErrno;
        return;
    }
    PassOn(signal, info, context);
    errno = savedErrno;
}

void InstallHandler() {
    pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action = {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &previousAction);
}

}  // namespace

int WatchMapping(const void* start, std::size_t size) {
    std::call_once(handlerInstalled, InstallHandler);
    for (int slot = 0; slot < kWatches; ++slot) {
        Watch& watch = watches[slot];
        bool free = false;
        if (!watch.taken.compare_exchange_strong(free, true)) continue;
        const auto from = reinterpret_cast<std::uintptr_t>(start);
        watch.faulted.store(false);
        watch.end.store((from + size + pageSize - 1) & ~(pageSize - 1));
        watch.start.store(from);
        return slot;
    }
    return -1;
}

bool MappingFaulted(int slot) { return watches[slot].faulted.load(); }

void UnwatchMapping(int slot) {
    Watch& watch = watches[slot];
    watch.start.store(0);
    watch.end.store(0);
    watch.taken.store(false);
}

}  // namespace lotmend
