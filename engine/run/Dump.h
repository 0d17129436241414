// The scene-graph part of the inspector dump: every node with its type,
// picture, transform, look, tag, z, running actions and world box.
#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Node;
nlohmann::json dumpTree(const Node* root);
}  // namespace eng
