/*
 * Pins the message that goes with each error code, and the rule by which a message gets a closing
 * full stop.
 */
#include "conversion/EInOutError.h"

#include <gtest/gtest.h>

namespace quillmere::conversion {
namespace {

TEST(EInOutError, CarriesTheCodeAndItsMessage) {
    // The first seven codes have a text of their own. The last three fall back to "I/O error" and
    // the number, which also covers zero and negative codes.
    const std::pair<int, const char*> cases[] = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {100, "Read beyond end of file"},
        {101, "Disk full"},
        {106, "Invalid numeric input"},
        {32, "I/O error 32"},
        {0, "I/O error 0"},
        {-1, "I/O error -1"},
    };
    for (const auto& [code, message] : cases) {
        const EInOutError error(code);
        EXPECT_EQ(error.Code(), code);
        EXPECT_STREQ(error.what(), message);
    }
}

// The last byte is compared with '.', which is 46. '/' (47) and '?' (63) lie above it and get a
// full stop, while '-' (45), '!' (33) and '.' itself do not. As a signed char, E9 would be -23 and
// get none.
TEST(WithClosingFullStop, AddsAFullStopAfterACharacterAboveIt) {
    EXPECT_EQ(WithClosingFullStop("I/O error 32"), "I/O error 32.");
    EXPECT_EQ(WithClosingFullStop("File access denied"), "File access denied.");
    EXPECT_EQ(WithClosingFullStop("Done."), "Done.");
    EXPECT_EQ(WithClosingFullStop("Why?"), "Why?.") << "'?' comes after '.'";
    EXPECT_EQ(WithClosingFullStop("Wait!"), "Wait!") << "'!' comes before '.'";
    EXPECT_EQ(WithClosingFullStop("Dash-"), "Dash-");
    EXPECT_EQ(WithClosingFullStop("Slash/"), "Slash/.");
    EXPECT_EQ(WithClosingFullStop("caf\xE9"), "caf\xE9.")
        << "bytes above 127 are compared unsigned";
    EXPECT_EQ(WithClosingFullStop(""), "");
}

} // namespace
} // namespace quillmere::conversion
