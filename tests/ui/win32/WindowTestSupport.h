#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::testing {

// Delivers the messages already queued for this thread as the program's event loop does, Tab and
// Enter through the dialog manager included.
void ProcessPendingMessages();

// A key pressed and released on the focused window of this thread, as the keyboard would: the
// messages go through the event loop. shift and control are held meanwhile.
void PressKey(WORD key, bool shift = false, bool control = false);

// Waits, on a thread of its own, for a visible top-level window of className that owner owns
// (never found by its title, which a translation would change), and runs action on it there while
// the test's thread sits in the modal loop that shows it. Gives up after 20 seconds.
class ModalWatcher {
  public:
    ModalWatcher(HWND owner, std::wstring className, std::function<void(HWND)> action);
    ~ModalWatcher();
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;

    // Whether the window came up (and action ran); stops the watching. Call it once the step that
    // shows the window has returned: a modal window keeps that step from returning until action
    // has answered it.
    bool Met();

  private:
    std::atomic<bool> met_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A child window's text, read from any thread.
std::wstring TextOf(HWND window);

// Holds a file open for writing, sharing it with readers only, from another process (this very
// program started again with kHoldOption), until destroyed.
class HeldByAnotherProcess {
  public:
    explicit HeldByAnotherProcess(const std::filesystem::path& file);
    ~HeldByAnotherProcess();
    HeldByAnotherProcess(const HeldByAnotherProcess&) = delete;
    HeldByAnotherProcess& operator=(const HeldByAnotherProcess&) = delete;

    bool Held() const noexcept { return held_; }

  private:
    PROCESS_INFORMATION process_{};
    bool held_ = false;
};

inline constexpr std::wstring_view kHoldOption = L"--hold-for-writing";
// The child's side: opens the file, says "held" on standard output, then waits to be ended.
int HoldForWriting(const wchar_t* path);

// A fresh folder under the temporary folder, removed with its contents at the end.
class TempTree {
  public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::filesystem::path& Root() const noexcept { return root_; }
    // Writes bytes into root/relative (folders created) and gives the file's path.
    std::filesystem::path Write(const std::filesystem::path& relative,
                                std::string_view bytes) const;

  private:
    std::filesystem::path root_;
};

// %APPDATA% pointed at a fresh folder while it lives, so that discovery finds there, and only
// there, the Quake III files (ioquake3's %APPDATA%\Quake3) a test writes: baseq3's and any mod's.
class FoundQ3Files {
  public:
    // Writes a q3config.cfg into Quake3\<folder> for each folder given (baseq3 first).
    explicit FoundQ3Files(const std::vector<std::wstring>& folders);
    ~FoundQ3Files();
    FoundQ3Files(const FoundQ3Files&) = delete;
    FoundQ3Files& operator=(const FoundQ3Files&) = delete;

    // The file written into Quake3\<folder>.
    std::filesystem::path File(const std::wstring& folder) const;

  private:
    TempTree tree_;
    std::optional<std::wstring> oldAppData_;
};

// The dpi the window tests expect the screen to have: QUILLMERE_EXPECTED_DPI, 96 when unset.
int ExpectedDpi();

} // namespace quillmere::testing
