// norix_shapec: compiles shape sources into shape files.
//   norix_shapec SOURCE.shp [OUT.shx]     writes OUT (default: SOURCE with .shx)
//   norix_shapec --check SOURCE.shp ...   exit status 1 when a shipped .shx
//                                         beside its source differs from it
#include "export/ShapeCompiler.h"
#include "platform/Files.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SOURCE.shp [OUT.shx] | --check SOURCE.shp...\n", argv[0]);
        return 2;
    }
    try {
        if (std::string(argv[1]) == "--check") {
            int rc = 0;
            for (int i = 2; i < argc; ++i) {
                const std::string shx = ChangeFileExt(argv[i], ".shx");
                const std::string want = CompileShapes(ParseShapeSource(ReadWholeFile(argv[i]), argv[i]));
                if (!FileExists(shx) || ReadWholeFile(shx) != want) {
                    std::fprintf(stderr, "%s is not the compiled %s\n", shx.c_str(), argv[i]);
                    rc = 1;
                }
            }
            return rc;
        }
        CompileShapeFile(argv[1], argc > 2 ? argv[2] : ChangeFileExt(argv[1], ".shx"));
    } catch (const EFileError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
