// Our INI reader against the system's profile service (GetPrivateProfileStringA), through which the
// games and their tools read their files: for a table of tricky files and the fuzz corpus, both
// must find the same sections and the same values.

#include "conversion/IniReader.h"
#include "conversion/TextScanning.h"
#include "conversion/UT99Favorites.h"

#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::conversion {
namespace {

namespace fs = std::filesystem;

// What the profile service answers for a key it does not find.
constexpr const char* kMissing = "\x01missing";

std::vector<std::string> SystemSectionNames(const std::string& path) {
    std::vector<char> buffer(1 << 20);
    const DWORD size = GetPrivateProfileSectionNamesA(
        buffer.data(), static_cast<DWORD>(buffer.size()), path.c_str());
    std::vector<std::string> names;
    for (std::size_t at = 0; at < size;) {
        const std::string name(buffer.data() + at);
        names.push_back(name);
        at += name.size() + 1;
    }
    return names;
}

std::string SystemValue(const std::string& path, const std::string& section,
                        const std::string& key) {
    // The buffer of the class library's INI reader: values are cut to 2047 characters.
    char buffer[2048];
    GetPrivateProfileStringA(section.c_str(), key.c_str(), kMissing, buffer, sizeof buffer,
                             path.c_str());
    return buffer;
}

std::vector<std::string> OurSectionNames(const std::string& text) {
    auto scanner = LineScanner::FromText(text);
    std::vector<std::string> names;
    while (!scanner.AtEnd()) {
        // The service lists no section without a name.
        const auto name = IniSectionName(scanner.NextLine());
        if (name && !name->empty())
            names.emplace_back(*name);
    }
    return names;
}

// The keys of a section in file order, each with the value of its first occurrence.
std::vector<std::pair<std::string, std::string>> OurKeys(const std::string& text,
                                                         const std::string& section) {
    auto scanner = LineScanner::FromText(text);
    std::vector<std::pair<std::string, std::string>> keys;
    ForEachKeyInSection(scanner, section, [&keys](std::string_view key, std::string_view value) {
        for (const auto& known : keys)
            if (EqualsIgnoringAsciiCase(known.first, key))
                return;
        keys.emplace_back(key, value);
    });
    return keys;
}

void ExpectSameAnswers(const std::string& text) {
    testing::TempFolder folder;
    const std::string path = folder.Write("UnrealTournament.ini", text);

    const std::vector<std::string> names = OurSectionNames(text);
    EXPECT_EQ(names, SystemSectionNames(path)) << "section names";

    for (const std::string& section : names) {
        if (section.empty())
            continue;
        const auto keys = OurKeys(text, section);
        std::map<std::string, std::string> ours;
        for (const auto& [key, value] : keys)
            ours.emplace(key, value);
        for (const char* key : {"FavoriteCount", "Favorites[0]", "Favorites[1]", "Favorites[2]"})
            ours.emplace(key, kMissing);
        for (const auto& [key, value] : ours) {
            std::string expected = value;
            for (const auto& [known, first] : keys)
                if (EqualsIgnoringAsciiCase(known, key))
                    expected = first;
            EXPECT_EQ(expected, SystemValue(path, section, key)) << "[" << section << "] " << key;
        }
    }
}

TEST(ProfileService, ReadsTrickyFilesAsWeDo) {
    const std::string longValue(3000, 'v');
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"as the game writes it", "[Engine.Engine]\r\nGameRenderDevice=x\r\n\r\n"
                                  "[UBrowser.UBrowserFavoritesFact]\r\nFavoriteCount=2\r\n"
                                  "Favorites[0]=A\\1.1.1.1\\1\\False\r\n"
                                  "Favorites[1]=B\\2.2.2.2\\2\\True\r\n"},
        {"a comment after the header", "[UBrowser.UBrowserFavoritesFact] ; mine\nFavoriteCount=1\n"
                                       "Favorites[0]=A\\1.1.1.1\\1\\False\n"},
        {"blanks inside the brackets", "[ UBrowser.UBrowserFavoritesFact ]\nFavoriteCount=1\n"},
        {"a tab inside the brackets", "[\tUBrowser.UBrowserFavoritesFact]\nFavoriteCount=1\n"},
        {"a later header with a comment ends the section",
         "[UBrowser.UBrowserFavoritesFact]\nFavoriteCount=2\n[Other] "
         ";x\nFavorites[1]=B\\2\\2\\False\n"},
        {"brackets doubled, left open or in the text",
         "[X]]\nA=1\n[[X]\nB=2\n[Y\nC=3\n[Z]w]\nD=4\n[]\nE=5\n"},
        {"comments, blanks and lines without an equals sign",
         "; head\n[S]\n; A=no\n\n  \t\nFavoriteCount\nFavorites[0]=1\n  Favorites[1] = spaced  \n"},
        {"quotes", "[S]\nFavorites[0]=\"quoted\"\nFavorites[1]='single'\nFavorites[2]=\"half\n"
                   "FavoriteCount=\" blanks inside \"\nMixed=\"a'\n"},
        {"duplicates: the first key and the first section win",
         "[S]\nFavorites[0]=first\nfavorites[0]=second\n[s]\nFavorites[1]=later section\n"},
        {"letter case of names", "[ubrowser.UBROWSERfavoritesfact]\nFAVORITECOUNT=3\n"},
        {"a long value", "[S]\nFavorites[0]=" + longValue + "\n"},
        {"an empty value", "[S]\nFavorites[0]=\nFavoriteCount= \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSameAnswers(c.text);
    }
}

TEST(ProfileService, ReadsTheFuzzCorpusAsWeDo) {
    std::size_t files = 0;
    for (const char* target : {"FuzzIniSection", "FuzzUT99Favorites"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(QUILLMERE_CORPUS_DIR) / target)) {
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            // Left out: names with a NUL byte, which the service's C strings cannot ask for; and
            // a Ctrl-Z, where our reader stops as the scanner does in every file, while the
            // service reads on.
            if (bytes.str().find_first_of(std::string("\0\x1A", 2)) != std::string::npos)
                continue;
            ExpectSameAnswers(bytes.str());
            ++files;
        }
    }
    EXPECT_GT(files, 0u) << "the corpus was found";
}

} // namespace
} // namespace quillmere::conversion
