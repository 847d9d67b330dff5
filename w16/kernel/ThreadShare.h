// Work over many files shared among a few threads: reading thousands of small files is
// mostly the kernel's time per call, which threads spend side by side.
#pragma once

#include <cstddef>
#include <functional>

namespace w16 {

// Calls each(i) once for every i below count, on the calling thread and on helper threads:
// one thread for every perThread indexes, at most one a core and sixteen in all. Threads take
// the next run of indexes until none is left, so that one the scheduler holds back delays
// only its current run. Helpers have descriptor tables of their own: their opens and closes
// do not wait for each other on the process's one table. meanwhile, when given, runs on the
// calling thread while the helpers work. Returns once every index is done.
void ShareAmongThreads(std::size_t count, std::size_t perThread,
                       const std::function<void(std::size_t)>& each,
                       const std::function<void()>& meanwhile = nullptr);

}  // namespace w16
