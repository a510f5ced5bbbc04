/*
 * Takes a drive-letter path apart in one pass over its characters, and gives up the whole path at
 * the first thing it does not accept, so a caller never gets the front part of a refused path.
 */
#include "discovery/WindowsDrives.h"

#include "conversion/TextScanning.h"

namespace quillmere::discovery {

std::optional<WindowsPath> ParseWindowsPath(std::string_view path) {
    if (path.size() < 2 || path.size() > 1024 || path[1] != ':')
        return std::nullopt;
    const char drive = conversion::LowerAscii(path[0]);
    if (drive < 'a' || drive > 'z')
        return std::nullopt;
    if (path.size() > 2 && path[2] != '\\' && path[2] != '/')
        return std::nullopt; // "C:name" is relative to the drive's current folder
    WindowsPath parsed{drive, {}};
    std::string name;
    const auto endName = [&]() -> bool {
        if (name == "..")
            return false;
        if (!name.empty() && name != ".")
            parsed.names.push_back(name);
        name.clear();
        return true;
    };
    // Both separators end a name, and empty or "." names are dropped: "C:\Games\\.\UT/" gives 'c'
    // with "Games" and "UT".
    for (std::size_t i = 2; i < path.size(); ++i) {
        const char c = path[i];
        if (static_cast<unsigned char>(c) < 0x20)
            return std::nullopt;
        if (c == '\\' || c == '/') {
            if (!endName())
                return std::nullopt;
        } else {
            name.push_back(c);
        }
    }
    // The last name has no separator after it, so it is ended here; otherwise "C:\Games" would
    // lose its name and "C:\Games\.." would pass.
    if (!endName())
        return std::nullopt;
    return parsed;
}

} // namespace quillmere::discovery
