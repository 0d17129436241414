// Writing the pack: pictures, sounds, particle files and the catalogue TSV.
#pragma once

#include <string>
#include <vector>

#include "catalogue.h"

namespace assetgen {

// Runs a program (no shell) with stdout/stderr discarded; returns its exit status.
int run(const std::vector<std::string>& argv);
bool haveTool(const std::string& name);
bool haveSoundTools();

bool writePicture(const Entry& e, const std::string& path);
bool writePlist(const Entry& e, const std::string& path);
bool writeSound(const Entry& e, const std::string& path, const std::string& scratchDir);
std::string catalogueTsv();

// Writes every file of the pack into dir, in parallel. Returns false (and
// prints why) if anything could not be made.
bool writePack(const std::string& dir, bool sounds);
// A grid of the pictures with their names; first/count pick a slice of the
// catalogue so that parts of it can be looked at closely.
bool writeContactSheet(const std::string& out, const std::string& assetsDir, size_t first = 0,
                       size_t count = static_cast<size_t>(-1), bool wholeFolder = false,
                       int cell = 170);

// Places pictures as a scene would (layer space, y up, centre anchors unless
// a sprite says otherwise) on a 768 x 1024 frame, for checking that layers
// drawn apart line up. squeeze applies the level scenes' 0.8 vertical scale.
struct Placement {
    std::string name;
    double x, y, sx = 1, sy = 1, ax = 0.5, ay = 0.5;
};
bool writeComposite(const std::string& out, const std::string& assetsDir,
                    const std::vector<Placement>& sprites, bool squeeze);

}  // namespace assetgen
