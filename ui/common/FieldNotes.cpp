/*
 * Works out the notes by looking at the disk again, not from the run's results. For each field it
 * finds the VirtualStore twin, picks the path to read as the conversion does, and turns what is
 * wrong with that path into Russian text. A shared lambda then falls back to the twin's note or
 * adds nothing, and handling the fields one after another gives the notes their order.
 */
#include "ui/common/FieldNotes.h"

#include "conversion/EInOutError.h"
#include "conversion/FileSystem.h"
#include "conversion/GameFileNames.h"
#include "conversion/MissingInput.h"
#include "conversion/ReadOnlyFile.h"
#include "conversion/UT2004Favorites.h"
#include "conversion/UT99Favorites.h"
#include "discovery/VirtualStore.h"
#include "ui/common/EntryText.h"

namespace quillmere::ui::common {

namespace {

using conversion::MissingInput;

std::u16string Reason(MissingInput why, std::string_view fileName) {
    // No default case: kNone and a value not listed end in the empty text, which the caller takes
    // as nothing wrong. fileName is used for kNoGameFile alone.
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
        // Opening the file is the whole test; the object goes at once, so the file is not kept
        // open.
        const conversion::ReadOnlyFile file(path);
    } catch (const std::exception& failure) {
        return EntryText(conversion::WithClosingFullStop(conversion::FailureMessage(failure)));
    }
    return {};
}

} // namespace

std::vector<FieldNote> FieldNotes(const std::string& ut2004Folder, const std::string& ut99Folder,
                                  const std::string& q3File) {
    using discovery::Game;
    std::vector<FieldNote> notes;
    // Why the field gave nothing; else, for a path under Program Files, where the game keeps its
    // settings, so that entries read from elsewhere, or missing from an older copy, are explained.
    const auto add = [&notes](std::string_view field, std::u16string text,
                              const std::optional<discovery::StoreTwin>& twin) {
        // A reason outranks the twin: the note on where settings are kept appears only when the
        // field has no problem to report.
        if (text.empty() && twin)
            text = twin->read ? u"Игра хранит настройки в " + EntryText(twin->path) +
                                    u": они прочитаны оттуда."
                              : u"Более старая копия настроек — в " + EntryText(twin->path) +
                                    u": она не прочитана.";
        if (!text.empty())
            notes.push_back({field, std::move(text)});
    };
    const auto ut2004Twin = discovery::StoreTwinOf(Game::kUT2004, ut2004Folder);
    const std::string& ut2004 = discovery::PathToRead(ut2004Folder, ut2004Twin);
    // Judged on the path read, not the one typed: when the twin's copy is chosen, a fault in that
    // copy is what the note reports.
    add("LabeledEdit1",
        Reason(conversion::WhyFolderGivesNothing(ut2004, conversion::UT2004FilePath(ut2004)),
               conversion::kUT2004FileName),
        ut2004Twin);
    const auto ut99Twin = discovery::StoreTwinOf(Game::kUT99, ut99Folder);
    const std::string& ut99Read = discovery::PathToRead(ut99Folder, ut99Twin);
    const std::string ut99File = conversion::UT99FilePath(ut99Read);
    std::u16string ut99 =
        Reason(conversion::WhyFolderGivesNothing(ut99Read, ut99File), conversion::kUT99FileName);
    // Tried only when the folder raised no complaint, the field is not empty and the file exists,
    // so this text never replaces an earlier reason.
    if (ut99.empty() && !ut99Read.empty() && conversion::IsExistingFile(ut99File)) {
        // The UT99 reader takes a file it cannot read as absent: the field says why.
        if (const std::u16string why = WhyUnreadable(ut99File); !why.empty())
            ut99 = u"Файл " + EntryText(conversion::kUT99FileName) +
                   u" не прочитан, его записей нет в списке: " + why +
                   u" Закройте игру и повторите.";
    }
    add("LabeledEdit2", std::move(ut99), ut99Twin);
    const auto q3Twin = discovery::StoreTwinOf(Game::kQ3, q3File);
    // This field names a file, not a folder, so it has a check of its own.
    add("LabeledEdit3",
        Reason(conversion::WhyFileGivesNothing(discovery::PathToRead(q3File, q3Twin)),
               conversion::kQ3FileName),
        q3Twin);
    return notes;
}

} // namespace quillmere::ui::common
