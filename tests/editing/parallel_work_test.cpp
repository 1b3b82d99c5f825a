// Work shared out over threads: every item once, a worker's items one after another, failures passed on.
#include "editing/parallel_work.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(ParallelWork, EveryItemRunsOnceAndEachWorkerRunsItsItemsInOrder) {
    struct Case {
        int items;
        int workers;
    };
    for (const Case c : {Case{0, 4}, Case{1, 1}, Case{5, 1}, Case{40, 3}, Case{7, 64}}) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(c.items));
        std::mutex lock;
        std::vector<std::vector<int>> byWorker(static_cast<std::size_t>(c.workers));
        RunInParallel(c.items, c.workers, [&](int worker, int item) {
            ASSERT_GE(worker, 0);
            ASSERT_LT(worker, std::min(c.workers, c.items));
            ++runs[static_cast<std::size_t>(item)];
            const std::lock_guard<std::mutex> hold(lock);
            byWorker[static_cast<std::size_t>(worker)].push_back(item);
        });
        for (int item = 0; item < c.items; ++item)
            EXPECT_EQ(runs[static_cast<std::size_t>(item)], 1) << c.items << " items, item " << item;
        for (const std::vector<int>& items : byWorker)
            EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
    }
}

TEST(ParallelWork, TheFirstFailureReachesTheCallerAndStopsTheRest) {
    constexpr int kWorkers = 4;
    std::atomic<int> running{0};
    std::atomic<int> started{0};
    std::atomic<bool> thrown{false};
    const auto task = [&](int, int item) {
        ++started;
        ++running;
        if (item == 0) {
            --running;
            thrown = true;
            throw std::runtime_error("item 0 failed");
        }
        // The others hold their items past the failure, so that they cannot run through the items before
        // the pool has seen it.
        for (int wait = 0; wait < 5000 && !thrown; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        --running;
    };
    try {
        RunInParallel(500, kWorkers, task);
        FAIL() << "the failure was lost";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "item 0 failed");
    }
    EXPECT_EQ(running, 0);
    // Each worker finishes the item it holds and takes no other: nowhere near the 500, however slowly the
    // failing worker reaches the pool on a busy machine.
    EXPECT_LT(started, 100);
}

// The workers really run at the same time: each task waits until all of them have arrived.
TEST(ParallelWork, TheWorkersRunSideBySide) {
    for (const int workers : {2, 3, 5}) {
        std::mutex lock;
        std::condition_variable arrived;
        int count = 0;
        bool allArrived = true;
        RunInParallel(workers, workers, [&](int, int) {
            std::unique_lock<std::mutex> hold(lock);
            ++count;
            arrived.notify_all();
            if (!arrived.wait_for(hold, std::chrono::seconds(20), [&] { return count == workers; }))
                allArrived = false;
        });
        EXPECT_TRUE(allArrived) << workers << " workers";
    }
}

// Work shared out from inside a task runs on that task's thread, and the workers serve call after call.
TEST(ParallelWork, WorkSharedOutByATaskRunsOnItsThread) {
    for (int call = 0; call < 20; ++call) {
        std::vector<std::atomic<int>> runs(12 * 5);
        RunInParallel(12, 4, [&](int, int outer) {
            const std::thread::id own = std::this_thread::get_id();
            RunInParallel(5, 4, [&](int worker, int inner) {
                EXPECT_EQ(worker, 0);
                EXPECT_EQ(std::this_thread::get_id(), own);
                ++runs[static_cast<std::size_t>(outer * 5 + inner)];
            });
        });
        for (const std::atomic<int>& count : runs)
            ASSERT_EQ(count, 1) << "call " << call;
    }
}

TEST(ParallelWork, WorkersAreAtLeastOneAndAtMostTheItemsAndTheCap) {
    EXPECT_EQ(WorkerCount(0, 8), 1);
    EXPECT_EQ(WorkerCount(1, 8), 1);
    EXPECT_EQ(WorkerCount(100, 1), 1);
    EXPECT_LE(WorkerCount(100, 8), 8);
    EXPECT_LE(WorkerCount(3, 8), 3);
}

} // namespace
