// Exponential back-off with jitter: the doubling, its cap, the random share, the reset.
#include "services/Backoff.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

TEST(BackoffTest, DoublesUpToTheCapWithARandomShareTakenOff) {
    Backoff backoff({1, 8, 0.5}, 7);
    const double full[] = {1, 2, 4, 8, 8, 8};
    for (double wait : full) {
        const double next = backoff.Next();
        EXPECT_GE(next, wait * 0.5);
        EXPECT_LE(next, wait);
    }
    EXPECT_EQ(backoff.Failures(), 6);
    backoff.Reset();
    EXPECT_LE(backoff.Next(), 1.0);

    Backoff exact({0.5, 3, 0}, 1);
    for (double wait : {0.5, 1.0, 2.0, 3.0, 3.0})
        EXPECT_DOUBLE_EQ(exact.Next(), wait);
    for (int i = 0; i < 200; ++i) // far past the doublings a double can hold
        exact.Next();
    EXPECT_DOUBLE_EQ(exact.Next(), 3.0);
}

TEST(BackoffTest, ClientsThatFailedTogetherComeBackApart) {
    Backoff a({1, 300, 0.5}, 1), b({1, 300, 0.5}, 2);
    bool apart = false;
    for (int i = 0; i < 5; ++i)
        apart = apart || a.Next() != b.Next();
    EXPECT_TRUE(apart);
}

} // namespace
} // namespace tf
