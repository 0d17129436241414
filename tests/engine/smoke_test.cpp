#include <gtest/gtest.h>

#include "engine/core/Node.h"

TEST(Smoke, NodeDefaults) {
    auto* n = eng::Node::create();
    EXPECT_EQ(n->getTag(), -1);
}
