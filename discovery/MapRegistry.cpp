#include "discovery/MapRegistry.h"

#include <algorithm>

namespace quillmere::discovery {

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

namespace {

// The key in the native view and, for a key below Software, in the 32-bit view.
std::vector<std::string> ViewsOf(std::string_view key) {
    std::string lower = LowerAscii(key);
    while (!lower.empty() && lower.back() == '\\')
        lower.pop_back();
    std::vector<std::string> views{lower};
    constexpr std::string_view kSoftware = "software\\";
    if (lower.starts_with(kSoftware) && !lower.starts_with("software\\wow6432node"))
        views.push_back("software\\wow6432node\\" + lower.substr(kSoftware.size()));
    return views;
}

void AddOnce(std::vector<std::string>& texts, std::string text) {
    if (std::find(texts.begin(), texts.end(), text) == texts.end())
        texts.push_back(std::move(text));
}

} // namespace

bool MapRegistry::Set(Hive hive, std::string_view key, std::string_view value, std::string text) {
    auto& values = keys_[{hive, LowerAscii(key)}];
    auto [where, added] = values.try_emplace(LowerAscii(value));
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
    const std::string name = LowerAscii(value);
    for (const std::string& view : ViewsOf(key)) {
        const auto found = keys_.find({hive, view});
        if (found == keys_.end())
            continue;
        const auto text = found->second.find(name);
        if (text != found->second.end())
            AddOnce(texts, text->second);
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
        for (auto it = keys_.lower_bound({hive, prefix});
             it != keys_.end() && it->first.first == hive && it->first.second.starts_with(prefix);
             ++it) {
            const std::string rest = it->first.second.substr(prefix.size());
            AddOnce(names, rest.substr(0, rest.find('\\')));
        }
    }
    return names;
}

} // namespace quillmere::discovery
