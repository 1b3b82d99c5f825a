#include "editing/parallel_work.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

int WorkerCount(int items, int cap) {
    const int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, std::min({items, cap, processors}));
}

void RunInParallel(int items, int workers, const std::function<void(int worker, int item)>& task) {
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto work = [&](int worker) {
        for (int item; !stop.load(std::memory_order_relaxed) && (item = next++) < items;) {
            try {
                task(worker, item);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(failureLock);
                if (!failure) failure = std::current_exception();
                stop = true;
            }
        }
    };

    std::vector<std::thread> threads;
    for (int worker = 1; worker < std::min(workers, items); ++worker) {
        try {
            threads.emplace_back(work, worker);
        } catch (const std::system_error&) {
            break; // the workers already running share the rest
        }
    }
    work(0);
    for (std::thread& thread : threads)
        thread.join();
    if (failure) std::rethrow_exception(failure);
}
