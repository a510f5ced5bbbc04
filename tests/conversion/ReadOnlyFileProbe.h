#pragma once

#include "conversion/EInOutError.h"
#include "conversion/ReadOnlyFile.h"

#include <string>

namespace quillmere::testing {

// The code opening the path fails with, or 0 when it opens.
inline int OpenErrorCode(const std::string& path) {
    try {
        conversion::ReadOnlyFile file(path);
    } catch (const conversion::EInOutError& error) {
        return error.Code();
    }
    return 0;
}

// Everything the file still holds, read in small pieces so that reads end mid-way.
inline std::string ReadAll(conversion::ReadOnlyFile& file) {
    std::string bytes;
    char buffer[7];
    while (const std::size_t count = file.Read(buffer, sizeof buffer))
        bytes.append(buffer, count);
    return bytes;
}

} // namespace quillmere::testing
