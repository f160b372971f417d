/*
 * Spreads the indices 0 … n − 1 over helper threads and the calling thread, each taking the next
 * free index from a shared atomic counter. The first exception is kept under a mutex and sets a
 * stop flag. Helpers are jthreads, so all of them have joined before that exception is rethrown.
 */
#include "pricing/Parallelarbeit.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

std::size_t Arbeitsthreads(int threads) {
    // hardware_concurrency reads a file of /sys on every call, and every request of the service
    // asks several times.
    static const std::size_t kerne = std::max(1u, std::thread::hardware_concurrency());
    // 0 or a negative count means one thread per core.
    return threads > 0 ? std::size_t(threads) : kerne;
}

void ParallelFuer(std::size_t n, int threads, const std::function<void(std::size_t)>& f,
                  const std::function<void()>& zwischendurch) {
    std::atomic<std::size_t> naechster{0};
    std::atomic<bool> stopp{false};
    std::mutex schutz;
    std::exception_ptr fehler;
    const auto arbeiten = [&](bool rufender) {
        // The post-increment gives each index to exactly one thread. After stopp, no further index
        // is taken.
        for (std::size_t i; !stopp && (i = naechster++) < n;) {
            try {
                f(i);
                // An exception from zwischendurch is caught like one from f and stops the work
                // too.
                if (rufender && zwischendurch) zwischendurch();
            } catch (...) {
                const std::lock_guard<std::mutex> sperre(schutz);
                if (!fehler) fehler = std::current_exception();
                stopp = true;
            }
        }
    };
    {
        std::vector<std::jthread> helfer;
        // min(threads, n) − 1 helpers: threads 8 and n 3 give 2 helpers and the caller; n 0 gives
        // none.
        for (std::size_t t = 1; t < std::min(Arbeitsthreads(threads), n); ++t)
            helfer.emplace_back(arbeiten, false);
        arbeiten(true);
    }
    if (fehler) std::rethrow_exception(fehler);
}
