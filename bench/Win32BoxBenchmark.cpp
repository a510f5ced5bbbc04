// Under Wine or on Windows: what the main window adds of its own to the time Memo1 takes to show
// many entries, beside a bare EDIT given the same text:
//
//   quillmere-box-benchmark.exe FOLDER [TURNS]     (FOLDER holds a UT2004.ini; TURNS default 7)
//
// Each turn clicks Button1 with FOLDER in the UT2004 field, timed from the click until Memo1 has
// been painted, and then gives a bare EDIT of Memo1's styles, font and size, in a window of the
// form's size, the text Memo1 ended with, in one WM_SETTEXT, timed until it has been painted. The
// two take turns, each shown alone while it is timed. Prints the medians of wall time and of the
// process's CPU time for both, and their difference: the window's own share.

#include "ui/win32/Application.h"
#include "ui/win32/Unit1.h"
#include "ui/win32/WideText.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using quillmere::ui::win32::TForm1;

double WallSeconds() {
    LARGE_INTEGER now{}, frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double CpuSeconds() {
    FILETIME created{}, exited{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto seconds = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime) /
               1e7;
    };
    return seconds(kernel) + seconds(user);
}

void ProcessPendingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

struct Times {
    double wall;
    double cpu;
};

template <typename Work> Times Timed(HWND painted, Work work) {
    const double wall = WallSeconds();
    const double cpu = CpuSeconds();
    work();
    UpdateWindow(painted);
    ProcessPendingMessages();
    return {WallSeconds() - wall, CpuSeconds() - cpu};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: quillmere-box-benchmark FOLDER [TURNS]\n");
        return 2;
    }
    const int turns =
        argc > 2 ? std::max(1, static_cast<int>(std::wcstol(argv[2], nullptr, 10))) : 7;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    quillmere::ui::win32::PrepareApplication(instance);

    TForm1 form;
    const HWND memo = form.Control("Memo1");
    SetWindowTextW(form.Control("LabeledEdit1"), argv[1]);

    RECT formRect{}, memoRect{};
    GetWindowRect(form.Handle(), &formRect);
    GetWindowRect(memo, &memoRect);
    MapWindowPoints(HWND_DESKTOP, form.Handle(), reinterpret_cast<POINT*>(&memoRect), 2);
    const HWND bare =
        CreateWindowExW(0, L"STATIC", L"bare", WS_OVERLAPPEDWINDOW, formRect.left, formRect.top,
                        formRect.right - formRect.left, formRect.bottom - formRect.top, nullptr,
                        nullptr, instance, nullptr);
    const HWND edit =
        CreateWindowExW(WS_EX_STATICEDGE, L"EDIT", L"",
                        WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
                            ES_AUTOHSCROLL | WS_VSCROLL,
                        memoRect.left, memoRect.top, memoRect.right - memoRect.left,
                        memoRect.bottom - memoRect.top, bare, nullptr, instance, nullptr);
    SendMessageW(edit, WM_SETFONT, SendMessageW(memo, WM_GETFONT, 0, 0), FALSE);
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);

    std::vector<double> formWall, formCpu, bareWall, bareCpu;
    std::wstring text;
    for (int turn = 0; turn < turns; ++turn) {
        ShowWindow(bare, SW_HIDE);
        ShowWindow(form.Handle(), SW_SHOW);
        SetWindowTextW(memo, L"");
        ProcessPendingMessages();
        const Times clicked =
            Timed(form.Handle(), [&] { SendMessageW(form.Control("Button1"), BM_CLICK, 0, 0); });
        formWall.push_back(clicked.wall);
        formCpu.push_back(clicked.cpu);
        text = quillmere::ui::win32::WindowText(memo);

        ShowWindow(form.Handle(), SW_HIDE);
        ShowWindow(bare, SW_SHOW);
        SetWindowTextW(edit, L"");
        ProcessPendingMessages();
        const Times set = Timed(bare, [&] {
            SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        });
        bareWall.push_back(set.wall);
        bareCpu.push_back(set.cpu);
    }
    const long long lines = SendMessageW(edit, EM_GETLINECOUNT, 0, 0);
    std::printf("Memo1, click to painted: wall %.3f s, cpu %.3f s (%zu characters, %lld lines)\n",
                Median(formWall), Median(formCpu), text.size(), lines);
    std::printf("bare EDIT, WM_SETTEXT to painted: wall %.3f s, cpu %.3f s\n", Median(bareWall),
                Median(bareCpu));
    std::printf("the window's own share: wall %.3f s, cpu %.3f s (medians of %d turns)\n",
                Median(formWall) - Median(bareWall), Median(formCpu) - Median(bareCpu), turns);
    DestroyWindow(bare);
    return 0;
}
