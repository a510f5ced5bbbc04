/*
 * Feeds Wine registry text to ReadWineRegistry and looks at what arrives in a MapRegistry through
 * Strings, SubKeys and Size. One sample file serves the tests of value types, escapes and key
 * filtering, while damaged and oversized texts are built on the spot. The reader is expected to
 * drop what it cannot use and carry on with the next line.
 */
#include "discovery/WineRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmere::discovery {
namespace {

using Texts = std::vector<std::string>;

// A key filter that accepts every key, for tests that are not about filtering.
bool Everything(std::string_view) {
    return true;
}

// The text does not decide the hive: values are stored under the one passed in.
MapRegistry Read(std::string_view text, Hive hive = Hive::kMachine) {
    MapRegistry registry;
    ReadWineRegistry(text, hive, registry, Everything);
    return registry;
}

// C++ escaping comes on top of Wine's, so four backslashes here are two in the file and one in the
// value. The Steam header and path end in CR LF and the other lines in LF, so both line ends are
// covered.
constexpr const char* kSystemReg =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\Machine\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Software\\\\Unreal Technology\\\\Installed Apps\\\\UT2004] 1700000000\n"
    "#time=1da0000000000\n"
    "\"CDKey\"=\"ABCDE\"\n"
    "\"Folder\"=\"C:\\\\UT2004\"\n"
    "\"Version\"=dword:00000cf6\n"
    "\n"
    "[Software\\\\Wow6432Node\\\\Valve\\\\Steam] 1700000001\r\n"
    "\"InstallPath\"=str(2):\"C:\\\\Program Files (x86)\\\\Steam\"\r\n"
    "\"Blob\"=hex:01,02,\\\n"
    "  03,04\n"
    "@=\"the default\"\n"
    "\n"
    "[Software\\\\GOG.com\\\\Games\\\\1441704920] 1700000002\n"
    "\"path\"=\"D:\\\\\\x0418\\x0433\\x0440\\x044b\\\\Quake III Arena\"\n"
    "\"emoji\"=\"\\xd83c\\xdfae \\xdc00\"\n"
    "\"quoted\"=\"say \\\"hi\\\"\\t\\101\"\n";

// The lookups vary the letter case of keys and value names, which must not matter.
TEST(WineRegistryTest, ReadsStringValuesOfEachKey) {
    const MapRegistry registry = Read(kSystemReg);
    EXPECT_EQ(registry.Strings(Hive::kMachine,
                               "software\\unreal technology\\installed apps\\ut2004", "FOLDER"),
              Texts{"C:\\UT2004"});
    // Numbers and binary values are not strings; the line after a continuation is skipped.
    EXPECT_EQ(registry.Strings(Hive::kMachine,
                               "Software\\Unreal Technology\\Installed Apps\\UT2004", "Version"),
              Texts{});
    // The 32-bit view answers for the key outside Wow6432Node; str(2) is a string too.
    EXPECT_EQ(registry.Strings(Hive::kMachine, "Software\\Valve\\Steam", "InstallPath"),
              Texts{"C:\\Program Files (x86)\\Steam"});
    // The @ line holds the key's default value, which is stored under the empty name.
    EXPECT_EQ(registry.Strings(Hive::kMachine, "Software\\Valve\\Steam", ""), Texts{"the default"});
    EXPECT_EQ(registry.Strings(Hive::kUser, "Software\\Valve\\Steam", "InstallPath"), Texts{});
}

// \x0418 becomes the UTF-8 bytes D0 98. The pair d83c dfae gives 0x10000 + (0x3C << 10) + 0x3AE =
// 0x1F3AE, four bytes in UTF-8.
TEST(WineRegistryTest, UndoesWineEscapes) {
    const MapRegistry registry = Read(kSystemReg);
    const std::string key = "Software\\GOG.com\\Games\\1441704920";
    EXPECT_EQ(registry.Strings(Hive::kMachine, key, "path"),
              Texts{"D:\\\xd0\x98\xd0\xb3\xd1\x80\xd1\x8b\\Quake III Arena"});
    // A surrogate pair is one character; a lone low surrogate is U+FFFD.
    EXPECT_EQ(registry.Strings(Hive::kMachine, key, "emoji"),
              Texts{"\xf0\x9f\x8e\xae \xef\xbf\xbd"});
    // \101 is octal for 65, the letter A.
    EXPECT_EQ(registry.Strings(Hive::kMachine, key, "quoted"), Texts{"say \"hi\"\tA"});
    // Subkeys come back as their last name only, not as full paths.
    EXPECT_EQ(registry.SubKeys(Hive::kMachine, "Software\\GOG.com\\Games"), Texts{"1441704920"});
}

TEST(WineRegistryTest, KeepsOnlyTheWantedKeys) {
    MapRegistry registry;
    // The filter sees the key in lower case with single backslashes, although the file writes
    // Software\\GOG.com.
    ReadWineRegistry(kSystemReg, Hive::kUser, registry,
                     [](std::string_view key) { return key.starts_with("software\\gog.com"); });
    EXPECT_EQ(registry.Strings(Hive::kUser, "Software\\Valve\\Steam", "InstallPath"), Texts{});
    EXPECT_EQ(
        registry.Strings(Hive::kUser, "Software\\GOG.com\\Games\\1441704920", "quoted").size(), 1u);
}

// The value after the unclosed header belongs to no key and is dropped. A missing closing quote or
// equals sign costs only its own line.
TEST(WineRegistryTest, DamagedLinesAreSkipped) {
    const MapRegistry registry = Read("[Unclosed\n\"a\"=\"1\"\n"
                                      "[K] 1\n"
                                      "\"unterminated\"=\"value\n"
                                      "\"noequals\"\"x\"\n"
                                      "\"x\"=\"\\x\"\n"
                                      "\"ok\"=\"fine\"\n"
                                      "junk line\n"
                                      "\"last\"=\"no end");
    EXPECT_EQ(registry.Strings(Hive::kMachine, "K", "ok"), Texts{"fine"});
    // With no hexadecimal digits after it, \x yields a NUL character and the value is kept.
    EXPECT_EQ(registry.Strings(Hive::kMachine, "K", "x"), Texts{std::string(1, '\0')});
    // Only "x" and "ok" count, which shows that the other lines left nothing behind.
    EXPECT_EQ(registry.Size(), 2u);
}

TEST(WineRegistryTest, HostileFilesAreCutAtTheLimits) {
    std::string many = "[K] 1\n";
    // Ten values more than the limit, all under one key, so Size() must stop exactly at the limit.
    for (std::size_t i = 0; i < kMaxRegistryValues + 10; ++i)
        many += "\"v" + std::to_string(i) + "\"=\"x\"\n";
    EXPECT_EQ(Read(many).Size(), kMaxRegistryValues);

    // A value over the text limit is left out whole rather than shortened, and the value after it
    // is still read.
    const std::string huge(kMaxRegistryText + 10, 'a');
    const MapRegistry registry = Read("[K] 1\n\"big\"=\"" + huge + "\"\n\"small\"=\"b\"\n");
    EXPECT_EQ(registry.Strings(Hive::kMachine, "K", "big"), Texts{});
    EXPECT_EQ(registry.Strings(Hive::kMachine, "K", "small"), Texts{"b"});
}

} // namespace
} // namespace quillmere::discovery
