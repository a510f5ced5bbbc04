// Host and port pairs held compactly, held against the pairs handed to EntryBatch directly: every
// pair comes back byte for byte, in order, whether it was kept as numbers or as text.

#include "conversion/AddressEntry.h"
#include "conversion/HeldAddresses.h"
#include "tests/fuzz/FuzzReference.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace quillmere::fuzz;
using quillmere::conversion::EntryBatch;
using quillmere::conversion::StringOutputList;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    std::vector<std::pair<std::string, std::string>> pairs;
    while (!input.Empty()) {
        std::string host = input.TakeText(40);
        pairs.emplace_back(std::move(host), input.TakeText(12));
    }
    quillmere::conversion::HeldAddresses held;
    StringOutputList direct;
    {
        EntryBatch entries(direct);
        for (const auto& [host, port] : pairs) {
            held.Add(host, port);
            entries.AddHostPort(host, port, quillmere::conversion::kUT99Suffix);
        }
    }
    StringOutputList restored;
    {
        EntryBatch entries(restored);
        held.AppendTo(entries, quillmere::conversion::kUT99Suffix);
    }
    Check(restored.Entries() == direct.Entries(), "held pairs come back as they were added");
    return 0;
}
