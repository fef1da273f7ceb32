// Noting a request to stop.
#include "autoplay/stop_signal.h"

#include <csignal>
#if !defined(_WIN32)
#include <signal.h>
#endif

namespace autoplay {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void NoteSignal(int number) {
    stopSignal = number;
}

}  // namespace

void CatchStopSignals() {
#if defined(_WIN32)
    // Windows has no sigaction; Ctrl+C reaches the handler on a thread the
    // console starts for it, which only sets the flag.
    std::signal(SIGTERM, NoteSignal);
    std::signal(SIGINT, NoteSignal);
#else
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read waiting on standard input ends at once.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
#endif
}

int StopSignal() {
    return stopSignal;
}

}  // namespace autoplay
