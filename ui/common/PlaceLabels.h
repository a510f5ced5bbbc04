#pragma once

#include "discovery/FoundFile.h"

#include <string>
#include <vector>

namespace quillmere::ui::common {

// The names the pickers give the folders of the files found, UTF-8, one per file in order: the
// game and the place in Russian ("UT2004 · библиотека Steam", "Q3 · мод osp"), with " (Wine)" or
// " (Proton)" for a file inside a prefix. Files that would get the same name are told apart by
// the name of the game's folder (the one above System or above the mod folder) after it
// ("UT99 · порт для Linux · .utpg"), and where that is the same too, by a number.
std::vector<std::string> PlaceLabels(const std::vector<discovery::FoundFile>& files);

} // namespace quillmere::ui::common
