#include <qv/core/StopSignals.h>

#include <csignal>

namespace qv {

namespace {

volatile std::sig_atomic_t pendingSignal = 0;

const int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void requestStop(int signal) {
    if (pendingSignal != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    pendingSignal = signal;
}

void setHandler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Reads, writes and sleeps the signal lands in carry on; the loop notices at the step's end.
    action.sa_flags = SA_RESTART;
    for (const int signal : stopSignals) {
        sigaction(signal, &action, nullptr);
    }
}

} // namespace

void StopSignals::install() {
    pendingSignal = 0;
    setHandler(requestStop);
}

void StopSignals::restore() {
    setHandler(SIG_DFL);
    pendingSignal = 0;
}

int StopSignals::take() {
    const int signal = pendingSignal;
    pendingSignal = 0;
    return signal;
}

const char* StopSignals::nameOf(int signal) {
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "another signal";
    }
}

} // namespace qv
