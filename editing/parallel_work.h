// Independent pieces of work shared out over threads, the calling thread among them.
#pragma once

#include <functional>

// How many workers suit `items` pieces of work: one per processor, at most `cap`, at least one.
int WorkerCount(int items, int cap);

// Runs `task(worker, item)` once for every item in [0, items) on at most `workers` threads; the calling
// thread is worker 0. Items are taken in order, one at a time, and a worker runs its items one after another,
// so state kept per worker needs no lock. Returns when every item is done. A thread that cannot be started
// leaves its share to the others. If a task throws, no new item is started and the first exception is
// rethrown here once every worker has stopped.
void RunInParallel(int items, int workers, const std::function<void(int worker, int item)>& task);
