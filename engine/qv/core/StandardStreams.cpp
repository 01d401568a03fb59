/*
 * Fills closed standard descriptors with /dev/null and turns off the signal for writes to a broken
 * pipe.
 */
#include <qv/core/StandardStreams.h>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace qv {

void StandardStreams::secure() {
    // Ascending order matters: with 0 and 1 both closed, trying 1 first would get descriptor 0.
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1) {
            // open returns the lowest free descriptor: this very one.
            const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
            if (opened >= 0 && opened != fd) {
                ::close(opened);
            }
        }
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
}

} // namespace qv
