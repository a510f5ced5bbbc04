/*
 * Checks the tables that describe the windows: control names, parents, bounds, tab order, captions
 * and pictures. Controls refer to their parents by name and hold bounds relative to them, so the
 * tests use the lookup by name and the function that turns such bounds into window coordinates.
 * Nothing is drawn; the tables are checked for consistency and against a few fixed values.
 */
#include "ui/common/WindowDescription.h"

#include <gtest/gtest.h>

#include <set>

using namespace quillmere::ui::common;

namespace {

// Keeps addresses, so each function must return a reference to an object that outlives the tests.
// A window missing from this list is not checked by the first test.
const WindowDescription* const kWindows[] = {&Form1Description(), &AboutDescription(),
                                             &ConfirmMergeDescription()};

} // namespace

// Both front ends take these facts for granted: a name finds one control, a parent exists, and
// every control lies inside the client area.
TEST(WindowDescriptionTest, EveryControlLiesInsideItsWindow) {
    for (const WindowDescription* window : kWindows) {
        SCOPED_TRACE(std::string(window->name));
        std::set<std::string_view> names;
        for (const ControlDescription& control : window->controls) {
            SCOPED_TRACE(std::string(control.name));
            EXPECT_TRUE(names.insert(control.name).second) << "the name is used twice";
            // A parent is either the window itself or a control of the same window.
            EXPECT_TRUE(control.parent == window->name ||
                        FindControl(*window, control.parent) != nullptr);
            const Bounds b = WindowBounds(*window, control);
            EXPECT_GE(b.left, 0);
            EXPECT_GE(b.top, 0);
            // The right and bottom edges may touch the client area's limit but not pass it.
            EXPECT_LE(b.left + b.width, window->clientWidth);
            EXPECT_LE(b.top + b.height, window->clientHeight);
        }
    }
}

TEST(WindowDescriptionTest, ControlsInsidePanelsAreOffsetByThePanel) {
    const WindowDescription& form = Form1Description();
    const ControlDescription* notice = FindControl(form, "Label1");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->parent, "Panel1");
    // These are window coordinates, with the panel's own position already added to the label's.
    EXPECT_EQ(WindowBounds(form, *notice), (Bounds{16, 333, 345, 17}));
    EXPECT_EQ(FindControl(form, "Label9"), nullptr);
}

TEST(WindowDescriptionTest, TabOrderIsTheMainWindowsFieldsFirst) {
    std::vector<std::string_view> names;
    for (const ControlDescription* control : TabOrder(Form1Description()))
        names.push_back(control->name);
    // The order follows neither the names nor the numbers: Memo1 comes before LabeledEdit3, and
    // the panel takes a place of its own among the fields. The about window has no entry at all.
    const std::vector<std::string_view> expected{
        "LabeledEdit1", "LabeledEdit2", "Memo1",        "Button1", "Panel1",
        "Button2",      "Button3",      "LabeledEdit3", "Button4", "Button5"};
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(TabOrder(AboutDescription()).empty());
}

TEST(WindowDescriptionTest, CaptionsHaveRoomAboveTheirFields) {
    // A caption as high as its font sits kCaptionGap pixels above its field, inside the window.
    const WindowDescription& form = Form1Description();
    for (const ControlDescription& control : form.controls) {
        if (control.kind != ControlKind::LabeledEdit)
            continue;
        SCOPED_TRACE(std::string(control.name));
        EXPECT_FALSE(control.text.empty());
        // Uses the field's own top, without a parent's offset: the gap and the font height
        // together must not exceed it, or the caption would start above the edge.
        EXPECT_GE(control.bounds.top - kCaptionGap - control.font.pixels, 0);
    }
}

// Each row's picture shows its own icon, from the one table both front ends read.
TEST(WindowDescriptionTest, EveryPictureHasItsOwnIcon) {
    std::set<std::string_view> pictures;
    for (const ControlDescription& control : Form1Description().controls)
        if (control.kind == ControlKind::Picture)
            pictures.insert(control.name);
    // Sets drop repeats, so a doubled row shows only through the result of insert. Comparing the
    // two sets then catches both a picture without a row and a row for a picture the window does
    // not have.
    std::set<std::string_view> described;
    std::set<std::string_view> icons;
    for (const PictureDescription& row : kPictures) {
        EXPECT_TRUE(described.insert(row.picture).second) << row.picture << " is listed twice";
        EXPECT_TRUE(icons.insert(row.icon).second) << row.icon << " is shown twice";
    }
    EXPECT_EQ(described, pictures);
}
