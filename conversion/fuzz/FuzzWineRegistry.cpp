// A Wine prefix's registry file on arbitrary bytes: the registry stays within its limits, and
// the values read, written back as a registry file with Wine's escapes, read back the same.

#include "discovery/WineRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace quillmere::discovery;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "FuzzWineRegistry: %s\n", what);
    std::abort();
}

bool Everything(std::string_view) {
    return true;
}

// Quotes and backslashes escaped, control characters as \x escapes; other bytes as they are.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    MapRegistry registry;
    ReadWineRegistry(bytes, Hive::kMachine, registry, Everything);
    if (registry.Size() > kMaxRegistryValues)
        Fail("more values than the limit");

    std::string written = "WINE REGISTRY Version 2\n";
    MapRegistry kept; // the values short enough to be read back whatever their escapes
    for (const MapRegistry::Value& value : registry.Values()) {
        if (value.text.size() > kMaxRegistryText - 8 || value.key.size() > kMaxRegistryText - 8 ||
            value.name.size() > kMaxRegistryText - 8)
            continue;
        if (value.text.size() > kMaxRegistryText)
            Fail("a value longer than the limit");
        kept.Set(value.hive, value.key, value.name, value.text);
        written += "[" + Escaped(value.key) + "] 0\n\"" + Escaped(value.name) + "\"=\"" +
                   Escaped(value.text) + "\"\n";
    }
    MapRegistry reread;
    ReadWineRegistry(written, Hive::kMachine, reread, Everything);
    if (reread.Values() != kept.Values())
        Fail("the values written back do not read back the same");
    return 0;
}
