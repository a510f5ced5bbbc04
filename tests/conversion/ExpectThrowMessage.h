#pragma once

#include "conversion/EInOutError.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <utility>

namespace quillmere::testing {

// Runs work, which must throw an EInOutError whose message (what()) is message; anything else
// fails the current test. Gives the error for checks of its code or path, or nothing when none
// was thrown. Other exceptions pass through, so that GoogleTest reports them as they are.
template <typename Work>
std::optional<conversion::EInOutError> ExpectThrowMessage(Work&& work, std::string_view message) {
    try {
        std::forward<Work>(work)();
    } catch (const conversion::EInOutError& error) {
        EXPECT_EQ(std::string_view(error.what()), message);
        return error;
    }
    ADD_FAILURE() << "no EInOutError was thrown; expected one saying \"" << message << '"';
    return std::nullopt;
}

} // namespace quillmere::testing
