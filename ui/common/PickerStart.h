#pragma once

#include "discovery/FoundFile.h"
#include "discovery/TorvixIniFinder.h"
#include "ui/common/WindowDescription.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::ui::common {

// Whether a path (the conversion's form: UTF-8 on Windows, the file system's bytes elsewhere)
// names an existing folder.
using IsFolderTest = std::function<bool(const std::string& path)>;

// The folder a game's picker opens in, in the conversion's form, or "" for the system's choice:
//  - when its field is not empty, the folder the field names (the text itself when it is a folder,
//    else its folder part), when that folder exists; a field that names nothing that exists
//    leaves the choice to the system, never to a found folder the user did not type;
//  - when its field is empty, the folder of the first file found for the picker's game.
std::string PickerStartFolder(const PickerDescription& picker, const std::string& fieldPath,
                              const std::vector<discovery::FoundFile>& found,
                              const IsFolderTest& isFolder);

// A file found for a picker's game, as the picker offers it: named as the pickers name its folder
// (PlaceLabels, UTF-8) and its path in the conversion's form.
struct FoundChoice {
    std::string label;
    std::string path;

    bool operator==(const FoundChoice&) const = default;
};

// The files found for the picker's game that it offers to go to, in discovery's order (baseq3
// before the mods beside it), each with its label; none when fewer than two were found, since the
// one file's folder is where the picker starts anyway.
std::vector<FoundChoice> PickerChoices(const PickerDescription& picker,
                                       const std::vector<discovery::FoundFile>& found);

// The folder the torvix.ini picker opens in: that of the first torvix.ini found; "" when none.
std::string TorvixPickerStartFolder(const std::vector<discovery::FoundTorvixIni>& found);

// The folder part of a path in the conversion's form: up to its last separator ("\", "/" or ":"
// on Windows, "/" elsewhere), without it unless it is the root ("/", "C:\"); "" without one.
std::string FolderPart(std::string_view path);

} // namespace quillmere::ui::common
