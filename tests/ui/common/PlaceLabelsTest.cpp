/*
 * Checks the labels that tell found game files apart: the game, the place in Russian, Wine or
 * Proton in brackets, and a folder name when labels would otherwise be equal. The whole list goes
 * in at once because a label depends on the others; the labels come back in the order of the
 * files.
 */
#include "ui/common/PlaceLabels.h"

#include <gtest/gtest.h>

namespace quillmere::ui::common {
namespace {

using discovery::FoundFile;
using discovery::Game;
using discovery::Place;
using discovery::Prefix;

TEST(PlaceLabelsTest, GameAndPlaceInRussianTwoInstallsToldApartByTheirFolder) {
    // The folder that tells installs apart is the one above System: /h/.loki/ut/System gives "ut".
    // A mod is named after the folder holding its file, so /h/.q3a/osp gives "osp", and the baseq3
    // file beside it keeps its short label.
    const std::vector<FoundFile> files = {
        {Game::kUT2004, "/h/.steam/steam/steamapps/common/Unreal Tournament 2004/System/UT2004.ini",
         Place::kSteamLibrary},
        {Game::kUT99, "/h/.utpg/System/UnrealTournament.ini", Place::kNativePort},
        {Game::kUT99, "/h/.loki/ut/System/UnrealTournament.ini", Place::kNativePort},
        {Game::kQ3, "/h/.q3a/baseq3/q3config.cfg", Place::kNativePort},
        {Game::kQ3, "/h/.q3a/osp/q3config.cfg", Place::kModFolder},
        {Game::kQ3, "C:\\GOG Games\\Quake III Arena\\baseq3\\q3config.cfg", Place::kGog,
         Prefix::kWine, "/h/.wine"},
        {Game::kUT2004, "/p/drive_c/UT2004/System/UT2004.ini", Place::kDefaultFolder,
         Prefix::kProton, "/p"},
        // Two prefixes with the same layout: the folder is the same too, a number tells them.
        {Game::kUT99, "/a/drive_c/UnrealTournament/System/UnrealTournament.ini",
         Place::kDefaultFolder, Prefix::kWine, "/a"},
        {Game::kUT99, "/b/drive_c/UnrealTournament/System/UnrealTournament.ini",
         Place::kDefaultFolder, Prefix::kWine, "/b"},
        {Game::kQ3, "/u/AppData/Roaming/Quake3/baseq3/q3config.cfg", Place::kUserFolder},
        {Game::kUT2004, "D:\\Games\\UT2004\\System\\UT2004.ini", Place::kRegistry},
        {Game::kUT99,
         "C:\\users\\u\\AppData\\Local\\VirtualStore\\Program Files "
         "(x86)\\UnrealTournament\\System\\UnrealTournament.ini",
         Place::kVirtualStore},
    };
    // Labels clash only when game, place and prefix kind all agree, so the Proton UT2004 needs no
    // folder. The two Wine UT99 installs agree even in the folder name; the first keeps it plain
    // and the second gets a 2.
    const std::vector<std::string> expected = {
        "UT2004 · библиотека Steam",
        "UT99 · порт для Linux · .utpg",
        "UT99 · порт для Linux · ut",
        "Q3 · порт для Linux",
        "Q3 · мод osp",
        "Q3 · GOG (Wine)",
        "UT2004 · папка установки (Proton)",
        "UT99 · папка установки (Wine) · UnrealTournament",
        "UT99 · папка установки (Wine) · UnrealTournament 2",
        "Q3 · папка пользователя",
        "UT2004 · установка из реестра",
        "UT99 · VirtualStore",
    };
    EXPECT_EQ(PlaceLabels(files), expected);
    EXPECT_TRUE(PlaceLabels({}).empty());
}

} // namespace
} // namespace quillmere::ui::common
