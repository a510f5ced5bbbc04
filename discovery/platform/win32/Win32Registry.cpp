/*
 * Reads string values and subkey names from the Windows registry. Each question is put to the
 * 64-bit view and then the 32-bit view, since a program may have registered in either, and the
 * answers go into one list through AddRegistryString. A key or value that cannot be read in one
 * view does not stop the other from being tried.
 */
#include "discovery/platform/win32/Win32Registry.h"

#include "conversion/platform/win32/WideText.h"

#include <algorithm>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::discovery {

namespace {

constexpr DWORD kMaxCharacters = 32768;
constexpr DWORD kMaxSubKeys = 256;

HKEY RootOf(Hive hive) {
    return hive == Hive::kMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

// Holds one open key for a scope, with null for a key that could not be opened. It cannot be
// copied, as two owners would close the same key twice.
class OpenKey {
  public:
    OpenKey(Hive hive, std::string_view key, REGSAM view) {
        const std::wstring wide = conversion::Wide(key);
        if (RegOpenKeyExW(RootOf(hive), wide.c_str(), 0, KEY_READ | view, &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~OpenKey() {
        if (key_)
            RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    HKEY Get() const noexcept { return key_; }

  private:
    HKEY key_ = nullptr;
};

} // namespace

std::vector<std::string> Win32Registry::Strings(Hive hive, std::string_view key,
                                                std::string_view value) const {
    std::vector<std::string> texts;
    const std::wstring name = conversion::Wide(value);
    for (const REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY}) {
        const OpenKey open(hive, key, view);
        if (!open.Get())
            continue;
        // One character more than the call is told of: a registry string may be stored without its
        // terminator.
        std::wstring buffer(kMaxCharacters + 1, L'\0');
        DWORD type = 0;
        DWORD bytes = kMaxCharacters * sizeof(wchar_t);
        if (RegQueryValueExW(open.Get(), name.c_str(), nullptr, &type,
                             reinterpret_cast<BYTE*>(buffer.data()), &bytes) != ERROR_SUCCESS ||
            (type != REG_SZ && type != REG_EXPAND_SZ))
            continue;
        // The size is in bytes and counts stored terminators: "C:\Games" with one is 18 bytes, 9
        // characters, and 8 after the trailing nulls are removed.
        buffer.resize(bytes / sizeof(wchar_t));
        while (!buffer.empty() && buffer.back() == L'\0')
            buffer.pop_back();
        if (type == REG_EXPAND_SZ) {
            std::wstring expanded(kMaxCharacters + 1, L'\0');
            // The length given counts the terminator, hence the 1 taken off below; one above the
            // limit means the text did not fit.
            const DWORD length =
                ExpandEnvironmentStringsW(buffer.c_str(), expanded.data(), kMaxCharacters);
            if (length == 0 || length > kMaxCharacters)
                continue;
            expanded.resize(length - 1);
            buffer = std::move(expanded);
        }
        AddRegistryString(texts, conversion::Utf8(buffer));
    }
    return texts;
}

std::vector<std::string> Win32Registry::SubKeys(Hive hive, std::string_view key) const {
    std::vector<std::string> names;
    for (const REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY}) {
        const OpenKey open(hive, key, view);
        if (!open.Get())
            continue;
        // The limit holds for each view on its own. Running past the last subkey is reported as a
        // failure too, and ends the loop.
        for (DWORD index = 0; index < kMaxSubKeys; ++index) {
            wchar_t name[256];
            // Set anew each round, because the call replaces the buffer's size with the name's
            // length. A key name has at most 255 characters, so 256 leaves room for the
            // terminator.
            DWORD length = 256;
            if (RegEnumKeyExW(open.Get(), index, name, &length, nullptr, nullptr, nullptr,
                              nullptr) != ERROR_SUCCESS)
                break;
            AddRegistryString(names, conversion::Utf8(std::wstring_view(name, length)));
        }
    }
    return names;
}

} // namespace quillmere::discovery
