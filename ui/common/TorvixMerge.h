#pragma once

#include "conversion/AddressSectionMerge.h"
#include "conversion/EInOutError.h"
#include "conversion/FileRewrite.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::ui::common {

// The window's command that puts the box's entries into torvix.ini, as `--merge` does on the
// command line: the same merge (conversion/AddressSectionMerge.h) and the same safe replacement
// (conversion/FileRewrite.h). It comes in two steps so that nothing is written before the user has
// seen what will be added and said yes.
class TorvixMerge final {
  public:
    // Reads the file and works out the merge; writes nothing. Throws what FileRewrite and
    // MergeIntoAddressSection throw (an EInOutError naming the file, MergeRefused).
    TorvixMerge(const std::string& path, const std::vector<std::string>& entries);

    const std::vector<std::string>& Added() const noexcept { return merge_.added; }
    std::size_t AlreadyInFile() const noexcept { return merge_.alreadyInFile; }
    std::size_t RepeatedInRun() const noexcept { return merge_.repeatedInRun; }
    // The entries left out: no addresses, or addresses that would not read back as entries.
    std::vector<std::string> LeftOut() const;
    bool Changed() const noexcept { return merge_.Changed(); }

    // Writes the merged file in place of the old one, the old one kept as "<name>.bak"; does
    // nothing when no entry is new. Throws what FileRewrite::Replace throws, the file untouched.
    void Commit();
    // The failure that came after the file was replaced (its folder could not be flushed), if any.
    const std::optional<conversion::EInOutError>& Unflushed() const noexcept { return unflushed_; }

  private:
    conversion::FileRewrite file_;
    conversion::AddressSectionMerge merge_;
    std::optional<conversion::EInOutError> unflushed_;
};

// The texts of the command and its dialogs, UTF-8.
inline constexpr std::string_view kMergeCommandText = "Добавить в torvix.ini…";
inline constexpr std::string_view kTorvixPickerTitle = "Выберите файл torvix.ini";
inline constexpr std::string_view kTorvixFileName = "torvix.ini";
inline constexpr std::string_view kAllFilesFilterName = "Все файлы";

// What the confirmation says above the new lines: how many are new, how many are already in the
// file and how many repeat an earlier entry of the games' lists (and how many are left out as no
// addresses, when any are).
std::u16string ConfirmationSummary(const TorvixMerge& merge);
// The new lines as the confirmation lists them, each followed by lineEnd; then, when any entry
// is left out, a line saying so and the entries left out.
std::u16string ConfirmationLines(const TorvixMerge& merge, std::u16string_view lineEnd);
// What the window says after Commit(): how many entries were added and where the old file went,
// or that nothing was new and the file was left alone; and when the folder could not be flushed
// afterwards, that the change may not survive a power loss.
std::u16string MergeResult(const TorvixMerge& merge);
// The error box's text for a merge that failed: the file's name, the failure's message, the advice
// to close Torvix when the file was held open or changed while read, and that nothing was written.
std::u16string MergeFailureMessage(const std::string& path, const std::exception& failure);

// The whole command once the user has named the file: reads and plans it, asks confirm (skipped
// when no entry is new), writes only when confirm says yes, then shows the result through
// showResult. Any failure goes to showErrorBox (MergeFailureMessage), nothing written; no
// exception leaves it.
void MergeIntoTorvixFile(const std::string& path, const std::vector<std::string>& entries,
                         const std::function<bool(const TorvixMerge&)>& confirm,
                         const std::function<void(const std::u16string&)>& showResult,
                         const std::function<void(const std::u16string&)>& showErrorBox);

} // namespace quillmere::ui::common
