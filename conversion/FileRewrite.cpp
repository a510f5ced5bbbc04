#include "conversion/FileRewrite.h"

#include "conversion/MergeRefused.h"
#include "conversion/SystemErrorCode.h"

namespace quillmere::conversion {

FileRewrite::FileRewrite(const std::string& path) : path_(path), target_(TargetOf(path)) {
    try {
        try {
            Open();
        } catch (...) {
            ReleaseLock(); // a failed constructor runs no destructor
            throw;
        }
    } catch (const EInOutError& error) {
        // A folder or a FIFO where the file should be is said in words; a file held by another
        // program is that, whatever it is. The reader names the file it opened, the target of a
        // link: the messages name the path given.
        if (error.Code() != kSharingViolation) {
            if (const std::string instead = WhatIsThereInstead(path_); !instead.empty())
                throw MergeRefused(instead, path_);
        }
        throw EInOutError(error.Code(), path_);
    }
}

} // namespace quillmere::conversion
