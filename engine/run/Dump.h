// The scene-graph part of the inspector dump: every node with its type,
// picture, transform, look, tag, z, running actions and world box.
#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Node;
nlohmann::json dumpTree(const Node* root);
// Four decimals keep the dump readable and free of float noise; -0 reads as 0.
double dumpRound(double v);
// A float as the shortest decimal that reads back as the same float, so a
// stored 0.8f shows as 0.8 and not as 0.800000011920929.
double dumpFloat(float v);
}  // namespace eng
