/*
 * Turns a node tree into JSON, depth first: dumpNode() writes one node and calls itself for its
 * children in draw order. Transform values and the world box go through dumpRound(), while
 * dumpFloat() is a separate helper that keeps a float's exact value. A null root gives JSON null.
 */
#include "engine/run/Dump.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Node.h"

namespace eng {

double dumpRound(double v) {
    // Adding 0 turns -0 (a rotated box's edge, a tiny negative rounded) into 0.
    return std::round(v * 10000.0) / 10000.0 + 0.0;
}

double dumpFloat(float v) {
    if (!std::isfinite(v)) return static_cast<double>(v);
    // The fewest significant digits that read back as the same float; nine
    // always do. (Floating-point to_chars is missing from some libc++.)
    char buf[32];
    // 0.8f stops at one digit, while one third needs eight (0.33333334).
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return std::strtod(buf, nullptr) + 0.0;
}

namespace {
double r4(float v) {
    return dumpRound(static_cast<double>(v));
}

nlohmann::json dumpNode(const Node* n) {
    nlohmann::json j;
    j["type"] = n->typeName();
    if (!n->getClassName().empty()) j["class"] = n->getClassName();
    // Runs before the common keys, so a node's own field named like one of those below is
    // overwritten.
    n->dumpFields(j);
    j["x"] = r4(n->getPositionX());
    j["y"] = r4(n->getPositionY());
    j["anchorX"] = r4(n->getAnchorPoint().x);
    j["anchorY"] = r4(n->getAnchorPoint().y);
    j["width"] = r4(n->getContentSize().width);
    j["height"] = r4(n->getContentSize().height);
    j["scaleX"] = r4(n->getScaleX());
    j["scaleY"] = r4(n->getScaleY());
    j["rotation"] = r4(n->getRotation());
    j["opacity"] = n->getOpacity();
    j["visible"] = n->isVisible();
    j["tag"] = n->getTag();
    j["z"] = n->getLocalZOrder();
    j["actions"] = n->getNumberOfRunningActions();
    Rect w = n->getWorldBoundingBox();
    j["world"] = {r4(w.minX()), r4(w.minY()), r4(w.maxX()), r4(w.maxY())};
    // Made an array up front, so a leaf shows [] and not null.
    nlohmann::json kids = nlohmann::json::array();
    for (const Node* c : n->drawOrder())
        kids.push_back(dumpNode(c));
    j["children"] = std::move(kids);
    return j;
}
}  // namespace

nlohmann::json dumpTree(const Node* root) {
    if (!root) return nullptr;
    return dumpNode(root);
}

}  // namespace eng
