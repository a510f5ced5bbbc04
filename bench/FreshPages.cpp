// What memory the process has never used costs on this machine, per 4 KiB page, as bench.sh prints
// it beside the huge-page setting: the UT99 reader holds its favourites in a few MiB of fresh
// memory, so this price moves its figures from one machine (or one moment) to the next.
//
//   fresh-pages
//   -> "FAULT TOUCH": microseconds per page for the system to give a page (the page fault, or
//      madvise(MADV_POPULATE_WRITE) taking them all at once), and for the first write to a page
//      already given
//
// On bare metal the second is next to nothing. Under some hypervisors it is not: the host backs
// a guest's page only when the guest first writes to it, or again after the guest has handed it
// back (free page reporting on an idle machine), and that costs the guest its time although the
// guest's kernel has already zeroed the page.
//
// Huge pages are switched off for this process, so that every page is a 4 KiB one.

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <sys/mman.h>
#include <sys/prctl.h>

namespace {

constexpr std::size_t kPageSize = 4096;
constexpr std::size_t kSize = std::size_t{16} << 20;
constexpr int kPopulateWrite = 23; // MADV_POPULATE_WRITE, Linux 5.14 and later

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Writes one byte into every page, which the compiler must not leave out.
void Touch(volatile char* memory) {
    for (std::size_t at = 0; at < kSize; at += kPageSize)
        memory[at] = 1;
}

} // namespace

int main() {
    (void)prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0);
    void* const mapped =
        mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        std::perror("fresh-pages: mmap");
        return 1;
    }
    auto* const memory = static_cast<char*>(mapped);
    const double start = Now();
    if (madvise(memory, kSize, kPopulateWrite) != 0) {
        std::perror("fresh-pages: madvise(MADV_POPULATE_WRITE)");
        return 1;
    }
    const double given = Now();
    Touch(memory);
    const double touched = Now();
    const double pages = static_cast<double>(kSize) / static_cast<double>(kPageSize);
    std::printf("%.2f %.2f\n", (given - start) * 1e6 / pages, (touched - given) * 1e6 / pages);
    return 0;
}
