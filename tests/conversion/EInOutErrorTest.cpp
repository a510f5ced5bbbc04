#include "conversion/EInOutError.h"

#include <gtest/gtest.h>

namespace quillmere::conversion {
namespace {

TEST(EInOutError, CarriesTheCodeAndItsMessage) {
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

TEST(ErrorBoxText, AddsAFullStopAfterACharacterAboveIt) {
    EXPECT_EQ(ErrorBoxText("I/O error 32"), "I/O error 32.");
    EXPECT_EQ(ErrorBoxText("File access denied"), "File access denied.");
    EXPECT_EQ(ErrorBoxText("Done."), "Done.");
    EXPECT_EQ(ErrorBoxText("Why?"), "Why?.") << "'?' comes after '.'";
    EXPECT_EQ(ErrorBoxText("Wait!"), "Wait!") << "'!' comes before '.'";
    EXPECT_EQ(ErrorBoxText("Dash-"), "Dash-");
    EXPECT_EQ(ErrorBoxText("Slash/"), "Slash/.");
    EXPECT_EQ(ErrorBoxText("caf\xE9"), "caf\xE9.") << "bytes above 127 are compared unsigned";
    EXPECT_EQ(ErrorBoxText(""), "");
}

} // namespace
} // namespace quillmere::conversion
