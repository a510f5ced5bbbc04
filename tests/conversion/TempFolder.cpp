#include "tests/conversion/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace quillmere::testing {

namespace fs = std::filesystem;

namespace {

// Names and paths are UTF-8 in the tests, as the conversion takes them. On Windows a narrow path
// would otherwise be read in the ANSI code page; elsewhere the bytes are the name.
fs::path PathOf(std::string_view utf8) {
#ifdef _WIN32
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
#else
    return fs::path(utf8);
#endif
}

std::string TextOf(const fs::path& path) {
#ifdef _WIN32
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
#else
    return path.string();
#endif
}

} // namespace

TempFolder::TempFolder() {
    // create_directory is false when the name is taken, so no two fixtures share a folder.
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::ostringstream name;
        name << "quillmere-test-" << std::hex << random();
        const fs::path path = fs::temp_directory_path() / name.str();
        if (fs::create_directory(path)) {
            path_ = TextOf(path);
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempFolder::Write(std::string_view name, std::string_view bytes) const {
    const fs::path path = PathOf(path_) / PathOf(name);
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + TextOf(path));
    return TextOf(path);
}

std::string TempFolder::MakeFolder(std::string_view name) const {
    const fs::path path = PathOf(path_) / PathOf(name);
    fs::create_directories(path);
    return TextOf(path);
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(PathOf(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace quillmere::testing
