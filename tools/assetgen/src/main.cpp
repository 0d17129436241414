// assetgen --out DIR                      write the whole default asset pack
// assetgen --contact-sheet OUT.png [--assets DIR] [--first N --count M]   pictures on one sheet
//          [--folder] [--cell PX]      every PNG of the folder instead (e.g. build/shots)
// assetgen --list                         the catalogue as TSV
// assetgen --only NAME --out DIR          one file (for looking at a picture)
// assetgen --compose OUT.png [--squeeze] [--assets DIR] NAME X Y [SX SY [AX AY]] ...
//                                         pictures placed as a scene places them
#include <stdlib.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalogue.h"
#include "pack.h"

using namespace assetgen;

int main(int argc, char** argv) {
    std::string out, sheet, assets = "assets", only;
    bool list = false, noSounds = false, folder = false;
    int cell = 170;
    size_t first = 0, count = static_cast<size_t>(-1);
    std::string compose;
    bool squeeze = false;
    std::vector<Placement> sprites;
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        auto value = [&]() -> std::string {
            if (k + 1 >= argc) {
                std::fprintf(stderr, "assetgen: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++k];
        };
        if (a == "--out") {
            out = value();
        } else if (a == "--contact-sheet") {
            sheet = value();
        } else if (a == "--assets") {
            assets = value();
        } else if (a == "--only") {
            only = value();
        } else if (a == "--first") {
            first = std::stoul(value());
        } else if (a == "--count") {
            count = std::stoul(value());
        } else if (a == "--compose") {
            compose = value();
        } else if (a == "--folder") {
            folder = true;
        } else if (a == "--cell") {
            cell = std::max(40, std::atoi(value().c_str()));
        } else if (a == "--squeeze") {
            squeeze = true;
        } else if (!compose.empty() && a.find(".png") != std::string::npos) {
            // NAME X Y [SX SY [AX AY]]: numbers up to the next name
            Placement p{a, 0, 0};
            std::vector<double> v;
            char* end = nullptr;
            while (k + 1 < argc &&
                   (std::strtod(argv[k + 1], &end), end != argv[k + 1] && *end == 0)) {
                v.push_back(std::atof(argv[++k]));
            }
            if (v.size() >= 2) p.x = v[0], p.y = v[1];
            if (v.size() >= 4) p.sx = v[2], p.sy = v[3];
            if (v.size() >= 6) p.ax = v[4], p.ay = v[5];
            sprites.push_back(p);
        } else if (a == "--list") {
            list = true;
        } else if (a == "--no-sounds") {
            noSounds = true;
        } else {
            std::fprintf(stderr,
                         "usage: assetgen --out DIR [--no-sounds] | --contact-sheet OUT.png "
                         "[--assets DIR] | "
                         "--list | --only NAME --out DIR\n");
            return 2;
        }
    }
    if (list) {
        std::fputs(catalogueTsv().c_str(), stdout);
        return 0;
    }
    if (!sheet.empty()) return writeContactSheet(sheet, assets, first, count, folder, cell) ? 0 : 1;
    if (!compose.empty()) return writeComposite(compose, assets, sprites, squeeze) ? 0 : 1;
    if (out.empty()) {
        std::fprintf(stderr, "assetgen: nothing to do (try --out DIR)\n");
        return 2;
    }
    if (!only.empty()) {
        for (const Entry& e : expand()) {
            if (e.name != only) continue;
            const std::string path = out + "/" + e.name;
            bool ok = false;
            if (isImage(e)) ok = writePicture(e, path);
            if (isPlist(e)) ok = writePlist(e, path);
            if (isSound(e)) {
                char tmpl[] = "/tmp/assetgen-one-XXXXXX";
                if (const char* scratch = mkdtemp(tmpl)) {
                    ok = writeSound(e, path, scratch);
                    run({"rm", "-rf", scratch});
                }
            }
            return ok ? 0 : 1;
        }
        std::fprintf(stderr, "assetgen: %s is not in the catalogue\n", only.c_str());
        return 1;
    }
    const bool sounds = !noSounds && haveSoundTools();
    if (!noSounds && !sounds) {
        std::fprintf(stderr, "assetgen: sox, espeak-ng or lame missing; sounds not written\n");
    }
    if (!writePack(out, sounds)) return 1;
    return (noSounds || sounds) ? 0 : 3;
}
