// Independent pieces of work shared out over threads, the calling thread among them.
#pragma once

#include <functional>

// How many workers suit `items` pieces of work: one per processor the process may use, at most `cap`, at
// least one.
int WorkerCount(int items, int cap);

// Runs `task(worker, item)` once for every item in [0, items) on at most `workers` threads; the calling
// thread is worker 0. Items are taken in order, one at a time, and a worker runs its items one after another,
// so state kept per worker needs no lock. Returns when every item is done. The threads are started on first
// need and kept for later calls; one that cannot be started leaves its share to the others. If a task throws,
// no new item is started and the first exception is rethrown here once every worker has stopped.
// A task that shares out work of its own runs all of it on its own thread, as worker 0 of that inner call
// (state kept per worker of the outer call must not be indexed by the inner call's worker). Calls from two
// threads run one after the other, so a task must not wait for a thread that calls RunInParallel.
void RunInParallel(int items, int workers, const std::function<void(int worker, int item)>& task);
