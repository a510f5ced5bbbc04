#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmere::discovery {

// Where Windows keeps a user's copy of a folder under Program Files: a program without a manifest
// (the Unreal games' and Quake III's own) that writes below Program Files without administrator
// rights has its writes redirected to %LOCALAPPDATA%\VirtualStore\<the path without its drive>,
// and then reads that copy. windowsFolder is a Windows path ("C:\Program Files (x86)\Unreal
// Tournament\System"); localAppData the user's local application data folder as a Windows path.
// Nothing for a folder that is not below a drive's "Program Files" or "Program Files (x86)" (in
// any letter case), or when localAppData is empty.
std::optional<std::string> VirtualStoreFolder(std::string_view windowsFolder,
                                              std::string_view localAppData);

} // namespace quillmere::discovery
