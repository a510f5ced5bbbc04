/*
 * Runs a favourites reader over a byte source and turns what it adds, or the error that stops it,
 * into plain values a test can compare. ExpectEntriesAtEveryWidth wraps a reader for
 * ExpectEntries, which goes through EntriesOf to RunReader.
 */
#include "tests/conversion/ReaderHarness.h"

#include "conversion/EInOutError.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace quillmere::testing {

ReaderRun RunReader(const FavoritesReader& read, std::unique_ptr<conversion::ByteSource> source) {
    // Built outside the try block, so an error thrown while the scanner is being set up reaches
    // the caller and is not recorded as a failure.
    conversion::LineScanner scanner(std::move(source));
    conversion::StringOutputList list;
    ReaderRun run;
    try {
        read(scanner, list);
    } catch (const conversion::EInOutError& error) {
        run.failure = error.Code();
    }
    // Taken after the catch, so entries added before a failed read are kept.
    run.entries = list.Entries();
    return run;
}

Entries EntriesOf(const FavoritesReader& read, std::string text, std::size_t pieceSize) {
    ReaderRun run =
        RunReader(read, std::make_unique<conversion::MemorySource>(std::move(text), pieceSize));
    // A non-fatal check, because the fatal kind returns without a value and cannot be used in this
    // function.
    EXPECT_EQ(run.failure, 0) << "a read from memory failed";
    // A member of a local is not moved by itself on return; without the move the list would be
    // copied.
    return std::move(run.entries);
}

void ExpectEntries(const FavoritesReader& read, std::span<const ReaderCase> cases,
                   std::string_view header) {
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = std::string(header) + c.text;
        for (const std::size_t pieceSize :
             {conversion::MemorySource::kWhole, std::size_t{1}, std::size_t{7}}) {
            EXPECT_EQ(EntriesOf(read, text, pieceSize), c.expected)
                << "read in pieces of " << pieceSize << " bytes (0: whole)";
        }
    }
}

void ExpectEntriesAtEveryWidth(FavoritesReaderAtWidth read, std::span<const ReaderCase> cases,
                               std::string_view header) {
    for (const conversion::VectorWidth width : conversion::AvailableVectorWidths()) {
        SCOPED_TRACE("vector width " + std::to_string(static_cast<int>(width)));
        ExpectEntries([read, width](conversion::LineScanner& scanner,
                                    conversion::OutputList& list) { read(scanner, list, width); },
                      cases, header);
    }
}

} // namespace quillmere::testing
