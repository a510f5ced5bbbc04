#include "ui/common/ErrorBox.h"

#include <gtest/gtest.h>

using quillmere::ui::common::ErrorBoxMessage;

TEST(ErrorBoxTest, MessageEndsWithAFullStopAndShowsItsBytesAsText) {
    struct Case {
        std::string_view message;
        std::u16string_view text;
    };
    const Case cases[] = {
        {"I/O error 32", u"I/O error 32."},
        {"File access denied", u"File access denied."},
        {"Ends in a full stop.", u"Ends in a full stop."},
        {"Ends in a comma,", u"Ends in a comma,"},
        {"Нет доступа", u"Нет доступа."},
        {"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message));
        EXPECT_EQ(ErrorBoxMessage(c.message), c.text);
    }
}
