/*
 * Works on the text of a path alone and never asks the file system, so the caller has to say
 * whether the path names a folder.
 */
#include "ui/common/PathText.h"

namespace quillmere::ui::common {

namespace {

#ifdef _WIN32
constexpr char16_t kSeparator = u'\\';
constexpr std::u16string_view kFolderEnds = u"\\:";
#else
constexpr char16_t kSeparator = u'/';
constexpr std::u16string_view kFolderEnds = u"/";
#endif

} // namespace

// The result is a view into nativePath and must not outlive its characters. On Windows "C:a.ini"
// gives "C:".
std::u16string_view FolderOf(std::u16string_view nativePath) {
    const std::size_t last = nativePath.find_last_of(kFolderEnds);
    return last == nativePath.npos ? std::u16string_view() : nativePath.substr(0, last + 1);
}

std::u16string GameFolderText(std::u16string_view nativePath, bool isFolder) {
    if (!isFolder)
        return std::u16string(FolderOf(nativePath));
    std::u16string text(nativePath);
    // An empty path becomes a lone separator.
    if (text.empty() || text.back() != kSeparator)
        text += kSeparator;
    return text;
}

} // namespace quillmere::ui::common
