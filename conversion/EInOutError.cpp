/*
 * Turns error codes and caught exceptions into the message and file path to show. The constructor
 * builds the text through IoErrorMessage, so FailureMessage gets it back from what().
 */
#include "conversion/EInOutError.h"

#include <new>

namespace quillmere::conversion {

EInOutError::EInOutError(int code, std::string path)
    : std::runtime_error(IoErrorMessage(code)), code_(code), path_(std::move(path)) {}

std::string IoErrorMessage(int code) {
    switch (code) {
    case 2:
        return "File not found";
    case 3:
        return "Invalid filename";
    case 4:
        return "Too many open files";
    case 5:
        return "File access denied";
    case 100:
        return "Read beyond end of file";
    case 101:
        return "Disk full";
    case 106:
        return "Invalid numeric input";
    default:
        return "I/O error " + std::to_string(code);
    }
}

std::string FailureMessage(const std::exception& failure) {
    // Matches EOutOfMemory too, which derives from std::bad_alloc.
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return "Out of memory";
    return failure.what();
}

std::string FailurePath(const std::exception& failure) {
    if (const auto* error = dynamic_cast<const EInOutError*>(&failure))
        return error->Path();
    // A second cast is needed, as EOutOfMemory is no EInOutError.
    if (const auto* error = dynamic_cast<const EOutOfMemory*>(&failure))
        return error->Path();
    return {};
}

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    // Compared as unsigned, so a final byte above 127 gets the stop even where char is signed; "!"
    // (33, below 46) gets none.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

} // namespace quillmere::conversion
