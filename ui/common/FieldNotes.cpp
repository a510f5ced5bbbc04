#include "ui/common/FieldNotes.h"

#include "conversion/EInOutError.h"
#include "conversion/FileSystem.h"
#include "conversion/GameFileNames.h"
#include "conversion/MissingInput.h"
#include "conversion/ReadOnlyFile.h"
#include "conversion/UT2004Favorites.h"
#include "conversion/UT99Favorites.h"
#include "ui/common/EntryText.h"

namespace quillmere::ui::common {

namespace {

using conversion::MissingInput;

std::u16string Reason(MissingInput why, std::string_view fileName) {
    switch (why) {
    case MissingInput::kNone:
        break;
    case MissingInput::kNoSuchFolder:
        return u"Нет такой папки.";
    case MissingInput::kNotAFolder:
        return u"Это не папка.";
    case MissingInput::kNoGameFile:
        return u"В этой папке нет файла " + EntryText(fileName) + u".";
    case MissingInput::kAccessDenied:
        return u"Нет доступа: папку нельзя открыть.";
    case MissingInput::kCannotBeListed:
        return u"Папку нельзя просмотреть.";
    case MissingInput::kNoSuchFile:
        return u"Нет такого файла.";
    case MissingInput::kNotAFile:
        return u"Это не файл.";
    }
    return {};
}

// Why a file that is there cannot be read (held open for writing by another program, say);
// empty when it can.
std::u16string WhyUnreadable(const std::string& path) {
    try {
        const conversion::ReadOnlyFile file(path);
    } catch (const std::exception& failure) {
        return EntryText(conversion::WithClosingFullStop(conversion::FailureMessage(failure)));
    }
    return {};
}

} // namespace

std::vector<FieldNote> FieldNotes(const std::string& ut2004Folder, const std::string& ut99Folder,
                                  const std::string& q3File) {
    std::vector<FieldNote> notes;
    const auto add = [&notes](std::string_view field, std::u16string text) {
        if (!text.empty())
            notes.push_back({field, std::move(text)});
    };
    add("LabeledEdit1", Reason(conversion::WhyFolderGivesNothing(
                                   ut2004Folder, conversion::UT2004FilePath(ut2004Folder)),
                               conversion::kUT2004FileName));
    const std::string ut99File = conversion::UT99FilePath(ut99Folder);
    std::u16string ut99 =
        Reason(conversion::WhyFolderGivesNothing(ut99Folder, ut99File), conversion::kUT99FileName);
    if (ut99.empty() && !ut99Folder.empty() && conversion::IsExistingFile(ut99File)) {
        // The UT99 reader takes a file it cannot read as absent: the field says why.
        if (const std::u16string why = WhyUnreadable(ut99File); !why.empty())
            ut99 = u"Файл " + EntryText(conversion::kUT99FileName) +
                   u" не прочитан, его записей нет в списке: " + why +
                   u" Закройте игру и повторите.";
    }
    add("LabeledEdit2", std::move(ut99));
    add("LabeledEdit3", Reason(conversion::WhyFileGivesNothing(q3File), conversion::kQ3FileName));
    return notes;
}

} // namespace quillmere::ui::common
