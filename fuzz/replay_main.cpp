// Replays every file of the given folders through the fuzz entry point, plus a
// few thousand pseudo-random inputs, for builds without libFuzzer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    size_t runs = 0;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(argv[i], ec)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++runs;
        }
    }
    // Targets that play a scene per input take fewer (FUZZ_REPLAY_RANDOM).
    const char* count = std::getenv("FUZZ_REPLAY_RANDOM");
    const int randomRuns = count != nullptr ? std::atoi(count) : 4000;
    std::mt19937 rng(12345);
    for (int n = 0; n < randomRuns; ++n) {
        std::vector<uint8_t> bytes(rng() % 512);
        for (auto& b : bytes) b = static_cast<uint8_t>(rng());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        ++runs;
    }
    std::printf("replayed %zu inputs\n", runs);
    return 0;
}
