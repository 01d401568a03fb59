#include <qv/core/StopSignals.h>

#include <csignal>

namespace qv {

namespace {

const int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int stopSignalCount = sizeof stopSignals / sizeof stopSignals[0];

// The first stop signal since install, until taken.
volatile std::sig_atomic_t pendingSignal = 0;
// Set by the first stop signal since install and never cleared by take: what follows is absorbed.
volatile std::sig_atomic_t stopAsked = 0;

struct sigaction previousActions[stopSignalCount];
bool installed[stopSignalCount] = {};

extern "C" void requestStop(int signal) {
    if (stopAsked == 0) {
        stopAsked = 1;
        pendingSignal = signal;
    }
}

bool ignoredNow(int signal) {
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

void StopSignals::install() {
    restore();
    struct sigaction action {};
    action.sa_handler = requestStop;
    // While one stop signal is handled the others wait rather than interrupt it.
    sigemptyset(&action.sa_mask);
    for (const int signal : stopSignals) {
        sigaddset(&action.sa_mask, signal);
    }
    // Reads, writes and sleeps the signal lands in carry on; the loop notices at the step's end.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < stopSignalCount; ++i) {
        // nohup and the like ignore SIGHUP on purpose: the game must go on when the terminal closes.
        installed[i] =
            !ignoredNow(stopSignals[i]) && sigaction(stopSignals[i], &action, &previousActions[i]) == 0;
    }
}

void StopSignals::restore() {
    for (int i = 0; i < stopSignalCount; ++i) {
        if (installed[i]) {
            sigaction(stopSignals[i], &previousActions[i], nullptr);
            installed[i] = false;
        }
    }
    pendingSignal = 0;
    stopAsked = 0;
}

int StopSignals::take() {
    const int signal = pendingSignal;
    pendingSignal = 0;
    return signal;
}

bool StopSignals::isIgnored(int signal) {
    return ignoredNow(signal);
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
