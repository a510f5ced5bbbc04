#include "conversion/UT99Favorites.h"

#include "conversion/AddressEntry.h"
#include "conversion/EInOutError.h"
#include "conversion/EntryBatch.h"
#include "conversion/FileSystem.h"
#include "conversion/GameFileNames.h"
#include "conversion/IniReader.h"
#include "conversion/TextScanning.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quillmere::conversion {

namespace {

// The game writes a flag after the port saying whether the player keeps their own description.
constexpr std::string_view kFlagMarkers[] = {"\\False", "\\True"};

// The number N of a key "Favorites[N]" (any letter case, N in decimal without leading zeros),
// or -1 for any other key.
std::int64_t FavoriteNumber(std::string_view key) {
    constexpr std::string_view prefix = "favorites[";
    if (key.size() < prefix.size() + 2 || key.back() != ']')
        return -1;
    if (!EqualsIgnoringAsciiCase(key.substr(0, prefix.size()), prefix))
        return -1;
    const std::string_view digits = key.substr(prefix.size(), key.size() - prefix.size() - 1);
    if (digits.size() > 10 || (digits.size() > 1 && digits.front() == '0'))
        return -1;
    std::int64_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

// Description\host\port\False: the host and port of a favourite's value; empty when it has none.
// The text between the first backslash and the first flag is split at its first backslash, and the
// port is cut to 10 characters. The backslashes are visited in order, each once: the first opens
// the host, the second ends it, and the first one that begins a flag ends the port.
std::pair<std::string_view, std::string_view> HostAndPort(std::string_view value) {
    constexpr auto none = std::string_view::npos;
    std::size_t first = none;
    std::size_t second = none;
    for (std::size_t at = value.find('\\'); at != none; at = value.find('\\', at + 1)) {
        const std::string_view rest = value.substr(at);
        if (rest.starts_with(kFlagMarkers[0]) || rest.starts_with(kFlagMarkers[1])) {
            if (second == none)
                return {}; // no backslash between the host and the port
            return {value.substr(first + 1, second - first - 1),
                    value.substr(second + 1, std::min<std::size_t>(10, at - second - 1))};
        }
        if (first == none)
            first = at;
        else if (second == none)
            second = at;
    }
    return {}; // no flag
}

// Entries kept back until the section has been read through: a file that fails part-way must add
// none of its favourites, rather than those before the failure. A million favourites are held in
// about 16 MiB: each entry's address alone (the suffix, the same for all, is put back on the way
// out), in blocks that are filled one after another rather than one buffer copied as it grows.
// The addresses are written by EntryBatch, which hands them over here as the list it fills.
class HeldEntries final : public OutputList {
  public:
    HeldEntries() : addresses_(*this) {}

    // host:port; nothing when the host or the port is empty.
    void AddHostPort(std::string_view host, std::string_view port) {
        addresses_.AddHostPort(host, port, {});
    }

    void AppendTo(OutputList& list) {
        addresses_.Flush();
        EntryBatch entries(list);
        for (const std::string_view block : blocks_) {
            for (std::size_t at = 0; at < block.size();) {
                const std::size_t end = block.find('\n', at);
                entries.AddAddress(block.substr(at, end - at), kUT99Suffix);
                at = end + 1;
            }
        }
        entries.Flush();
    }

  private:
    // What addresses_ hands over: one address, or many each followed by a line feed. Each block
    // takes whole addresses while they fit in the room it has.
    void Clear() override {}
    void Add(std::string_view address) override {
        if (Room() < address.size() + 1)
            NewBlock(address.size() + 1);
        blocks_.back().append(address).push_back('\n');
    }
    void AddEntries(std::string_view addresses) override {
        while (!addresses.empty()) {
            const std::size_t room = Room();
            // npos + 1 is 0: not even the first address fits
            const std::size_t take = addresses.size() <= room
                                         ? addresses.size()
                                         : addresses.substr(0, room).rfind('\n') + 1;
            if (take == 0) {
                NewBlock(addresses.find('\n') + 1);
                continue;
            }
            blocks_.back().append(addresses.substr(0, take));
            addresses.remove_prefix(take);
        }
    }

    std::size_t Room() const {
        return blocks_.empty() ? 0 : blocks_.back().capacity() - blocks_.back().size();
    }
    void NewBlock(std::size_t least) {
        blocks_.emplace_back();
        blocks_.back().reserve(std::max(kBlockSize, least));
    }

    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;
    std::vector<std::string> blocks_; // each address followed by a line feed, which none holds
    EntryBatch addresses_;            // last: flushed into blocks_ while they are still there
};

// The favourites of a section in number order, each number once (the first key of a number in
// the file wins), and only those below the count. A file as the game writes it has the count
// first and the favourites in order: those are appended as they come. Whatever arrives out of
// order, or before the count, waits until the section has been read.
class FavoriteCollector final {
  public:
    explicit FavoriteCollector(HeldEntries& held) : held_(held) {}

    void Visit(std::string_view key, std::string_view value) {
        if (EqualsIgnoringAsciiCase(key, "FavoriteCount")) {
            if (!countSeen_)
                count_ = ParseIniInteger(value).value_or(1);
            countSeen_ = true;
            return;
        }
        const std::int64_t number = FavoriteNumber(key);
        if (number < next_)
            return; // not a favourite, or one whose number has been settled
        const auto [host, port] = HostAndPort(value);
        if (countSeen_ && number == next_ && waiting_.empty()) {
            if (number < count_)
                held_.AddHostPort(host, port);
            ++next_;
            return;
        }
        waiting_.push_back({number, pieces_.size(), host.size(), port.size()});
        pieces_.append(host).append(port);
    }

    // Appends the favourites still waiting, once the whole section has been read.
    void Finish() {
        const auto byNumber = [](const Waiting& x, const Waiting& y) {
            return x.number < y.number;
        };
        if (!std::is_sorted(waiting_.begin(), waiting_.end(), byNumber))
            std::stable_sort(waiting_.begin(), waiting_.end(), byNumber);
        std::int64_t previous = next_ - 1;
        for (const Waiting& favorite : waiting_) {
            if (favorite.number >= count_)
                break;
            if (favorite.number == previous)
                continue;
            previous = favorite.number;
            const std::string_view host =
                std::string_view(pieces_).substr(favorite.offset, favorite.hostLength);
            const std::string_view port = std::string_view(pieces_).substr(
                favorite.offset + favorite.hostLength, favorite.portLength);
            held_.AddHostPort(host, port);
        }
        waiting_.clear();
    }

  private:
    struct Waiting {
        std::int64_t number;
        std::size_t offset; // of the host in pieces_, the port right behind it
        std::size_t hostLength;
        std::size_t portLength;
    };

    HeldEntries& held_;
    bool countSeen_ = false;
    std::int64_t count_ = 1; // a missing count reads as one favourite
    std::int64_t next_ = 0;  // the numbers below have been settled
    std::vector<Waiting> waiting_;
    std::string pieces_; // the hosts and ports of the waiting favourites
};

void Collect(LineScanner& scanner, HeldEntries& held) {
    FavoriteCollector favorites(held);
    // Only the favourite keys that exist are visited, rather than every number up to the count:
    // a damaged count such as 2147483647 must not cost billions of look-ups.
    ForEachKeyInSection(scanner, kUT99FavoritesSection,
                        [&favorites](std::string_view key, std::string_view value) {
                            favorites.Visit(key, value);
                        });
    favorites.Finish();
}

} // namespace

void AddUT99FavoritesFrom(LineScanner& scanner, OutputList& list) {
    HeldEntries held;
    Collect(scanner, held);
    held.AppendTo(list);
}

std::string UT99FilePath(const std::string& folder) {
    return GameFilePath(folder, kUT99FileName);
}

void AddUT99Favorites(const std::string& folder, OutputList& list) {
    const std::string path = UT99FilePath(folder);
    if (!IsExistingFile(path))
        return;
    // A file that cannot be read, wholly or in part, counts as absent: it adds no entry, and this
    // source never ends a run.
    NamingTheFileWhenMemoryRunsOut(path, [&] {
        HeldEntries held;
        try {
            LineScanner scanner(path);
            Collect(scanner, held);
            scanner.Close();
        } catch (const EInOutError&) {
            return;
        }
        held.AppendTo(list);
    });
}

} // namespace quillmere::conversion
