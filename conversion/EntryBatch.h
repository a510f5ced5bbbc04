#pragma once

#include "conversion/OutputList.h"

#include <cstring>
#include <memory>
#include <string_view>

namespace quillmere::conversion {

// The one writer of address entries: "host:port" or an address taken as it is, followed by the
// source's suffix (conversion/AddressEntry.h). A favourite without a host or without a port is no
// address the server tool could use, so it gives no entry.
// Gathers a reader's entries in a buffer and hands them to the list a buffer at a time
// (OutputList::AddEntries), so a file with millions of favourites costs one call per buffer
// rather than one per entry. The reader calls Flush() when its file is done; should reading fail
// half-way, the destructor still hands over what was gathered, as the entries appended before a
// failure stay in the list.
class EntryBatch {
  public:
    explicit EntryBatch(OutputList& list);
    ~EntryBatch();

    EntryBatch(const EntryBatch&) = delete;
    EntryBatch& operator=(const EntryBatch&) = delete;

    // host ":" port suffix; nothing when the host or the port is empty.
    void AddHostPort(std::string_view host, std::string_view port, std::string_view suffix) {
        if (host.empty() || port.empty())
            return;
        const std::size_t size = host.size() + 1 + port.size() + suffix.size() + 1;
        if (size > kCapacity - used_) {
            AddLarge(host, port, suffix);
            return;
        }
        char* out = buffer_.get() + used_;
        out = Put(out, host);
        *out++ = ':';
        out = Put(out, port);
        out = Put(out, suffix);
        *out = '\n';
        used_ += size;
    }

    // An entry a.b.c.d ":" port suffix for each of count records of kDottedRecordSize bytes: a
    // host's four numbers a to d, then a port, low byte first. Each is what AddHostPort gives for
    // that host and port written in decimal without leading zeros.
    static constexpr std::size_t kDottedRecordSize = 6;
    void AddDottedHostPorts(const unsigned char* records, std::size_t count,
                            std::string_view suffix);

    // address suffix, the address taken as it is.
    // NOLINTNEXTLINE(misc-no-recursion): AddLarge calls back only with an entry that fits.
    void AddAddress(std::string_view address, std::string_view suffix) {
        const std::size_t size = address.size() + suffix.size() + 1;
        if (size > kCapacity - used_) {
            AddLarge(address, {}, suffix);
            return;
        }
        char* out = Put(buffer_.get() + used_, address);
        out = Put(out, suffix);
        *out = '\n';
        used_ += size;
    }

    // Hands the gathered entries to the list.
    void Flush();

  private:
    static constexpr std::size_t kCapacity = std::size_t{256} * 1024;

    // Hosts, ports, addresses and suffixes are short: up to 32 bytes are copied inline, in two
    // moves that may overlap, rather than through a library call each.
    static char* Put(char* out, std::string_view text) {
        const char* const in = text.data();
        const std::size_t size = text.size();
        if (size > 16 && size <= 32) {
            std::memcpy(out, in, 16);
            std::memcpy(out + size - 16, in + size - 16, 16);
        } else if (size >= 8 && size <= 16) {
            std::memcpy(out, in, 8);
            std::memcpy(out + size - 8, in + size - 8, 8);
        } else if (size >= 4 && size < 8) {
            std::memcpy(out, in, 4);
            std::memcpy(out + size - 4, in + size - 4, 4);
        } else if (size > 0 && size < 4) { // an empty view may hold no pointer at all
            out[0] = in[0];
            out[size / 2] = in[size / 2];
            out[size - 1] = in[size - 1];
        } else if (size > 32) {
            std::memcpy(out, in, size);
        }
        return out + size;
    }
    // An entry that does not fit in what is left of the buffer; port empty: an address entry.
    void AddLarge(std::string_view first, std::string_view port, std::string_view suffix);

    OutputList& list_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

} // namespace quillmere::conversion
