// Runs the fuzz harness without libFuzzer: on each file named on the command
// line, then on random texts biased toward the edges of the kept classes.
// For targets where libFuzzer is not at hand, such as an emulated aarch64.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        const std::string input((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
    const std::string pieces[] = {"/", "0", "5", "9", ":", "@", "A", "K", "Z", "[", "`", "a", "z", "{", "-", ".",
                                  " ", std::string(1, '\0'), "\x7f", "\xc3\xa9", "\xe2\x84\xaa", "\xef\xbc\x91",
                                  "\xf0\x9f\x98\x80", "123.456.789-09", "12.ABC.345/01DE-35"};
    std::mt19937_64 random(20261218);
    const long runs = 200000;
    for (long run = 0; run < runs; ++run) {
        std::string text;
        const std::size_t count = random() % (run % 10 == 0 ? 200 : 24);
        for (std::size_t k = 0; k < count; ++k) text += pieces[random() % std::size(pieces)];
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }
    std::printf("%ld random texts and %d files agreed\n", runs, argc - 1);
}
