#pragma once

#include <cstddef>
#include <functional>

// The threads a piece of work may use: threads 0 means one per core.
std::size_t Arbeitsthreads(int threads);

// f(0) … f(n − 1) on up to `threads` threads, in any order; the calling thread takes part. The
// first exception stops the others and reaches the caller. zwischendurch, when given, runs on
// the calling thread after each unit it finished, so that work which must stay on that thread
// and in order (results in row order, progress) goes on while the helpers still price.
void ParallelFuer(std::size_t n, int threads, const std::function<void(std::size_t)>& f,
                  const std::function<void()>& zwischendurch = {});
