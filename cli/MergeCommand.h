#pragma once

#include "cli/StreamOutputList.h"

#include <string>
#include <vector>

namespace quillmere::cli {

// --merge: puts the entries of a finished run into the [Address] section of torvix.ini (see
// conversion/AddressSectionMerge.h for what goes where, conversion/FileRewrite.h for how the file
// is replaced). With dryRun the lines that would be added go to out, one a line (as the entries of
// a run without --merge do), and nothing is written. One line on standard error says what happened
// or why nothing was written, naming the file. Returns the exit status: 0 also when nothing was new
// (the file is then left alone), 1 on any failure, the file untouched; a missing file is a failure
// and is never created.
int MergeIntoTorvixFile(const std::string& path, const std::vector<std::string>& entries,
                        bool dryRun, StreamOutputList& out);

} // namespace quillmere::cli
