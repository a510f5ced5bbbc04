#pragma once

#include "conversion/ByteSource.h"
#include "conversion/LineScanner.h"
#include "conversion/MemorySource.h"
#include "conversion/OutputList.h"
#include "conversion/VectorWidth.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How the tests of the three favourites readers run one and collect what it adds: from text in
// memory, read whole or in pieces, or from a source of their own (one that fails part-way).
namespace quillmere::testing {

using Entries = std::vector<std::string>;

// AddUT2004FavoritesFrom, AddUT99FavoritesFrom or AddQ3FavoritesFrom.
using FavoritesReader = std::function<void(conversion::LineScanner&, conversion::OutputList&)>;

// A reader's version that takes the vector width: AddUT99FavoritesAtWidth or
// AddQ3FavoritesAtWidth.
using FavoritesReaderAtWidth = void (*)(conversion::LineScanner&, conversion::OutputList&,
                                        conversion::VectorWidth);

// What a reader added, and the code of the EInOutError that ended its read (0: none ended it).
struct ReaderRun {
    Entries entries;
    int failure = 0;
};

// Runs the reader over the bytes the source gives. Another exception than an EInOutError is
// left to the test.
ReaderRun RunReader(const FavoritesReader& read, std::unique_ptr<conversion::ByteSource> source);

// The entries the reader adds from the text, read in pieces of pieceSize; a read that fails is a
// test failure.
Entries EntriesOf(const FavoritesReader& read, std::string text,
                  std::size_t pieceSize = conversion::MemorySource::kWhole);

// One row of a reader's table: what it shows, the text, and the entries it gives.
struct ReaderCase {
    const char* what;
    std::string text;
    Entries expected;
};

// Checks every row: the reader gives the expected entries from `header` followed by the row's text
// (header: a section the rows share, or nothing), read whole and again in pieces of 1 and of 7
// bytes, as a pipe or a slow disk may give them, so that no line is read differently when a
// read ends inside it.
void ExpectEntries(const FavoritesReader& read, std::span<const ReaderCase> cases,
                   std::string_view header = {});

// ExpectEntries for the reader at every width the processor runs, the portable one first.
void ExpectEntriesAtEveryWidth(FavoritesReaderAtWidth read, std::span<const ReaderCase> cases,
                               std::string_view header = {});

} // namespace quillmere::testing
