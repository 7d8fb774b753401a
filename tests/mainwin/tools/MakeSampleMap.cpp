// Writes the sample map into a folder:
//     make_sample_map <folder> <semantics list>
// (the shipped files: make_sample_map data/samples data/sem100n.smn).
#include "SampleMap.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_sample_map <folder> <semantics list (.smn)>\n");
        return 2;
    }
    try {
        const TSampleMapFiles f = WriteSampleMap(argv[1], argv[2]);
        std::printf("%s\n%s\n%s\n%s\n", f.Map.c_str(), f.Record.c_str(), f.Names.c_str(), f.Nodes.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_sample_map: %s\n", e.what());
        return 1;
    }
    return 0;
}
