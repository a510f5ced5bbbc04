#include "tests/fuzz/IniSection.h"

#include "conversion/EInOutError.h"
#include "conversion/IniReader.h"
#include "tests/fuzz/FuzzReference.h"

namespace quillmere::fuzz {

IniSection IniSection::Load(const std::string& path, std::string_view sectionName) {
    try {
        conversion::LineScanner scanner(path);
        IniSection section = Parse(scanner, sectionName);
        scanner.Close();
        return section;
    } catch (const conversion::EInOutError&) {
        return {};
    }
}

IniSection IniSection::Parse(conversion::LineScanner& scanner, std::string_view sectionName) {
    IniSection section;
    conversion::ForEachKeyInSection(
        scanner, sectionName, [&section](std::string_view key, std::string_view value) {
            auto [place, added] = section.keys_.try_emplace(Lowered(std::string(key)), value);
            if (added)
                section.order_.emplace_back(key);
        });
    return section;
}

const std::string* IniSection::Find(std::string_view key) const {
    const auto found = keys_.find(Lowered(std::string(key)));
    return found == keys_.end() ? nullptr : &found->second;
}

std::string IniSection::ReadString(std::string_view key, std::string_view fallback) const {
    const std::string* value = Find(key);
    return value ? *value : std::string(fallback);
}

std::int32_t IniSection::ReadInteger(std::string_view key, std::int32_t fallback) const {
    const std::string* value = Find(key);
    if (!value)
        return fallback;
    return conversion::ParseIniInteger(*value).value_or(fallback);
}

} // namespace quillmere::fuzz
