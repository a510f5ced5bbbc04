/*
 * Checks the UTF-16 text of an error box: the path, an empty line, then the message with a closing
 * full stop. One test passes path and message directly from a table, the other lets an exception
 * supply them, and both expect the same layout.
 */
#include "ui/common/ErrorBox.h"

#include "conversion/EInOutError.h"

#include <gtest/gtest.h>

#include <stdexcept>

using quillmere::ui::common::ErrorBoxMessage;

TEST(ErrorBoxTest, NamesTheFileThenTheMessageWithItsFullStop) {
    struct Case {
        std::string_view path;
        std::string_view message;
        std::u16string_view text;
    };
    // With an empty path the empty line goes too, and with both parts empty so does the full stop.
    // A message already ending in a full stop or a comma gets nothing added.
    const Case cases[] = {
        {"/home/u/.ut2004/System/UT2004.ini", "I/O error 32",
         u"/home/u/.ut2004/System/UT2004.ini\n\nI/O error 32."},
        {"C:\\Игры\\Quake3\\baseq3\\q3config.cfg", "File access denied",
         u"C:\\Игры\\Quake3\\baseq3\\q3config.cfg\n\nFile access denied."},
        // A name that is not UTF-8 keeps its byte, shown in the legacy code page.
        {"/games/\xE9t\xE9/q3config.cfg", "I/O error 5",
         u"/games/\u00E9t\u00E9/q3config.cfg\n\nI/O error 5."},
        {"", "I/O error 32", u"I/O error 32."},
        {"", "Ends in a full stop.", u"Ends in a full stop."},
        {"", "Ends in a comma,", u"Ends in a comma,"},
        {"", "Нет доступа", u"Нет доступа."},
        {"", "", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " | " + std::string(c.message));
#ifdef _WIN32
        // Just one row holds the byte E9. The Cyrillic path is made of other bytes, so it still
        // runs on Windows.
        if (c.path.find('\xE9') != std::string_view::npos)
            continue; // Windows paths are UTF-8 inside the conversion; the legacy code page varies
#endif
        EXPECT_EQ(ErrorBoxMessage(c.path, c.message), c.text);
    }
}

TEST(ErrorBoxTest, TakesTheFileAndMessageFromTheFailure) {
    using quillmere::conversion::EInOutError;
    EXPECT_EQ(ErrorBoxMessage(EInOutError(32, "/games/UT2004.ini")),
              u"/games/UT2004.ini\n\nI/O error 32.");
    EXPECT_EQ(ErrorBoxMessage(std::runtime_error("Unknown failure")), u"Unknown failure.");
}
