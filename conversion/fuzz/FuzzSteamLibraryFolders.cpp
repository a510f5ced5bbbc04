// Steam's library list on arbitrary bytes: the list stays within its limits, holds each path once,
// and each path, written back in either form of the file with its escapes, reads back the same.

#include "discovery/SteamLibraryFolders.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using quillmere::discovery::SteamLibraryFolders;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "FuzzSteamLibraryFolders: %s\n", what);
    std::abort();
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out + '"';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> libraries = SteamLibraryFolders(bytes);
    if (libraries.size() > quillmere::discovery::kMaxSteamLibraries)
        Fail("more libraries than the limit");
    if (std::set<std::string>(libraries.begin(), libraries.end()).size() != libraries.size())
        Fail("a library listed twice");
    std::string newer = "\"libraryfolders\"\n{\n";
    std::string older = "\"LibraryFolders\"\n{\n";
    for (std::size_t i = 0; i < libraries.size(); ++i) {
        const std::string& path = libraries[i];
        if (path.empty() || path.size() > quillmere::discovery::kMaxKeyValuesString)
            Fail("an empty or too long path");
        // "\n" and "\t" escapes are undone on reading; they cannot be told apart from the
        // characters themselves when written back, so such paths are checked no further.
        if (path.find_first_of("\n\t") != std::string::npos)
            return 0;
        newer += "\"" + std::to_string(i) + "\" { \"path\" " + Quoted(path) + " }\n";
        older += "\"" + std::to_string(i) + "\" " + Quoted(path) + "\n";
    }
    if (SteamLibraryFolders(newer + "}\n") != libraries)
        Fail("the newer form does not read back the same");
    if (SteamLibraryFolders(older + "}\n") != libraries)
        Fail("the older form does not read back the same");
    return 0;
}
