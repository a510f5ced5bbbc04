#pragma once

#include <string_view>

namespace quillmere::discovery {

// The three games whose settings files Quillmere reads, in the order a run reads them.
enum class Game { kUT2004, kUT99, kQ3 };

// "UT2004", "UT99" or "Q3", as the command line and the pickers name the game.
std::string_view GameName(Game game);

} // namespace quillmere::discovery
