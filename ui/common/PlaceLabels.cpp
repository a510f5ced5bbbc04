/*
 * Builds one label for each found file, in two passes. The first makes the plain labels from game,
 * place and prefix. The second needs them all at hand: it adds a folder name to those that occur
 * more than once, then a number to what still repeats an earlier result. Order and size follow the
 * input, so PickerChoices can pair labels with files by index.
 */
#include "ui/common/PlaceLabels.h"

#include <algorithm>
#include <string_view>

namespace quillmere::ui::common {

namespace {

constexpr std::string_view kDot = " \u00b7 ";

std::string_view PlaceText(discovery::Place place) {
    using discovery::Place;
    switch (place) {
    case Place::kNativePort:
        return "порт для Linux";
    case Place::kSteamLibrary:
        return "библиотека Steam";
    case Place::kRegistry:
        return "установка из реестра";
    case Place::kGog:
        return "GOG";
    case Place::kUserFolder:
        return "папка пользователя";
    case Place::kDefaultFolder:
        return "папка установки";
    case Place::kModFolder:
        return "мод";
    case Place::kVirtualStore:
        return "VirtualStore";
    }
    return "";
}

// The names of a path, either separator.
std::vector<std::string_view> Names(std::string_view path) {
    std::vector<std::string_view> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        // After the last name find_first_of gives npos, which min turns into the path's size;
        // start then passes the size and the loop ends.
        const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
        // Leading, doubled and trailing separators give no empty names.
        if (end > start)
            names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// The name n places above the file's own name, or "".
std::string_view NameAbove(std::string_view path, std::size_t n) {
    // For "/q3/osp/a.cfg", n = 1 gives "osp" and n = 2 gives "q3". The view points into path, not
    // into the local vector.
    const std::vector<std::string_view> names = Names(path);
    return names.size() > n ? names[names.size() - 1 - n] : std::string_view();
}

std::string Label(const discovery::FoundFile& file) {
    std::string label(discovery::GameName(file.game));
    label += kDot;
    label += PlaceText(file.place);
    if (file.place == discovery::Place::kModFolder) {
        label += ' ';
        label += NameAbove(file.path, 1);
    }
    if (file.prefixKind == discovery::Prefix::kWine)
        label += " (Wine)";
    else if (file.prefixKind == discovery::Prefix::kProton)
        label += " (Proton)";
    return label;
}

} // namespace

std::vector<std::string> PlaceLabels(const std::vector<discovery::FoundFile>& files) {
    std::vector<std::string> labels;
    labels.reserve(files.size());
    for (const discovery::FoundFile& file : files)
        labels.push_back(Label(file));
    std::vector<std::string> told;
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string label = labels[i];
        // Counted among the plain labels, not among told, so that the first of several equal ones
        // gets its folder as well.
        if (std::count(labels.begin(), labels.end(), labels[i]) > 1) {
            const std::string_view folder = NameAbove(files[i].path, 2);
            if (!folder.empty()) {
                label += kDot;
                label += folder;
            }
        }
        const std::string first = label;
        // A third equal label finds " 2" taken and becomes " 3"; the first keeps its text without
        // a number.
        for (int n = 2; std::find(told.begin(), told.end(), label) != told.end(); ++n)
            label = first + " " + std::to_string(n);
        told.push_back(std::move(label));
    }
    return told;
}

} // namespace quillmere::ui::common
