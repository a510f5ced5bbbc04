/*
 * Checks the notes given for game fields whose path yields no file, using real files in a
 * temporary folder. The notes are flattened into pairs of field and text and compared as a whole
 * list, so order, wording and the absence of extra notes are all tested.
 */
#include "ui/common/FieldNotes.h"

#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

namespace quillmere::ui::common {
namespace {

using testing::ExclusiveLock;
using testing::TempFolder;

// Copies each field name into an owned string, so the pairs compare by content and do not depend
// on the notes staying alive.
std::vector<std::pair<std::string, std::u16string>> Flat(const std::vector<FieldNote>& notes) {
    std::vector<std::pair<std::string, std::u16string>> flat;
    flat.reserve(notes.size());
    for (const FieldNote& note : notes)
        flat.emplace_back(std::string(note.field), note.text);
    return flat;
}

TEST(FieldNotesTest, EachFieldThatGaveNoFileSaysWhyInItsOrder) {
    const TempFolder folder;
    const std::string empty = folder.MakeFolder("empty");
    const std::string file = folder.Write("file.cfg", "");
    const std::string missing = folder.Path() + "/missing";
    struct Case {
        const char* what;
        std::string ut2004, ut99, q3;
        std::vector<std::pair<std::string, std::u16string>> notes;
    };
    // The first two fields want a folder and the third a file, so one path is judged by where it
    // stands: file.cfg is "not a folder" in the first field but gives no note in the third. An
    // empty field gives no note either.
    const Case cases[] = {
        {"nothing named", "", "", "", {}},
        {"no such folder, no game file, no such file",
         missing,
         empty,
         missing,
         {{"LabeledEdit1", u"Нет такой папки."},
          {"LabeledEdit2", u"В этой папке нет файла UnrealTournament.ini."},
          {"LabeledEdit3", u"Нет такого файла."}}},
        {"a file for a folder, a folder for the file",
         file,
         "",
         empty,
         {{"LabeledEdit1", u"Это не папка."}, {"LabeledEdit3", u"Это не файл."}}},
        {"the UT2004 file's own folder",
         empty,
         "",
         file,
         {{"LabeledEdit1", u"В этой папке нет файла UT2004.ini."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Flat(FieldNotes(c.ut2004, c.ut99, c.q3)), c.notes);
    }
}

TEST(FieldNotesTest, UnrealTournamentIniHeldOpenIsNotedAndOneThatIsReadIsNot) {
    const TempFolder folder;
    const std::string ut99 = folder.MakeFolder("ut99");
    const std::string ini = folder.Write("ut99/UnrealTournament.ini", "[x]\n");
    EXPECT_TRUE(FieldNotes("", ut99, "").empty());
    // The call above shows that the same file gives no note while readable, so the note below
    // comes from the lock alone. Declared after the folder, the lock is released before the folder
    // object goes.
    const ExclusiveLock held(ini);
    EXPECT_EQ(Flat(FieldNotes("", ut99, "")),
              (std::vector<std::pair<std::string, std::u16string>>{
                  {"LabeledEdit2", u"Файл UnrealTournament.ini не прочитан, его записей нет в "
                                   u"списке: I/O error 32. Закройте игру и повторите."}}));
}

} // namespace
} // namespace quillmere::ui::common
