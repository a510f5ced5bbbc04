// The window tests: one program, the windows in its own process, driven as a user would.

#include "tests/ui/win32/WindowTestSupport.h"
#include "ui/win32/Application.h"

#include <gtest/gtest.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && quillmere::testing::kHoldOption == argv[1])
        return quillmere::testing::HoldForWriting(argv[2]);
    quillmere::ui::win32::PrepareApplication(GetModuleHandleW(nullptr));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
