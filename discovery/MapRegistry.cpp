/*
 * Holds registry values in memory, in an ordered map from hive and lower-case key to named texts.
 * Set lowers the key and value names it stores and the lookups lower theirs, so ASCII letter case
 * makes no difference, and Values gives the names back lowered. Strings and SubKeys go through
 * ViewsOf, asking the native view before the 32-bit one.
 */
#include "discovery/MapRegistry.h"

#include "conversion/TextScanning.h"

#include <algorithm>

namespace quillmere::discovery {

namespace {

using conversion::LoweredAscii;

// The key in the native view and, for a key below Software, in the 32-bit view.
std::vector<std::string> ViewsOf(std::string_view key) {
    std::string lower = LoweredAscii(key);
    // "Software\Id\" and "Software\Id" thus ask for the same key, and SubKeys can add exactly one
    // backslash of its own.
    while (!lower.empty() && lower.back() == '\\')
        lower.pop_back();
    std::vector<std::string> views{lower};
    if (auto wow64 = Wow64ViewKey(lower))
        views.push_back(std::move(*wow64));
    return views;
}

} // namespace

bool MapRegistry::Set(Hive hive, std::string_view key, std::string_view value, std::string text) {
    auto& values = keys_[{hive, LoweredAscii(key)}];
    auto [where, added] = values.try_emplace(LoweredAscii(value));
    // Only a new value counts towards the bound, so replacing an existing one succeeds even when
    // the registry is full. The new entry is already in the map when the bound is tested and has
    // to be taken out again.
    if (added) {
        if (size_ >= kMaxRegistryValues) {
            values.erase(where);
            return false;
        }
        ++size_;
    }
    where->second = std::move(text);
    return true;
}

std::vector<std::string> MapRegistry::Strings(Hive hive, std::string_view key,
                                              std::string_view value) const {
    std::vector<std::string> texts;
    const std::string name = LoweredAscii(value);
    for (const std::string& view : ViewsOf(key)) {
        const auto found = keys_.find({hive, view});
        if (found == keys_.end())
            continue;
        const auto text = found->second.find(name);
        if (text != found->second.end())
            AddRegistryString(texts, text->second);
    }
    return texts;
}

std::vector<MapRegistry::Value> MapRegistry::Values() const {
    std::vector<Value> values;
    for (const auto& [where, named] : keys_)
        for (const auto& [name, text] : named)
            values.push_back({where.first, where.second, name, text});
    return values;
}

std::vector<std::string> MapRegistry::SubKeys(Hive hive, std::string_view key) const {
    std::vector<std::string> names;
    for (const std::string& view : ViewsOf(key)) {
        const std::string prefix = view + '\\';
        // Keys with the same prefix lie next to each other in the map, so the walk starts at the
        // first of them and ends at the first key without it.
        for (auto it = keys_.lower_bound({hive, prefix});
             it != keys_.end() && it->first.first == hive && it->first.second.starts_with(prefix);
             ++it) {
            // Below "software\gog.com\games\", the key "software\gog.com\games\12\x" leaves "12\x"
            // and gives "12". With no further backslash find returns npos and the whole rest is
            // the name.
            const std::string rest = it->first.second.substr(prefix.size());
            AddRegistryString(names, rest.substr(0, rest.find('\\')));
        }
    }
    return names;
}

} // namespace quillmere::discovery
