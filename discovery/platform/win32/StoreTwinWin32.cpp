#include "discovery/VirtualStore.h"

#include "conversion/platform/win32/WideText.h"
#include "discovery/platform/DiscoveryPlatform.h"
#include "discovery/platform/win32/HostDrives.h"
#include "discovery/platform/win32/Win32Registry.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::discovery {

namespace {

// The path made whole against the current folder ("System" typed in the game's folder); the path
// as it is when that cannot be done.
std::string FullPath(const std::string& path) {
    const std::wstring wide = conversion::Wide(path);
    std::wstring full(MAX_PATH, L'\0');
    for (int tries = 0; tries < 2; ++tries) {
        const DWORD length =
            GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0)
            return path;
        if (length < full.size()) {
            full.resize(length);
            return conversion::Utf8(full);
        }
        full.resize(length);
    }
    return path;
}

} // namespace

std::optional<StoreTwin> StoreTwinOf(Game game, const std::string& named) {
    if (named.empty())
        return std::nullopt;
    const Win32Registry registry;
    const HostDrives drives;
    return FindStoreTwin(game, FullPath(named), registry, drives,
                         platform::EnvironmentVariable("LOCALAPPDATA"));
}

} // namespace quillmere::discovery
