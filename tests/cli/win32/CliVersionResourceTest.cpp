// The version block of quillmere-cli.exe, read the way Explorer's Details tab reads it: the
// translation list names the string table, which must carry the project's one version, the same
// version as the numeric block, and the names that identify the file.

#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

std::wstring Widened(const char* ascii) {
    std::wstring text;
    for (; *ascii != '\0'; ++ascii) {
        text += static_cast<wchar_t>(*ascii);
    }
    return text;
}

// The program is built into the folder of this test program.
std::wstring CliPath() {
    std::vector<wchar_t> self(32768);
    const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    std::wstring path(self.data(), length);
    path.erase(path.find_last_of(L"\\/") + 1);
    return path + Widened(QUILLMERE_CLI);
}

class CliVersionResource : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::wstring path = CliPath();
        DWORD unused = 0;
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &unused);
        ASSERT_NE(size, 0u) << "no version resource; error " << GetLastError();
        block_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block_.data()));
    }

    void* Value(const std::wstring& key) {
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(block_.data(), key.c_str(), &value, &length) || length == 0) {
            return nullptr;
        }
        return value;
    }

    // A string of the first table the translation list names; "<missing>" when there is none.
    std::wstring String(const wchar_t* name) {
        const auto* translation = static_cast<const WORD*>(Value(L"\\VarFileInfo\\Translation"));
        if (translation == nullptr) {
            return L"<missing>";
        }
        wchar_t key[64];
        std::swprintf(key, 64, L"\\StringFileInfo\\%04x%04x\\%ls", translation[0], translation[1],
                      name);
        const auto* value = static_cast<const wchar_t*>(Value(key));
        return value == nullptr ? L"<missing>" : std::wstring(value);
    }

    std::vector<unsigned char> block_;
};

TEST_F(CliVersionResource, NamesTheProductTheFileAndTheProjectVersion) {
    const struct {
        const wchar_t* name;
        std::wstring expected;
    } cases[] = {
        {L"ProductName", L"Quillmere"},
        {L"ProductVersion", Widened(QUILLMERE_VERSION)},
        {L"FileVersion", Widened(QUILLMERE_VERSION)},
        {L"OriginalFilename", Widened(QUILLMERE_CLI)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(String(c.name), c.expected) << "value " << testing::PrintToString(c.name);
    }
    EXPECT_NE(String(L"FileDescription"), L"<missing>");
    EXPECT_NE(String(L"FileDescription"), L"");
}

TEST_F(CliVersionResource, NumericVersionIsTheProjectVersion) {
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Value(L"\\"));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    for (const auto& [most, least] :
         {std::pair{fixed->dwFileVersionMS, fixed->dwFileVersionLS},
          std::pair{fixed->dwProductVersionMS, fixed->dwProductVersionLS}}) {
        // Three parts as the project writes its version, a fourth only when it is set.
        std::wstring text = std::to_wstring(HIWORD(most)) + L"." + std::to_wstring(LOWORD(most)) +
                            L"." + std::to_wstring(HIWORD(least));
        if (LOWORD(least) != 0) {
            text += L"." + std::to_wstring(LOWORD(least));
        }
        EXPECT_EQ(text, Widened(QUILLMERE_VERSION));
    }
}

} // namespace
