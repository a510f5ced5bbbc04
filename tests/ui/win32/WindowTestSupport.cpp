/*
 * Lets tests work real windows and files: it drains the thread's message queue, fakes key presses,
 * answers modal windows and arranges files on disk. Keys are posted and then drained on one
 * thread, while ModalWatcher polls from another, because a modal loop keeps the test's thread
 * busy. Locking a file takes two processes, HeldByAnotherProcess in the parent and HoldForWriting
 * in the child, joined by a pipe that reports the file open.
 */
#include "tests/ui/win32/WindowTestSupport.h"

#include "ui/win32/Application.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

namespace quillmere::testing {

void ProcessPendingMessages() {
    // The program's own loop, for as long as something is queued.
    ui::win32::RunMessagesWhile([] {
        // PM_NOREMOVE leaves the message queued for the loop to fetch; removing it here would lose
        // it.
        MSG peeked{};
        return PeekMessageW(&peeked, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
    });
}

void PressKey(WORD key, bool shift, bool control) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    BYTE pressed[256];
    std::copy(std::begin(state), std::end(state), std::begin(pressed));
    // The high bit, 0x80, marks a key as down. Posted messages do not change the key state, so
    // Shift and Control are set here for the code that asks for them.
    pressed[VK_SHIFT] = shift ? 0x80 : 0;
    pressed[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(pressed);
    const HWND focused = GetFocus();
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    // The low word is the repeat count and bits 16 to 23 the scan code. Bits 30 and 31 of the
    // key-up message say the key was down and is being released: Tab, scan code 0x0F, gives
    // 0x000F0001 and then 0xC00F0001.
    PostMessageW(focused, WM_KEYDOWN, key, 1 | (static_cast<LPARAM>(scan) << 16));
    PostMessageW(focused, WM_KEYUP, key,
                 1 | (static_cast<LPARAM>(scan) << 16) | (LPARAM{1} << 30) | (LPARAM{1} << 31));
    ProcessPendingMessages();
    // Restored only after the drain, since the handlers read the state while the messages are
    // processed.
    SetKeyboardState(state);
}

namespace {

struct Search {
    HWND owner;
    const std::wstring* className;
    HWND found;
};

BOOL CALLBACK Visit(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == search->owner &&
        *search->className == className) {
        // FALSE ends the enumeration, so the first match wins; found stays null when nothing
        // matches.
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

// The thread starts within the initialiser list, which is sound because met_ and stop_ are
// declared before thread_ and so are already initialised. The lambda owns className and action, so
// nothing of the caller's has to outlive the call.
ModalWatcher::ModalWatcher(HWND owner, std::wstring className, std::function<void(HWND)> action)
    : thread_([this, owner, className = std::move(className), action = std::move(action)] {
          const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
          while (!stop_ && std::chrono::steady_clock::now() < deadline) {
              Search search{owner, &className, nullptr};
              EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
              if (search.found != nullptr) {
                  // Give the window's own set-up (focus, the file list) its turn first.
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
                  action(search.found);
                  // Set only after action returns, so a window that never came leaves it false.
                  met_ = true;
                  return;
              }
              std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
      }) {}

ModalWatcher::~ModalWatcher() {
    Met();
}

bool ModalWatcher::Met() {
    // The flag is read between polls only: a watcher that has already found its window still
    // finishes action before the join returns. The joinable test lets the destructor call this
    // again after a test has.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    return met_;
}

std::wstring TextOf(HWND window) {
    wchar_t text[4096] = {};
    // The size counts the terminator, so at most 4095 characters come back. The call waits for the
    // window's thread to answer, which it can do while it runs a message loop.
    SendMessageW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text));
    return text;
}

HeldByAnotherProcess::HeldByAnotherProcess(const std::filesystem::path& file) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" " + std::wstring(kHoldOption) +
                           L" \"" + file.wstring() + L"\"";

    // Makes both pipe ends inheritable; the read end is then taken out again, so the child gets
    // only the end it writes to.
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    // CreateProcessW may write into the command line, hence the mutable buffer.
    const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process_);
    // The parent's copy has to go before the read: with it open, a child that ended without a word
    // would leave ReadFile waiting for ever instead of failing.
    CloseHandle(writeEnd);
    if (started) {
        char said[5] = {};
        DWORD count = 0;
        held_ = ReadFile(readEnd, said, 4, &count, nullptr) && count == 4 &&
                std::string_view(said, 4) == "held";
    }
    CloseHandle(readEnd);
}

HeldByAnotherProcess::~HeldByAnotherProcess() {
    // Null when no child was started, so there is nothing to end or close.
    if (process_.hProcess == nullptr)
        return;
    TerminateProcess(process_.hProcess, 0);
    // Termination is asynchronous; the wait lets the child's file handle close before the test
    // touches the file again.
    WaitForSingleObject(process_.hProcess, 10000);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

int HoldForWriting(const wchar_t* path) {
    // What an editor or the running game does: open for writing, let others only read.
    const HANDLE file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    // Written only once the file is open, so the parent's read also waits for the lock. A failed
    // open returns without writing, and Held() is then false.
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "held", 4, &written, nullptr);
    Sleep(INFINITE);
    return 0;
}

TempTree::TempTree() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                           (L"quillmere-window-" + std::to_wstring(random()));
        // False means the name already exists, so another number is tried and a folder that was
        // there before is never adopted.
        if (std::filesystem::create_directory(path)) {
            root_ = path;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempTree::~TempTree() {
    // The error code overload keeps a file that cannot be removed from throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path TempTree::Write(const std::filesystem::path& relative,
                                      std::string_view bytes) const {
    // Backslashes throughout, as a user types a path: "/" is no separator to the file dialog.
    std::filesystem::path path = (root_ / relative).make_preferred();
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write a fixture file");
    return path;
}

FoundQ3Files::FoundQ3Files(const std::vector<std::wstring>& folders) {
    for (const std::wstring& folder : folders)
        tree_.Write(std::filesystem::path(L"Quake3") / folder / L"q3config.cfg", "seta name p\n");
    const DWORD length = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (length > 0) {
        std::wstring value(length, L'\0');
        // The first call counts the terminator and the second does not: a value of 5 characters
        // gives 6, then 5, and the resize drops the extra one.
        value.resize(GetEnvironmentVariableW(L"APPDATA", value.data(), length));
        oldAppData_ = value;
    }
    SetEnvironmentVariableW(L"APPDATA", tree_.Root().wstring().c_str());
}

FoundQ3Files::~FoundQ3Files() {
    // A null value deletes the variable, which restores the case where it was not set. This runs
    // before tree_ is destroyed, so APPDATA stops naming the folder before it is removed.
    SetEnvironmentVariableW(L"APPDATA", oldAppData_ ? oldAppData_->c_str() : nullptr);
}

std::filesystem::path FoundQ3Files::File(const std::wstring& folder) const {
    return (tree_.Root() / L"Quake3" / folder / L"q3config.cfg").make_preferred();
}

int ExpectedDpi() {
    const char* value = std::getenv("QUILLMERE_EXPECTED_DPI");
    return value == nullptr ? 96 : std::atoi(value);
}

} // namespace quillmere::testing
