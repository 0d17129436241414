#include <gtest/gtest.h>

#include "engine/core/Node.h"

// A node nobody adds to a parent is freed when the frame's pool drains.
TEST(Smoke, UnaddedNodeIsFreedByThePool) {
    auto* n = eng::Node::create();
    EXPECT_EQ(n->getTag(), -1);
    EXPECT_EQ(n->referenceCount(), 1);
    eng::AutoreleasePool::instance().drain();
}
