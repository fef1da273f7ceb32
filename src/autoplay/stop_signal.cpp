// Noting a request to stop.
#include "autoplay/stop_signal.h"

#include <signal.h>

#include <csignal>

namespace autoplay {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void NoteSignal(int number) {
    stopSignal = number;
}

}  // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read waiting on standard input ends at once.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int StopSignal() {
    return stopSignal;
}

}  // namespace autoplay
