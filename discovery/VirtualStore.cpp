#include "discovery/VirtualStore.h"

#include "conversion/TextScanning.h"
#include "discovery/WindowsDrives.h"

namespace quillmere::discovery {

std::optional<std::string> VirtualStoreFolder(std::string_view windowsFolder,
                                              std::string_view localAppData) {
    const auto parsed = ParseWindowsPath(windowsFolder);
    if (localAppData.empty() || !parsed || parsed->names.empty() ||
        (!conversion::EqualsIgnoringAsciiCase(parsed->names.front(), "Program Files") &&
         !conversion::EqualsIgnoringAsciiCase(parsed->names.front(), "Program Files (x86)")))
        return std::nullopt;
    std::string folder(localAppData);
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    folder += "\\VirtualStore";
    for (const std::string& name : parsed->names)
        folder += '\\' + name;
    return folder;
}

} // namespace quillmere::discovery
