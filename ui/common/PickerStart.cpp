#include "ui/common/PickerStart.h"

#include "ui/common/PlaceLabels.h"

namespace quillmere::ui::common {

namespace {

#ifdef _WIN32
constexpr std::string_view kSeparators = "\\/:";
#else
constexpr std::string_view kSeparators = "/";
#endif

} // namespace

std::string FolderPart(std::string_view path) {
    const std::size_t last = path.find_last_of(kSeparators);
    if (last == std::string_view::npos)
        return {};
    // The root keeps its separator: "/" and "C:\" are folders, "" and "C:" are not.
    const bool root = path.find_first_not_of(kSeparators) >= last ||
                      (last == 2 && path[1] == ':' && kSeparators.size() > 1);
    return std::string(path.substr(0, root ? last + 1 : last));
}

std::string PickerStartFolder(const PickerDescription& picker, const std::string& fieldPath,
                              const std::vector<discovery::FoundFile>& found,
                              const IsFolderTest& isFolder) {
    if (!fieldPath.empty()) {
        if (isFolder(fieldPath))
            return fieldPath;
        const std::string folder = FolderPart(fieldPath);
        return !folder.empty() && isFolder(folder) ? folder : std::string();
    }
    for (const discovery::FoundFile& file : found)
        if (file.game == picker.game)
            return FolderPart(file.path);
    return {};
}

std::vector<FoundChoice> PickerChoices(const PickerDescription& picker,
                                       const std::vector<discovery::FoundFile>& found) {
    std::vector<discovery::FoundFile> games;
    for (const discovery::FoundFile& file : found)
        if (file.game == picker.game)
            games.push_back(file);
    if (games.size() < 2)
        return {};
    // Labelled among the game's own files: a label names the game, so no other game's file could
    // take part in telling two of them apart.
    const std::vector<std::string> labels = PlaceLabels(games);
    std::vector<FoundChoice> choices;
    choices.reserve(games.size());
    for (std::size_t i = 0; i < games.size(); ++i)
        choices.push_back({labels[i], games[i].path});
    return choices;
}

std::string TorvixPickerStartFolder(const std::vector<discovery::FoundTorvixIni>& found) {
    return found.empty() ? std::string() : FolderPart(found.front().path);
}

} // namespace quillmere::ui::common
