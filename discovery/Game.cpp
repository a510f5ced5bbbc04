/*
 * Gives each game its short fixed name, and an empty one for a value outside the enumerators.
 */
#include "discovery/Game.h"

namespace quillmere::discovery {

std::string_view GameName(Game game) {
    switch (game) {
    case Game::kUT2004:
        return "UT2004";
    case Game::kUT99:
        return "UT99";
    case Game::kQ3:
        return "Q3";
    }
    return "";
}

} // namespace quillmere::discovery
