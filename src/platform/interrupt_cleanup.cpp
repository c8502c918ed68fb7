// A fixed table of temporary files that a signal handler may read: no allocation, no lock.
#include "platform/interrupt_cleanup.h"

#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace zeziver {

namespace {

struct tracked_temporary {
    // Null for a free record, the record itself while it is being filled, the writer once
    // it is whole: the handler reads only whole records.
    std::atomic<const void*> owner{nullptr};
    int folder = -1;
    char name[NAME_MAX + 1] = {};
};

// Split and multigame builds write two or three files at a time.
std::array<tracked_temporary, 16> tracked;

static_assert(std::atomic<const void*>::is_always_lock_free);

extern "C" void remove_and_exit(int signal_number)
{
    for (tracked_temporary& entry : tracked) {
        const void* owner = entry.owner.load(std::memory_order_acquire);
        if (owner != nullptr && owner != &entry)
            ::unlinkat(entry.folder, entry.name, 0);
    }
    ::_exit(128 + signal_number);
}

constexpr std::array held_signals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The holders' count and the actions they replaced, changed under the lock only; the signal
// that came while they held, read by the last holder.
std::mutex hold_lock;
int holders = 0;
std::array<struct sigaction, held_signals.size()> held_actions{};
std::atomic<int> signal_while_held{0};

// The action of a held signal that reaches a thread which does not block it.
extern "C" void note_signal(int signal_number)
{
    signal_while_held.store(signal_number);
}

sigset_t held_set()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal_number : held_signals)
        sigaddset(&set, signal_number);
    return set;
}

} // namespace

interrupts_held::interrupts_held()
{
    const sigset_t set = held_set();
    std::lock_guard lock(hold_lock);
    // This thread holds the signals itself; any other thread that takes one only notes it.
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
    if (holders++ > 0)
        return;
    struct sigaction noting {};
    noting.sa_handler = note_signal;
    noting.sa_mask = set;
    for (std::size_t i = 0; i < held_signals.size(); ++i)
        ::sigaction(held_signals[i], &noting, &held_actions[i]);
}

interrupts_held::~interrupts_held()
{
    const sigset_t set = held_set();
    std::lock_guard lock(hold_lock);
    if (--holders == 0) {
        for (std::size_t i = 0; i < held_signals.size(); ++i)
            ::sigaction(held_signals[i], &held_actions[i], nullptr);
    }
    // A signal pending for this thread is taken here, with the program's own action.
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    if (holders == 0) {
        if (const int signal_number = signal_while_held.exchange(0))
            ::raise(signal_number);
    }
}

void track_temporary(const void* owner, int folder, const std::string& name)
{
    if (name.size() > NAME_MAX)
        return;
    for (tracked_temporary& entry : tracked) {
        const void* free_slot = nullptr;
        // Claimed before it is filled so that two threads never fill the same record.
        if (!entry.owner.compare_exchange_strong(free_slot, &entry, std::memory_order_acquire))
            continue;
        entry.folder = folder;
        std::memcpy(entry.name, name.c_str(), name.size() + 1);
        entry.owner.store(owner, std::memory_order_release);
        return;
    }
}

void forget_temporary(const void* owner)
{
    for (tracked_temporary& entry : tracked) {
        const void* expected = owner;
        if (entry.owner.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel))
            return;
    }
}

void remove_temporaries_on_interrupt()
{
    struct sigaction action {};
    action.sa_handler = remove_and_exit;
    sigemptyset(&action.sa_mask);
    // Both signals are held while the handler runs, so it runs once.
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace zeziver
