#pragma once

#include "conversion/OutputList.h"

#include <functional>
#include <string>

namespace quillmere::ui::common {

// What the window's run button does, whatever the toolkit: the conversion of the three paths
// (the fields' texts as they are, in UTF-8; a path under Program Files whose copy in the user's
// VirtualStore is no older reads that copy, discovery::StoreTwinOf) into list, then show() puts
// the entries gathered into the box. When the run fails (an std::exception), the entries read up
// to the failure are shown all the same, and are in view while showErrorBox(text) shows the error
// box with the failure's text (ErrorBoxMessage). After running out of memory, showing the entries
// may run out too: the box comes all the same. The front ends supply only show() and
// showErrorBox(). True when the run ended without a failure.
bool ConvertAndReport(const std::string& ut2004Folder, const std::string& ut99Folder,
                      const std::string& q3File, conversion::OutputList& list,
                      const std::function<void()>& show,
                      const std::function<void(const std::u16string&)>& showErrorBox);

} // namespace quillmere::ui::common
