#include "ui/common/ConvertAndReport.h"

#include "conversion/OutputList.h"
#include "tests/GameFixtures.h"
#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace quillmere::ui::common {
namespace {

// What a window is asked to do, in order: "show" with the entries then in the list, or "box" with
// the error box's text.
struct Window {
    conversion::StringOutputList list;
    std::vector<std::string> shown;
    std::vector<std::u16string> boxes;
    int failingShows = 0;                    // so many shows run out of memory first
    conversion::OutputList* runInto = &list; // what the run fills (list, or one in front of it)

    void Run(const std::string& ut2004, const std::string& ut99, const std::string& q3) {
        ConvertAndReport(
            ut2004, ut99, q3, *runInto,
            [this] {
                if (failingShows > 0) {
                    --failingShows;
                    throw std::bad_alloc();
                }
                std::string text;
                for (const std::string& entry : list.Entries())
                    text += entry + "\n";
                shown.push_back(text);
            },
            [this](const std::u16string& text) {
                boxes.push_back(text);
                shown.push_back("box");
            });
    }
};

// The list that runs out of memory after so many entries, as a run over a huge file does.
class ShortOfMemory final : public conversion::OutputList {
  public:
    explicit ShortOfMemory(conversion::OutputList& inner, int room) : inner_(inner), room_(room) {}
    void Clear() override { inner_.Clear(); }
    void Add(std::string_view entry) override {
        if (room_-- == 0)
            throw std::bad_alloc();
        inner_.Add(entry);
    }

  private:
    conversion::OutputList& inner_;
    int room_;
};

TEST(ConvertAndReport, ARunShowsItsEntriesOnceAndNoBox) {
    testing::TempFolder folder;
    Window window;
    window.Run(folder.MakeFolder("UT2004"), "",
               folder.Write("q3config.cfg", testing::GameFixture("q3config.cfg")));
    EXPECT_EQ(window.shown, (std::vector<std::string>{"10.0.0.8:27960,q3=1,,,,\n"}));
    EXPECT_TRUE(window.boxes.empty());
}

TEST(ConvertAndReport, AFailedRunShowsWhatItReadThenTheBox) {
    testing::TempFolder folder;
    folder.Write("UT2004/UT2004.ini", testing::GameFixture("UT2004.ini"));
    const std::string q3 = folder.Write("q3config.cfg", testing::GameFixture("q3config.cfg"));
    testing::ExclusiveLock lock(q3);
    Window window;
    window.Run(folder.Path() + "/UT2004", "", q3);
    EXPECT_EQ(window.shown,
              (std::vector<std::string>{"10.0.0.5:778,u4=1,,,,\n10.0.0.6:7778,u4=1,,,,\n", "box"}));
    // The box names the file that failed (the temporary folder's path is ASCII), then why.
    const std::u16string q3Text(q3.begin(), q3.end());
    EXPECT_EQ(window.boxes, (std::vector<std::u16string>{q3Text + u"\n\nI/O error 32."}));
}

TEST(ConvertAndReport, RunningOutOfMemoryShowsTheBoxEvenWhenShowingRunsOutToo) {
    testing::TempFolder folder;
    folder.Write("UT2004/UT2004.ini", testing::GameFixture("UT2004.ini"));
    for (const int failingShows : {0, 1}) {
        SCOPED_TRACE(failingShows);
        Window window;
        window.failingShows = failingShows;
        ShortOfMemory list(window.list, 1);
        window.runInto = &list;
        window.Run(folder.Path() + "/UT2004", "", "");
        // The entry read before is shown, unless showing it runs out of memory as well.
        const std::vector<std::string> shown =
            failingShows == 0 ? std::vector<std::string>{"10.0.0.5:778,u4=1,,,,\n", "box"}
                              : std::vector<std::string>{"box"};
        EXPECT_EQ(window.shown, shown);
        // The box names the file whose reading ran out of memory (an ASCII temporary path).
#ifdef _WIN32
        const std::string ut2004 = folder.Path() + "/UT2004\\ut2004.ini";
#else
        const std::string ut2004 = folder.Path() + "/UT2004/UT2004.ini";
#endif
        EXPECT_EQ(window.boxes,
                  (std::vector<std::u16string>{std::u16string(ut2004.begin(), ut2004.end()) +
                                               u"\n\nOut of memory."}));
    }
}

} // namespace
} // namespace quillmere::ui::common
