#pragma once

// Plain, slow restatements of the conversion's rules that the fuzz targets hold the real code
// against. They are written differently on purpose (0-based indexes, whole-string searches), so
// that a slip in one is not repeated in the other.

#include "conversion/LineScanner.h"
#include "conversion/OutputList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::fuzz {

// Stops the run so that libFuzzer reports the input, with a message saying which rule broke.
[[noreturn]] void Fail(const char* rule);

inline void Check(bool holds, const char* rule) {
    if (!holds)
        Fail(rule);
}

// The lines a scanner gives for text without a byte-order mark: blanks and control bytes before a
// line are skipped, LF ends a line, CR is dropped, Ctrl-Z (26) ends the line and everything.
std::vector<std::string> ReferenceLines(std::string_view text);

// The 1-based position of needle in text, 0 when absent or when either is empty.
std::int64_t ReferencePos(std::string_view needle, std::string_view text);

// count bytes of text from the 1-based start, start below 1 taken as 1, cut at the end.
std::string ReferenceSlice(std::string_view text, std::int64_t start, std::int64_t count);

// The text with 'A' to 'Z' turned into 'a' to 'z', or the other way round.
std::string Lowered(std::string text);
std::string Raised(std::string text);

// The bytes as the line rules see them when they begin with a UTF-8 byte-order mark: without it.
std::string WithoutUtf8Mark(const std::string& bytes);
bool BeginsWithUtf16Mark(const std::string& bytes);

// One of the three favourites readers, fed from a scanner.
using Reader = void (*)(conversion::LineScanner&, conversion::OutputList&);
// The entries the rules give for the bytes as a whole file; nothing when they are not checked.
using Expectation = std::optional<std::vector<std::string>> (*)(const std::string& bytes);

// Reads the bytes with the reader as a whole file and checks what it appends: the entries the
// rules expect (rule names the rules), each at least two bytes of address followed by suffix.
// Returns the entries for checks of one reader's own.
std::vector<std::string> CheckReader(const std::uint8_t* data, std::size_t size, Reader read,
                                     Expectation expected, std::string_view suffix,
                                     const char* rule);

// Copies of the bytes libFuzzer hands over, taken apart field by field.
class FuzzInput final {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : bytes_(reinterpret_cast<const char*>(data), size) {}

    std::int64_t TakeInteger();                  // 8 bytes, or 0 when fewer are left
    std::string TakeText(std::size_t maxLength); // a length byte, then up to that many bytes
    std::string TakeRest();
    bool Empty() const { return bytes_.empty(); }

  private:
    std::string_view bytes_;
};

} // namespace quillmere::fuzz
