/*
 * Checks which callbacks a cancellation runs: those still registered, once each, even if Cancel is
 * called twice.
 */
#include "foundation/CancellationToken.h"

#include <gtest/gtest.h>

using namespace BaseFramework;

TEST(CancellationTokenTest, CallbacksRunOnceUnlessTheirRegistrationWentFirst)
{
    CancellationTokenSource source;
    const auto token = source.Token();
    int kept = 0;
    int dropped = 0;
    // The result has to be kept, because destroying the registration removes its callback.
    auto registration = token.Register([&] { ++kept; });
    (void)token.Register([&] { ++dropped; }); // its registration goes at once
    EXPECT_FALSE(token.IsCancellationRequested());

    source.Cancel();
    source.Cancel();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);

    // Registered after the cancel: runs at once.
    int late = 0;
    auto lateRegistration = token.Register([&] { ++late; });
    EXPECT_EQ(late, 1);

    // A default token belongs to no source, so nothing can cancel it and its callbacks never run.
    CancellationToken none;
    int never = 0;
    auto noneRegistration = none.Register([&] { ++never; });
    EXPECT_FALSE(none.IsCancellationRequested());
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_EQ(never, 0);
}
