// The web tests' own main, without the listener that fails skipped tests:
// they skip until build/web holds the web build, which only `make test-web`
// builds, and it builds it before running them.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
