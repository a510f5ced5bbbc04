#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

// The small game files many tests run on, kept once under tests/data: UT2004.ini (two
// favourites, CR LF line ends), UnrealTournament.ini (one) and q3config.cfg (one, and an empty
// slot). A run over all three lists, in this order:
//   10.0.0.5:778,u4=1,,,,  10.0.0.6:7778,u4=1,,,,  10.0.0.7:7778,ut=1,,,,  10.0.0.8:27960,q3=1,,,,
// CMake gives the folder as QUILLMERE_TEST_DATA_DIR (the test data library).
namespace quillmere::testing {

// The bytes of the fixture of that name, as they are on the disk.
inline std::string GameFixture(std::string_view name) {
    const std::string path = std::string(QUILLMERE_TEST_DATA_DIR) + "/" + std::string(name);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("no test data " + path);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

} // namespace quillmere::testing
