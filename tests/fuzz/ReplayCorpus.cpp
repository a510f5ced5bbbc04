// A plain main for a fuzz target, so that any compiler builds it and ctest replays its corpus:
// every input that once broke a rule stays a regression test in every build, not only under
// libFuzzer.
//
//   FuzzQ3FavoritesReplay <file or folder>...
//
// Each file named, and each regular file directly in each folder named, is given whole to
// LLVMFuzzerTestOneInput, a folder's files in the order of their names. A broken rule ends the
// program there (the target aborts, after printing the rule), and the input's name was printed
// before it ran. Exit status 1 when a path cannot be read or the paths held no file at all, so that
// a corpus moved or emptied fails instead of passing with nothing run.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

// The inputs a path names: itself when it is a file, else its regular files sorted by name.
bool CollectInputs(const fs::path& path, std::vector<fs::path>& inputs) {
    std::error_code error;
    if (!fs::is_directory(path, error)) {
        inputs.push_back(path);
        return true;
    }
    std::vector<fs::path> files;
    for (fs::directory_iterator entry(path, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_regular_file(error))
            files.push_back(entry->path());
    }
    if (error) {
        std::fprintf(stderr, "cannot list %s: %s\n", path.string().c_str(),
                     error.message().c_str());
        return false;
    }
    std::sort(files.begin(), files.end());
    inputs.insert(inputs.end(), files.begin(), files.end());
    return true;
}

bool Replay(const fs::path& input) {
    std::ifstream file(input, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", input.string().c_str());
        return false;
    }
    // A string's data() is never null, not even for an empty input, as under libFuzzer.
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        std::fprintf(stderr, "cannot read %s\n", input.string().c_str());
        return false;
    }
    std::printf("%s (%zu bytes)\n", input.string().c_str(), bytes.size());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    bool ok = true;
    for (int i = 1; i < argc; ++i)
        ok = CollectInputs(argv[i], inputs) && ok;
    std::size_t replayed = 0;
    for (const fs::path& input : inputs) {
        if (Replay(input))
            ++replayed;
        else
            ok = false;
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 1;
    }
    std::printf("%zu of %zu inputs replayed\n", replayed, inputs.size());
    return ok ? 0 : 1;
}
