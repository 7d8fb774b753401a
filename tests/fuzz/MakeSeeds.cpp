// Writes the seed corpus of the fuzz targets from the test fixtures:
//   make_fuzz_seeds <folder>   → <folder>/map, <folder>/names, <folder>/nodes
// A map or names seed starts with the byte that chooses the layout.

#include "support/MapFixtures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace fixtures;

namespace {

void Put(const fs::path& folder, const std::string& name, const std::string& bytes)
{
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    const TBytes bim = SampleMapFile();
    const TBytes bin = SampleBinFile();
    Put(root / "map", "bim", std::string(1, '\0') + bim.Bytes());
    Put(root / "map", "bin", std::string(1, '\1') + bin.Bytes());
    Put(root / "map", "bim_cut", std::string(1, '\0') + bim.Bytes().substr(0, bim.Size() / 2));
    Put(root / "map", "bim_lying_points", std::string(1, '\0') + bim.PatchedI32(bim.At("obj1.points"), 1 << 30));
    Put(root / "map", "bim_lying_label", std::string(1, '\0') + bim.PatchedI32(bim.At("obj0.label"), 300));
    Put(root / "map", "header", std::string(1, '\0') + bim.Bytes().substr(0, 8));

    const TBytes names = SampleNamesFile();
    const TBytes old = SampleOldNamesFile();
    Put(root / "names", "full", std::string(1, '\0') + names.Bytes());
    Put(root / "names", "old", std::string(1, '\1') + old.Bytes());
    Put(root / "names", "full_cut", std::string(1, '\0') + names.Bytes().substr(0, names.Size() - 5));

    const TBytes nodes = SampleNodeFile();
    Put(root / "nodes", "nodes", nodes.Bytes());
    Put(root / "nodes", "nodes_lying", nodes.PatchedI32(nodes.At("node1.count"), 1 << 29));
    return 0;
}
