// Shared by the level runs: reaching a level from the map, the squeezed
// level layer's coordinates, and lookups among the layer's own children.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/accept/DumpView.h"
#include "tests/accept/Play.h"

namespace accept {

// Script text that waits out the map's input delay and pages it, one card a
// page, until `level`'s card is in the middle, at (384, 512).
inline std::string mapToCard(int level) {
    std::string s = "advance 2.1\n";
    for (int i = 1; i < level; ++i)
        s += "tap 711 512\nadvance 0.5\n";
    return s;
}

// As mapToCard, then the card's tap and the 8.3 s until the level's scene
// is built (the overlay's 7.5 s of progress and the fade).
inline std::string mapToLevel(int level) {
    return mapToCard(level) + "tap 384 512\nadvance 8.3\n";
}

// A level layer is squeezed to 0.8 about y 512 in portrait: the design-frame
// y of a layer y.
inline double designY(double layerY) {
    return 102.4 + 0.8 * layerY;
}

inline std::string num(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// "x y" for a script line.
inline std::string pt(double x, double y) {
    return num(x) + " " + num(y);
}

// The running scene's layer (the scene's first child).
inline Node layerOf(const Dump& d) {
    auto kids = d.tree().children();
    if (kids.empty()) {
        ADD_FAILURE() << d.stage() << ": the scene has no layer";
        return {};
    }
    return kids.front();
}

// The layer's own children whose `key` reads `value`, in drawing order.
inline std::vector<Node> layerKids(const Dump& d, const std::string& key,
                                   const nlohmann::json& value) {
    std::vector<Node> out;
    for (const Node& n : layerOf(d).children())
        if (n.has(key) && n.json()[key] == value) out.push_back(n);
    return out;
}

// The first of them; fails when there is none.
inline Node layerKid(const Dump& d, const std::string& key, const nlohmann::json& value) {
    auto v = layerKids(d, key, value);
    if (v.empty()) {
        ADD_FAILURE() << d.stage() << ": no child of the layer has " << key << " " << value;
        return {};
    }
    return v.front();
}

// The centre of a node's world box in whole design units, as the hand-made
// paths were worked out (every box is far larger than a unit).
struct Point {
    int x = 0, y = 0;
};
inline Point centre(const Node& n) {
    const Box b = n.box();
    return {(static_cast<int>(b.minX) + static_cast<int>(b.maxX)) / 2,
            (static_cast<int>(b.minY) + static_cast<int>(b.maxY)) / 2};
}

// "move" lines that lead a held finger in a straight line from `from` to
// `to` in steps of at most 4 units (whole units), and the finger ends at `to`.
inline std::string moveTo(Point& from, Point to) {
    const int dx = to.x - from.x, dy = to.y - from.y;
    const int span = std::max(std::abs(dx), std::abs(dy));
    const int steps = std::max(1, (span + 3) / 4);
    std::string s;
    for (int k = 1; k <= steps; ++k)
        s += "move " + std::to_string(from.x + dx * k / steps) + " " +
             std::to_string(from.y + dy * k / steps) + "\n";
    from = to;
    return s;
}

// Effects started since launch, in order.
inline Strings effects(const Dump& d) {
    return d.audio().where("op", "effect.play").files();
}

inline size_t plays(const Dump& d, const std::string& file) {
    return d.audio().where("op", "effect.play").count("file", file);
}

// How often the host method has been called since launch.
inline size_t calls(const Dump& d, const std::string& method) {
    return d.host().count("method", method);
}

// The host calls a scene makes as it is built: those after the launch's own
// first one.
inline Strings buildCalls(const Dump& d) {
    Strings m = d.host().methods();
    if (m.empty()) return m;
    m.erase(m.begin());
    m.resize(std::min<size_t>(m.size(), 3));
    return m;
}

// The first node whose `key` reads `value` and whose number `key2` is `v2`
// (several nodes share a picture or a particle file).
inline Node pick(const Dump& d, const std::string& key, const std::string& value,
                 const std::string& key2, double v2) {
    for (const Node& n : d.all(key, value))
        if (std::fabs(n.num(key2) - v2) < 1e-3) return n;
    ADD_FAILURE() << d.stage() << ": no node with " << key << " " << value << " and " << key2 << " "
                  << v2;
    return {};
}

// The one marker (pointer) of a level, whichever of its three frames it shows.
inline Node marker(const Dump& d) {
    std::vector<Node> all;
    for (const char* img : {"Indication1.png", "Indication2.png", "Indication3.png"})
        for (const Node& n : d.all("image", img))
            all.push_back(n);
    if (all.size() != 1) {
        ADD_FAILURE() << d.stage() << ": " << all.size() << " markers, want one";
        return {};
    }
    return all[0];
}

// A number within [lo, hi].
inline auto Between(double lo, double hi) {
    return testing::AllOf(testing::Ge(lo), testing::Le(hi));
}

}  // namespace accept
