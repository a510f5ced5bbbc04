#pragma once

// What a run over the game fixtures (tests/GameFixtures.h) lists, by the fields it fills: the two
// UT2004 favourites in file order, the UT99 one, the Q3 one.
namespace quillmere::testing::scenarios {

// Which fields a run fills (the others stay empty) and the entries it lists, one a line.
struct RunScenario {
    const char* name;
    bool ut2004;
    bool ut99;
    bool q3;
    const char* entries;
};

inline constexpr RunScenario kRunScenarios[] = {
    {"all three in order", true, true, true,
     "10.0.0.5:778,u4=1,,,,\n10.0.0.6:7778,u4=1,,,,\n10.0.0.7:7778,ut=1,,,,\n"
     "10.0.0.8:27960,q3=1,,,,\n"},
    {"only the Q3 field", false, false, true, "10.0.0.8:27960,q3=1,,,,\n"},
    {"only the UT99 field", false, true, false, "10.0.0.7:7778,ut=1,,,,\n"},
    {"UT2004 and Q3", true, false, true,
     "10.0.0.5:778,u4=1,,,,\n10.0.0.6:7778,u4=1,,,,\n10.0.0.8:27960,q3=1,,,,\n"},
    {"nothing to read", false, false, false, ""},
};

} // namespace quillmere::testing::scenarios
