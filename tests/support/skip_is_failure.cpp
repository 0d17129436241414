// Built into every test program when the build requires every backend (CI):
// a test that would skip for want of a display, a GL context or a tool
// fails instead, so a machine missing one cannot pass by testing less.
#include <gtest/gtest.h>

namespace {

class SkipIsFailure : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& info) override {
        if (info.result()->Skipped())
            ADD_FAILURE() << "skipped in a build that requires every backend";
    }
};

[[maybe_unused]] const bool kRegistered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new SkipIsFailure);
    return true;
}();

}  // namespace
