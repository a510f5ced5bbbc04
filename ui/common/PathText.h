#pragma once

#include <string>
#include <string_view>

namespace quillmere::ui::common {

// The folder part of a path in the platform's native separators: the path up to and including its
// last separator ("\" or ":" on Windows, "/" elsewhere). "C:\Games\UT2004\System\UT2004.ini"
// gives "C:\Games\UT2004\System\"; "/UT2004.ini" gives "/"; a path without one gives "".
std::u16string_view FolderOf(std::u16string_view nativePath);

// What a path field of a game folder takes for a picked or dropped path in native separators: for
// a folder, the folder itself with one trailing separator; for anything else, FolderOf the path.
std::u16string GameFolderText(std::u16string_view nativePath, bool isFolder);

} // namespace quillmere::ui::common
