#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmere::ui::common {

// What a path field says after a run, in a balloon at the field: why the field, not empty, gave
// no file (the command line's notes, conversion::MissingInput, in Russian), and for the UT99
// field also an UnrealTournament.ini that is there but could not be read (held open by another
// program), whose entries would otherwise be missing without a word. A field that gave its file
// and names a path under Program Files whose copy Windows keeps in the user's VirtualStore
// (discovery::StoreTwinOf) says where the game keeps its settings when that copy was read
// ("Игра хранит настройки в <copy>: они прочитаны оттуда."), or that an older copy was left
// unread ("Более старая копия настроек — в <copy>: она не прочитана.").
struct FieldNote {
    std::string_view field; // "LabeledEdit1", "LabeledEdit2" or "LabeledEdit3"
    std::u16string text;
};

// The notes for the three field paths (in the conversion's form), in the fields' order; none for
// a field that is empty or gives a file that was read. Looks only; never throws for a path.
std::vector<FieldNote> FieldNotes(const std::string& ut2004Folder, const std::string& ut99Folder,
                                  const std::string& q3File);

} // namespace quillmere::ui::common
