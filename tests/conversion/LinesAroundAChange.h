#pragma once

#include "conversion/EInOutError.h"
#include "conversion/LineScanner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quillmere::testing {

// The lines a scanner gives from a file once the first has been read and the file then changed as
// change does, followed by "error: <message>" when the opening (open), a read or the closing
// failed. For tests of what a reader makes of a file another program changes under it.
inline std::vector<std::string>
LinesAroundAChange(const std::function<conversion::LineScanner()>& open,
                   const std::function<void()>& change) {
    std::vector<std::string> lines;
    try {
        conversion::LineScanner scanner = open();
        EXPECT_FALSE(scanner.AtEnd()) << "the file has a first line";
        lines.emplace_back(scanner.NextLine());
        change();
        while (!scanner.AtEnd())
            lines.emplace_back(scanner.NextLine());
        scanner.Close();
    } catch (const conversion::EInOutError& error) {
        lines.push_back(std::string("error: ") + error.what());
    }
    return lines;
}

} // namespace quillmere::testing
