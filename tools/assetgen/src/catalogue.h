// The catalogue of the default asset pack: one row per file or numbered
// family, with the pixel size (which is also the sprite's hit box in the game)
// and the routine that draws or synthesises it.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Which routine makes the file. Pictures are drawn with cairo, sounds are
// rendered by sox/espeak-ng and encoded by lame, particle files are written
// as XML property lists.
enum class Draw {
    Background,  // full-frame scene picture; style = Theme
    Button,      // round or square button with a symbol; style = Symbol
    Banner,      // lettering on a plaque; text = the words, style = BannerStyle
    LevelCard,   // level map card; i = level
    Panel,       // panel furniture; style = PanelKind
    Prop,        // a single object or tool; style = PropKind, i = variant
    Item,        // side-panel thumbnail; style = ItemKind, i = item
    Rig,         // a layer of a character drawn in its scene's coordinates; style = RigPart
    Texture,     // particle texture; style = PropKind
    Sound,       // text = recipe ("say:...", "sfx:...", "music:...")
    Plist,       // style = Effect
};

// Where a rig picture sits in the space its character is drawn in: the
// sprite's position, scale and anchor exactly as the game places it, so that
// separately drawn layers line up.
struct Place {
    double x = 0, y = 0;
    double sx = 1, sy = 1;
    double ax = 0.5, ay = 0.5;
};

struct Range {
    int lo = 0, hi = -1;  // inclusive; empty when hi < lo
    bool empty() const { return hi < lo; }
};

struct Row {
    const char* pattern;  // file name, with up to two %d
    Range a, b;           // ranges of the first and second %d
    int w, h;             // pixel size; 0 0 for sounds and particle files
    Draw draw;
    int style;
    const char* text;  // words to letter or speak, a sound recipe, or a variant ("closed", "groom")
    Place place;       // rig pictures only
    const char* note;  // why the size is what it is (feeds CATALOGUE.tsv)
};

// One expanded file of the pack.
struct Entry {
    std::string name;
    const Row* row;
    int i, j;  // the numbers substituted into the pattern (0 when absent)
};

const std::vector<Row>& rows();
std::vector<Entry> expand();  // every file, in catalogue order
std::string expandName(const char* pattern, int i, int j);
bool isImage(const Entry& e);
bool isSound(const Entry& e);
bool isPlist(const Entry& e);

}  // namespace assetgen
