// The processors the program may use follow its affinity, as taskset sets it.
#include "platform/processors.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <thread>

namespace {

TEST(UsableProcessors, FollowTheAffinity) {
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(platform::UsableProcessors(), CPU_COUNT(&all));
    EXPECT_GE(platform::UsableProcessors(), 1);

    // On a thread of its own, so the test's other threads keep their processors.
    std::thread([&all] {
        int first = 0;
        while (!CPU_ISSET(first, &all))
            ++first;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
        EXPECT_EQ(platform::UsableProcessors(), 1);
    }).join();
}

} // namespace
