/*
 * Runs one conversion from field texts to displayed result: each path is swapped for its
 * VirtualStore copy where that applies, the entries are gathered in list, and the caller's
 * callbacks show them. Failure and success both go through show(), and the return value tells them
 * apart.
 */
#include "ui/common/ConvertAndReport.h"

#include "conversion/ConvertFavorites.h"
#include "discovery/VirtualStore.h"
#include "ui/common/ErrorBox.h"

#include <exception>
#include <new>

namespace quillmere::ui::common {

bool ConvertAndReport(const std::string& ut2004Folder, const std::string& ut99Folder,
                      const std::string& q3File, conversion::OutputList& list,
                      const std::function<void()>& show,
                      const std::function<void(const std::u16string&)>& showErrorBox) {
    try {
        using discovery::Game;
        const auto ut2004Twin = discovery::StoreTwinOf(Game::kUT2004, ut2004Folder);
        const auto ut99Twin = discovery::StoreTwinOf(Game::kUT99, ut99Folder);
        const auto q3Twin = discovery::StoreTwinOf(Game::kQ3, q3File);
        conversion::ConvertFavorites(discovery::PathToRead(ut2004Folder, ut2004Twin),
                                     discovery::PathToRead(ut99Folder, ut99Twin),
                                     discovery::PathToRead(q3File, q3Twin), list);
        // Inside the try, so an exception from show() itself is reported as a failed run, after a
        // second attempt at showing.
        show();
        return true;
    } catch (const std::exception& failure) {
        // The box's text is taken before the entries are shown, while the memory a failed run
        // gave back is still free.
        const std::u16string text = ErrorBoxMessage(failure);
        try {
            show();
        } catch (const std::bad_alloc&) {
        }
        showErrorBox(text);
        return false;
    }
}

} // namespace quillmere::ui::common
