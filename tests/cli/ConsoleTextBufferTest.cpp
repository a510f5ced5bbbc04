// Text for a Windows console: UTF-8 written through a stream reaches the console's UTF-16 sink in
// whole characters, whichever way the writes cut it.

#include "cli/ConsoleTextBuffer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using quillmere::cli::ConsoleTextBuffer;

// Keeps each successful call to the sink as an entry of its own, so a test can check how the text
// was split as well as what it adds up to.
struct Console {
    std::vector<std::u16string> writes;
    bool fails = false;
    // The returned function holds a pointer to this Console, so the Console has to stay in place
    // and outlive the buffer that calls it.
    ConsoleTextBuffer::Sink Sink() {
        return [this](std::u16string_view text) {
            if (fails)
                return false;
            writes.emplace_back(text);
            return true;
        };
    }
    std::u16string Shown() const {
        std::u16string all;
        for (const std::u16string& write : writes)
            all += write;
        return all;
    }
};

TEST(ConsoleTextBuffer, ShowsCyrillicPathsAsWrittenWhereverTheWritesCutThem) {
    const std::string message =
        "quillmere-cli: C:\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B\\\xD0\x9D\xD0\xB5\xD1\x82: no such "
        "folder. \xF0\x9F\x8E\xAE\n";
    const std::u16string shown = u"quillmere-cli: C:\\Игры\\Нет: no such folder. \U0001F3AE\n";
    // Every cut of the message into two writes, each flushed, as std::cerr's unitbuf does.
    for (std::size_t cut = 0; cut <= message.size(); ++cut) {
        Console console;
        {
            // The inner scope ends the buffer's life before the text is compared, so whatever its
            // destructor hands on counts too.
            ConsoleTextBuffer buffer(console.Sink());
            std::ostream stream(&buffer);
            stream << message.substr(0, cut) << std::flush;
            stream << message.substr(cut) << std::flush;
            EXPECT_TRUE(stream.good());
        }
        EXPECT_EQ(console.Shown(), shown) << "cut at " << cut;
        for (const std::u16string& write : console.writes)
            EXPECT_FALSE(write.empty()) << "cut at " << cut;
    }
}

TEST(ConsoleTextBuffer, HandsTextOnAtLineEndsAndFlushes) {
    Console console;
    ConsoleTextBuffer buffer(console.Sink());
    std::ostream stream(&buffer);
    stream << "first";
    EXPECT_TRUE(console.writes.empty()) << "nothing before a line end or a flush";
    stream << " line\nsecond";
    // The line end sends out all that is buffered, "second" included, in one write; the text is
    // not cut at the line feed.
    EXPECT_EQ(console.writes, (std::vector<std::u16string>{u"first line\nsecond"}));
    stream << " and \xD0" << std::flush; // the first byte of "Я": it waits for the second
    EXPECT_EQ(console.Shown(), u"first line\nsecond and ");
    stream << "\xAF\n";
    EXPECT_EQ(console.Shown(), u"first line\nsecond and Я\n");
}

TEST(ConsoleTextBuffer, ShowsBytesThatAreNoCharacterAsReplacements) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string shown;
    };
    // Replacements go by the byte in these rows: C0 AF gives two, and so does E2 82, the start of
    // a three-byte character. A flush holds such a start back, as the test above shows for D0, so
    // the buffer's scope must end before its two marks are due.
    const Case cases[] = {
        {"a Latin-1 byte", "caf\xE9 ok\n", u"caf\uFFFD ok\n"},
        {"a stray continuation byte", "a\x80z\n", u"a\uFFFDz\n"},
        {"an overlong slash", "\xC0\xAF\n", u"\uFFFD\uFFFD\n"},
        {"an unfinished character at the end", "end \xE2\x82", u"end \uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        Console console;
        {
            ConsoleTextBuffer buffer(console.Sink());
            std::ostream stream(&buffer);
            stream << c.bytes << std::flush;
        }
        EXPECT_EQ(console.Shown(), c.shown) << c.what;
    }
}

TEST(ConsoleTextBuffer, AConsoleThatFailsFailsTheStream) {
    Console console;
    console.fails = true;
    ConsoleTextBuffer buffer(console.Sink());
    std::ostream stream(&buffer);
    // The line end alone makes the buffer call the sink; the sink's false comes back through the
    // stream as badbit, without a flush.
    stream << "a line\n";
    EXPECT_TRUE(stream.bad());
}

} // namespace
