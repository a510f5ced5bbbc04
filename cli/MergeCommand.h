#pragma once

#include "cli/StreamOutputList.h"

#include <string>
#include <vector>

namespace quillmere::cli {

// --merge: puts the entries of a finished run into the [Address] section of torvix.ini (see
// conversion/AddressSectionMerge.h for what goes where and what is left out,
// conversion/FileRewrite.h for how the file is held, checked and replaced); this only says what
// they did. With dryRun the lines that would be added go to out, one a line (as the entries of a
// run without --merge do), and nothing is written. On standard error: one line naming each entry
// left out, then one line naming the file that says what happened ("2 entries added, 1 already in
// torvix.ini, 3 repeated in the games' lists.") or why nothing was written. Returns the exit
// status: 0 also when nothing was new (the file is then left alone) and when the file was replaced
// but its folder could not be flushed afterwards (said as a warning); 1 on any failure before the
// file was replaced, the file untouched; a missing file is a failure and is never created.
int MergeIntoTorvixFile(const std::string& path, const std::vector<std::string>& entries,
                        bool dryRun, StreamOutputList& out);

} // namespace quillmere::cli
