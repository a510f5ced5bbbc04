/*
 * Joins hosts, ports and source suffixes into entry texts and checks that the list keeps them in
 * the order they were added.
 */
#include "conversion/AddressEntry.h"

#include <gtest/gtest.h>

namespace quillmere::conversion {
namespace {

TEST(AddressEntry, BuildsHostPortAndTheSourceSuffix) {
    StringOutputList list;
    EXPECT_TRUE(AddHostPortEntry(list, "10.0.0.5", "778", kUT2004Suffix));
    EXPECT_TRUE(AddHostPortEntry(list, "example.org", "7778", kUT99Suffix));
    // This address already holds its port, so just the suffix is put after it.
    AddAddressEntry(list, "10.0.0.5:27960", kQ3Suffix);
    EXPECT_EQ(list.Entries(),
              (std::vector<std::string>{"10.0.0.5:778,u4=1,,,,", "example.org:7778,ut=1,,,,",
                                        "10.0.0.5:27960,q3=1,,,,"}));
}

TEST(AddressEntry, SkipsAnAddressWithoutHostOrPort) {
    StringOutputList list;
    // One missing half is enough: the call returns false and the list stays as it was.
    EXPECT_FALSE(AddHostPortEntry(list, "", "778", kUT2004Suffix));
    EXPECT_FALSE(AddHostPortEntry(list, "10.0.0.5", "", kUT2004Suffix));
    EXPECT_FALSE(AddHostPortEntry(list, "", "", kUT99Suffix));
    EXPECT_TRUE(list.Entries().empty());
}

} // namespace
} // namespace quillmere::conversion
