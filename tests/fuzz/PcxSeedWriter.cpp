// Writes the PCX seeds into the folder given, for the fuzzer's corpus.

#include "PcxSeeds.h"

#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    const std::filesystem::path dir(argv[1]);
    std::filesystem::create_directories(dir);
    int i = 0;
    for (const std::string& s : PcxSeeds()) {
        std::ofstream f(dir / ("seed" + std::to_string(i++) + ".pcx"), std::ios::binary);
        f.write(s.data(), static_cast<std::streamsize>(s.size()));
    }
    return 0;
}
