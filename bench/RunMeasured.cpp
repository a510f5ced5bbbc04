// Runs one command with its standard output going into a pipe that this program drains, the way a
// script reading the command's output would, and prints what the command cost:
//
//   run-measured [--no-huge-pages] COMMAND [ARGS...]
//   -> "WALL USER SYSTEM PEAK" on its own standard output: seconds to the microsecond, and the
//      command's peak resident memory in KiB
//
// --no-huge-pages runs the command as on a machine whose transparent huge pages are off
// (PR_SET_THP_DISABLE, which the command and its children keep across exec), whatever the
// system's setting and whatever the command asks for with madvise.
//
// /usr/bin/time counts in hundredths of a second, too coarse for runs of a few hundredths.
// The command's own exit status is passed on.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    const bool noHugePages = argc > 1 && std::strcmp(argv[1], "--no-huge-pages") == 0;
    if (noHugePages) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: run-measured [--no-huge-pages] COMMAND [ARGS...]\n");
        return 2;
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::perror("run-measured: pipe");
        return 2;
    }
    const double start = Now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("run-measured: fork");
        return 2;
    }
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (noHugePages && prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0) != 0) {
            std::perror("run-measured: PR_SET_THP_DISABLE");
            _exit(127);
        }
        execvp(argv[1], argv + 1);
        std::perror("run-measured: exec");
        _exit(127);
    }
    close(pipeEnds[1]);
    static char sink[64 * 1024];
    for (;;) {
        const ssize_t count = read(pipeEnds[0], sink, sizeof sink);
        if (count > 0 || (count < 0 && errno == EINTR))
            continue;
        break;
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("run-measured: wait4");
            return 2;
        }
    }
    const double wall = Now() - start;
    std::printf("%.6f %.6f %.6f %ld\n", wall, Seconds(usage.ru_utime), Seconds(usage.ru_stime),
                usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
