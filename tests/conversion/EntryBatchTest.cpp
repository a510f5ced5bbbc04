/*
 * Adds addresses to an EntryBatch and checks what reaches the list behind it: the text of each
 * entry, its place in the order, and that incomplete addresses are dropped. Entries are handed
 * over by Flush() or, at the latest, when the batch goes out of scope, so the tests read the list
 * only after the batch is gone.
 */
#include "conversion/EntryBatch.h"

#include "conversion/AddressEntry.h"

#include <gtest/gtest.h>

namespace quillmere::conversion {
namespace {

using Entries = std::vector<std::string>;

TEST(EntryBatch, BuildsHostPortAndTheSourceSuffix) {
    StringOutputList list;
    {
        EntryBatch entries(list);
        entries.AddHostPort("10.0.0.5", "778", kUT2004Suffix);
        entries.AddHostPort("example.org", "7778", kUT99Suffix);
        // The address is taken whole, port included, and only the suffix is added.
        entries.AddAddress("10.0.0.5:27960", kQ3Suffix);
        entries.Flush();
    }
    EXPECT_EQ(list.Entries(), (Entries{"10.0.0.5:778,u4=1,,,,", "example.org:7778,ut=1,,,,",
                                       "10.0.0.5:27960,q3=1,,,,"}));
}

TEST(EntryBatch, SkipsAnAddressWithoutHostOrPort) {
    StringOutputList list;
    {
        EntryBatch entries(list);
        entries.AddHostPort("", "778", kUT2004Suffix);
        entries.AddHostPort("10.0.0.5", "", kUT2004Suffix);
        entries.AddHostPort("", "", kUT99Suffix);
        entries.Flush();
    }
    EXPECT_TRUE(list.Entries().empty());
}

TEST(EntryBatch, AnEntryLargerThanItsBufferKeepsItsPlace) {
    // 307200 characters. The small entries before and after it show that what was gathered earlier
    // goes out first and that gathering resumes afterwards.
    const std::string host(std::size_t{300} * 1024, 'h');
    StringOutputList list;
    {
        EntryBatch entries(list);
        entries.AddHostPort("a", "1", kUT2004Suffix);
        entries.AddHostPort(host, "2", kUT2004Suffix);
        entries.AddAddress(host, kQ3Suffix);
        entries.AddHostPort("b", "3", kUT2004Suffix);
        // no Flush(): what was gathered is handed over all the same
    }
    EXPECT_EQ(list.Entries(),
              (Entries{"a:1,u4=1,,,,", host + ":2,u4=1,,,,", host + ",q3=1,,,,", "b:3,u4=1,,,,"}));
}

} // namespace
} // namespace quillmere::conversion
