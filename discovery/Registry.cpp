/*
 * Translates lower-case key paths between the native and 32-bit registry views, and keeps lists of
 * registry texts free of empty and repeated entries.
 */
#include "discovery/Registry.h"

#include <algorithm>

namespace quillmere::discovery {

namespace {

constexpr std::string_view kSoftware = "software\\";
constexpr std::string_view kWow64 = "software\\wow6432node";

bool IsInWow64View(std::string_view lowerKey) {
    // The name must end where the prefix does: software\wow6432nodes is an ordinary native key.
    return lowerKey.starts_with(kWow64) &&
           (lowerKey.size() == kWow64.size() || lowerKey[kWow64.size()] == '\\');
}

} // namespace

std::optional<std::string> Wow64ViewKey(std::string_view lowerKey) {
    if (!lowerKey.starts_with(kSoftware) || IsInWow64View(lowerKey))
        return std::nullopt;
    return std::string(kWow64) + '\\' + std::string(lowerKey.substr(kSoftware.size()));
}

std::string NativeViewKey(std::string_view lowerKey) {
    // The view's root has no name after it to keep, and substr one past its end would throw.
    if (!IsInWow64View(lowerKey) || lowerKey.size() == kWow64.size())
        return std::string(lowerKey);
    return std::string(kSoftware) + std::string(lowerKey.substr(kWow64.size() + 1));
}

void AddRegistryString(std::vector<std::string>& texts, std::string text) {
    if (!text.empty() && std::find(texts.begin(), texts.end(), text) == texts.end())
        texts.push_back(std::move(text));
}

} // namespace quillmere::discovery
