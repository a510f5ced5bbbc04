// Throughput of the scanner and the three readers over generated text held in memory, so the
// figures show the conversion's own cost without the disk. Compare the readers with the bare
// scanner on the same bytes: a reader should add little to walking the lines.

#include "conversion/LineScanner.h"
#include "conversion/MemorySource.h"
#include "conversion/Q3Favorites.h"
#include "conversion/UT2004Favorites.h"
#include "conversion/UT99Favorites.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quillmere::conversion;

// Number of entries in each generated text; UT99Text also writes it as FavoriteCount, so the
// header there agrees with the lines that follow.
constexpr int kLines = 200000;

// Counts entries without keeping them, like the command-line tool's streaming output.
class CountingList final : public OutputList {
  public:
    void Clear() override { count = 0; }
    void Add(std::string_view entry) override {
        // Only the count is kept, so without this the compiler could drop the work that produced
        // the entry.
        benchmark::DoNotOptimize(entry.data());
        ++count;
    }
    std::size_t count = 0;
};

// Built on the first call and kept until the program ends, so a scanner can read it in place. The
// benchmarks call it while preparing RunOver's arguments, which keeps the building out of the
// timed loop.
const std::string& UT2004Text() {
    static const std::string text = [] {
        std::string t;
        for (int i = 0; i < kLines; ++i)
            t += "Favorites=(ServerID=" + std::to_string(i) + ",IP=\"10.0." +
                 std::to_string(i % 256) +
                 ".1\",Port=7777,QueryPort=7778,ServerName=\"Server number " + std::to_string(i) +
                 "\")\r\n";
        return t;
    }();
    return text;
}

const std::string& UT99Text() {
    static const std::string text = [] {
        std::string t =
            "[UBrowser.UBrowserFavoritesFact]\nFavoriteCount=" + std::to_string(kLines) + "\n";
        for (int i = 0; i < kLines; ++i)
            t += "Favorites[" + std::to_string(i) + "]=Server number " + std::to_string(i) +
                 "\\10.0." + std::to_string(i % 256) + ".1\\7778\\False\n";
        return t;
    }();
    return text;
}

const std::string& Q3Text() {
    static const std::string text = [] {
        std::string t;
        for (int i = 0; i < kLines; ++i)
            t += "seta server" + std::to_string(i % 16 + 1) + " \"10.0." + std::to_string(i % 256) +
                 ".1:27960\"\n";
        return t;
    }();
    return text;
}

// Each iteration makes a new scanner and list, so each pass starts at the first byte with a count
// of zero; making them is part of the measured time.
template <typename Read> void RunOver(benchmark::State& state, const std::string& text, Read read) {
    for (auto _ : state) {
        LineScanner scanner(MemorySource::Viewing(text));
        CountingList list;
        read(scanner, list);
        benchmark::DoNotOptimize(list.count);
    }
    // Both factors are widened first, so the product is computed in 64 bits.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void BM_ScannerOnly(benchmark::State& state) {
    // Walks the UT2004 text, so its figure compares directly with BM_UT2004Favorites; the other
    // two readers run over different bytes.
    RunOver(state, UT2004Text(), [](LineScanner& scanner, CountingList& list) {
        while (!scanner.AtEnd())
            list.Add(scanner.NextLine());
    });
}
BENCHMARK(BM_ScannerOnly);

void BM_UT2004Favorites(benchmark::State& state) {
    RunOver(state, UT2004Text(), AddUT2004FavoritesFrom);
}
BENCHMARK(BM_UT2004Favorites);

void BM_UT99Favorites(benchmark::State& state) {
    RunOver(state, UT99Text(),
            [](LineScanner& scanner, CountingList& list) { AddUT99FavoritesFrom(scanner, list); });
}
BENCHMARK(BM_UT99Favorites);

void BM_Q3Favorites(benchmark::State& state) {
    RunOver(state, Q3Text(), AddQ3FavoritesFrom);
}
BENCHMARK(BM_Q3Favorites);

} // namespace
