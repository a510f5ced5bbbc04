#include "conversion/HeldAddresses.h"

#include "conversion/AddressEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmere::conversion {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

std::vector<std::string> EntriesOf(const HeldAddresses& held,
                                   std::string_view suffix = kUT99Suffix) {
    StringOutputList list;
    EntryBatch entries(list);
    held.AppendTo(entries, suffix);
    entries.Flush();
    return list.Entries();
}

std::vector<std::string> EntriesOf(const Pairs& pairs, std::string_view suffix = kUT99Suffix) {
    StringOutputList list;
    EntryBatch entries(list);
    for (const auto& [host, port] : pairs)
        entries.AddHostPort(host, port, suffix);
    entries.Flush();
    return list.Entries();
}

// Hosts and ports next to the ones kept as numbers: each must come back as it was written.
TEST(HeldAddresses, GivesBackEveryPairAsItWasAdded) {
    const Pairs pairs = {
        {"10.0.0.5", "778"},
        {"0.0.0.0", "0"},
        {"255.255.255.255", "65535"},
        {"1.2.3.4", "65536"},          // port above 16 bits
        {"1.2.3.4", "07778"},          // leading zero in the port
        {"1.2.3.4", "+7778"},          // sign
        {"1.2.3.4", "1234567890"},     // the longest port a favourite has
        {"01.2.3.4", "7778"},          // leading zero in the host
        {"1.2.3.04", "7778"},          // ... in its last number
        {"1.2.3.256", "7778"},         // a number above 255
        {"1.2.3", "7778"},             // three numbers
        {"1.2.3.4.5", "7778"},         // five
        {"1.2.3.4 ", "7778"},          // a blank after it
        {"1..3.4", "7778"},            // an empty number
        {"1.2.3.4.", "7778"},          // a dot at the end
        {"1000.2.3.4", "7778"},        // four digits
        {"example.org", "7778"},       // a name
        {"", "7778"},                  // no host: no entry
        {"1.2.3.4", ""},               // no port: no entry
        {"", ""},                      //
        {"c", "7778"},                 // as a name typed into the wrong field gives it
        {std::string(3000, 'h'), "1"}, // a length that takes two bytes to write
        {"h\xC3\xA9t\x01", "7\x7F"
                           "8"}, // bytes above 127 and control bytes
        {"99.100.199.200", "9"},
    };
    HeldAddresses held;
    for (const auto& [host, port] : pairs)
        held.Add(host, port);
    EXPECT_EQ(EntriesOf(held), EntriesOf(pairs));
}

// Pairs kept as numbers are written back from them: every length of port, and suffixes shorter
// and longer than the 16 bytes written at once with the line end.
TEST(HeldAddresses, WritesNumbersBackWithAnySuffix) {
    Pairs pairs;
    for (const char* port : {"0", "9", "10", "99", "100", "999", "1000", "9999", "10000", "65535"})
        pairs.emplace_back("255.0.10.100", port);
    HeldAddresses held;
    for (const auto& [host, port] : pairs)
        held.Add(host, port);
    for (const std::string& suffix :
         {std::string(), std::string(kUT99Suffix), std::string(14, 's'), std::string(15, 's'),
          std::string(16, 's'), std::string(40, 's')}) {
        SCOPED_TRACE(suffix.size());
        EXPECT_EQ(EntriesOf(held, suffix), EntriesOf(pairs, suffix));
    }
}

TEST(HeldAddresses, KeepsTheOrderAcrossBlocks) {
    // Enough to fill several blocks: first only pairs kept as numbers, whose runs reach their
    // longest and cross from block to block, then numbers and texts mixed, with one pair larger
    // than a block.
    Pairs pairs;
    for (int i = 0; i < 400000; ++i) {
        if (i > 250000 && i % 3 == 0)
            pairs.emplace_back("host" + std::to_string(i) + ".example.org", std::to_string(i));
        else
            pairs.emplace_back("10." + std::to_string(i / 65536 % 256) + "." +
                                   std::to_string(i / 256 % 256) + "." + std::to_string(i % 256),
                               std::to_string(i % 65536));
        if (i == 200000)
            pairs.emplace_back(std::string(3 << 20, 'x'), "7778");
    }
    HeldAddresses held;
    for (const auto& [host, port] : pairs)
        held.Add(host, port);
    EXPECT_EQ(EntriesOf(held), EntriesOf(pairs));
}

TEST(HeldAddresses, NothingAddedGivesNothing) {
    EXPECT_TRUE(EntriesOf(HeldAddresses()).empty());
}

} // namespace
} // namespace quillmere::conversion
