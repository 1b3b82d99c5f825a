#include "editing/parallel_work.h"

#include "platform/processors.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Task = std::function<void(int worker, int item)>;

// True on a thread while it runs tasks: work it shares out from there runs on that thread alone.
thread_local bool tRunningTasks = false;

// Threads that wait for work, started when a batch first needs them and kept: starting a thread costs far
// more than waking one (milliseconds on some virtual machines, while other threads fault in memory).
// One batch runs at a time; the thread that hands it out works on it too, as worker 0. The pool lives until
// the process ends, its threads waiting: nothing of it is torn down while the program exits.
class WorkerPool {
public:
    void Run(int items, int workers, const Task& task) {
        const std::lock_guard<std::mutex> oneBatch(batchLock_);
        Grow(std::min(workers, items) - 1);
        {
            const std::lock_guard<std::mutex> hold(lock_);
            task_ = &task;
            items_ = items;
            next_ = 0;
            stop_ = false;
            failure_ = nullptr;
            invited_ = std::min(std::min(workers, items) - 1, static_cast<int>(threads_.size()));
            busy_ = invited_;
            ++batch_;
        }
        wake_.notify_all();
        tRunningTasks = true;
        TakeItems(0);
        tRunningTasks = false;
        std::unique_lock<std::mutex> hold(lock_);
        done_.wait(hold, [this] { return busy_ == 0; });
        task_ = nullptr;
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    }

private:
    // Starts threads until there are `count`; the ones already running share the work of any that the
    // system would not start.
    void Grow(int count) {
        while (static_cast<int>(threads_.size()) < count) {
            try {
                threads_.emplace_back(
                    [this, worker = static_cast<int>(threads_.size()) + 1] { Serve(worker); });
            } catch (const std::exception&) { // no thread, or no memory for one
                return;
            }
        }
    }

    void Serve(int worker) {
        tRunningTasks = true;
        std::uint64_t seen = 0;
        std::unique_lock<std::mutex> hold(lock_);
        for (;;) {
            wake_.wait(hold, [&] { return batch_ != seen; });
            seen = batch_;
            if (worker > invited_) continue;
            hold.unlock();
            TakeItems(worker);
            hold.lock();
            if (--busy_ == 0) done_.notify_one();
        }
    }

    void TakeItems(int worker) {
        for (int item; !stop_.load(std::memory_order_relaxed) && (item = next_++) < items_;) {
            try {
                (*task_)(worker, item);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(lock_);
                if (!failure_) failure_ = std::current_exception();
                stop_ = true;
            }
        }
    }

    std::mutex batchLock_; // held while a batch runs
    std::mutex lock_;      // guards the batch's fields and the waiting
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_; // worker i + 1 runs on threads_[i]
    std::uint64_t batch_ = 0;          // counts the batches handed out
    int invited_ = 0;                  // workers 1 to invited_ take part in the batch
    int busy_ = 0;                     // invited workers that have not finished it
    const Task* task_ = nullptr;
    int items_ = 0;
    std::atomic<int> next_{0};
    std::atomic<bool> stop_{false};
    std::exception_ptr failure_;
};

} // namespace

int WorkerCount(int items, int cap) {
    return std::max(1, std::min({items, cap, platform::UsableProcessors()}));
}

void RunInParallel(int items, int workers, const Task& task) {
    if (items <= 0) return;
    if (workers <= 1 || items == 1 || tRunningTasks) {
        // Inline, with the same contract: the first failure stops the rest and reaches the caller.
        for (int item = 0; item < items; ++item)
            task(0, item);
        return;
    }
    static WorkerPool& pool = *new WorkerPool;
    pool.Run(items, workers, task);
}
