/*
 * Splits a range of work into contiguous chunks and runs them on several threads, the calling
 * thread included in most paths. RunChunks starts threads for one job and joins them;
 * RunTakenBlocks builds on it to hand out blocks on demand. ChunkCrew instead keeps its threads
 * between jobs and passes them tasks through the state in Shared. Exceptions are held by chunk
 * until the threads have finished, then the one of the lowest chunk is rethrown.
 */
#include "platform/system/worker_threads.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vantrel::platform {

unsigned WorkerThreadCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The affinity mask counts the processors this thread may use: pinned to 2 of 16, it gives 2.
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<unsigned>(count);
  }
  return std::max(1U, std::thread::hardware_concurrency());
}

unsigned WorkerThreadCount(bool multiThread) { return multiThread ? WorkerThreadCount() : 1U; }

void RunChunks(std::size_t chunks, const std::function<void(std::size_t chunk)>& body,
               const std::function<void()>& whileWaiting) {
  if (chunks == 0) return;
  // Each chunk writes its own slot, so the slots need no lock.
  std::vector<std::exception_ptr> failures(chunks + 1); // the last slot: whileWaiting's
  std::mutex doneMutex;
  std::condition_variable doneSignal;
  std::size_t running = 0;
  const auto run = [&](std::size_t chunk) {
    try {
      body(chunk);
    } catch (...) {
      failures[chunk] = std::current_exception();
    }
  };
  std::vector<std::size_t> inline_;
  {
    // jthreads join on every way out of the block.
    std::vector<std::jthread> workers;
    // The last chunk needs no thread. The early return for 0 chunks keeps this subtraction from
    // wrapping.
    workers.reserve(chunks - 1);
    for (std::size_t chunk = 0; chunk + 1 < chunks; ++chunk) {
      try {
        {
          const std::lock_guard lock(doneMutex);
          // Counted before the thread starts, so that its decrement cannot come first; the handler
          // below takes the count back.
          ++running;
        }
        workers.emplace_back([&, chunk] {
          run(chunk);
          const std::lock_guard lock(doneMutex);
          --running;
          doneSignal.notify_one();
        });
      } catch (const std::system_error&) {
        // No thread to spare: the calling thread runs this chunk too.
        const std::lock_guard lock(doneMutex);
        --running;
        inline_.push_back(chunk);
      }
    }
    run(chunks - 1);
    for (const std::size_t chunk : inline_) run(chunk);
    std::unique_lock lock(doneMutex);
    while (running > 0) {
      // Once whileWaiting has failed it is not called again: the call only waits.
      if (whileWaiting && !failures.back()) {
        // Unlocked during the callback, since finishing workers need the mutex to lower the count.
        lock.unlock();
        try {
          whileWaiting();
        } catch (...) {
          failures.back() = std::current_exception();
        }
        lock.lock();
      }
      // The timeout brings the callback round again about every 50 ms while workers run; the last
      // worker's signal ends the wait early.
      doneSignal.wait_for(lock, std::chrono::milliseconds(50), [&running] { return running == 0; });
    }
  }
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

void RunTakenBlocks(std::size_t blocks, unsigned threads,
                    const std::function<void(std::size_t block, bool onCallingThread)>& body,
                    const std::function<void()>& whileWaiting) {
  if (blocks == 0) return;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  const std::thread::id caller = std::this_thread::get_id();
  RunChunks(
      ChunkCount(blocks, threads),
      [&](std::size_t) {
        // A chunk whose thread could not start runs on the calling thread as well.
        const bool onCallingThread = std::this_thread::get_id() == caller;
        try {
          // Threads take the next block from a shared counter, so slow blocks do not hold up a
          // fixed share. After a failure no further block is begun, but those in progress finish.
          for (std::size_t block = next.fetch_add(1); block < blocks && !failed.load();
               block = next.fetch_add(1)) {
            body(block, onCallingThread);
          }
        } catch (...) {
          failed.store(true);
          throw;
        }
      },
      whileWaiting);
}

// What the crew's threads and the calling thread share: each crew thread's next task, the
// tasks not yet ended, and the failures of the job in hand by chunk.
struct ChunkCrew::Shared {
  // Guards the tasks, the running count and the stop flag. The failures are written without it,
  // one slot per chunk, and read after the running count has reached 0.
  std::mutex mutex;
  std::condition_variable work;
  std::condition_variable done;
  std::vector<std::function<void()>> tasks; // by crew thread; empty when it has none
  std::size_t running = 0;
  bool stop = false;
  std::vector<std::exception_ptr> failures; // by chunk
};

ChunkCrew::ChunkCrew(unsigned threads) : shared_(std::make_unique<Shared>()) {
  // The calling thread counts as one of the threads: 4 asks for a crew of 3, and 0 or 1 for none.
  const std::size_t wanted = threads > 1 ? threads - 1 : 0;
  shared_->tasks.resize(wanted);
  crew_.reserve(wanted);
  for (std::size_t j = 0; j < wanted; ++j) {
    try {
      crew_.emplace_back([shared = shared_.get(), j] {
        std::unique_lock lock(shared->mutex);
        for (;;) {
          shared->work.wait(lock, [&] { return shared->stop || shared->tasks[j]; });
          // Reached with an empty slot only on stop; a task already handed over is run first.
          if (!shared->tasks[j]) return;
          std::function<void()> task = std::move(shared->tasks[j]);
          // A moved-from function has an unspecified value, and the wait above tests this slot.
          shared->tasks[j] = nullptr;
          lock.unlock();
          task();
          // Destroys the task's captures before the job counts as ended.
          task = nullptr;
          lock.lock();
          if (--shared->running == 0) shared->done.notify_all();
        }
      });
    } catch (const std::system_error&) {
      // No thread to spare: the crew works with those it has.
      break;
    }
  }
}

// Lets the job in hand finish before stopping the threads, which use Shared through a raw pointer.
// A range still pending from Start is dropped without running.
ChunkCrew::~ChunkCrew() {
  WaitForCrew();
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
  }
  shared_->work.notify_all();
  crew_.clear(); // joins
}

// Gives chunks 0 to crewChunks - 1 to the crew threads of the same index. The previous job must
// have ended, because its failures and task slots are overwritten here.
void ChunkCrew::Dispatch(std::size_t count, std::size_t chunks, std::size_t crewChunks,
                         const std::function<void(std::size_t, std::size_t)>& body) {
  Shared& shared = *shared_;
  shared.failures.assign(chunks, nullptr);
  {
    const std::lock_guard lock(shared.mutex);
    for (std::size_t j = 0; j < crewChunks; ++j) {
      // Captures its own copy of body, so the caller's function object may go before the task
      // runs; whatever body refers to must still outlive the job.
      shared.tasks[j] = [&shared, body, count, chunks, j] {
        try {
          const ChunkRange range = ChunkAt(count, chunks, j);
          body(range.begin, range.end);
        } catch (...) {
          shared.failures[j] = std::current_exception();
        }
      };
      ++shared.running;
    }
  }
  shared.work.notify_all();
}

void ChunkCrew::WaitForCrew() {
  std::unique_lock lock(shared_->mutex);
  shared_->done.wait(lock, [this] { return shared_->running == 0; });
}

void ChunkCrew::RaiseLowestFailure() {
  for (const std::exception_ptr& failure : shared_->failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

void ChunkCrew::ForEachChunk(std::size_t count, const std::function<void(std::size_t, std::size_t)>& body) {
  const std::size_t chunks = ChunkCount(count, Threads());
  if (chunks <= 1) {
    if (count > 0) body(0, count);
    return;
  }
  // Chunks 0 .. chunks - 2 on the crew, the last on the calling thread.
  Dispatch(count, chunks, chunks - 1, body);
  try {
    const ChunkRange last = ChunkAt(count, chunks, chunks - 1);
    body(last.begin, last.end);
  } catch (...) {
    // Held back until the crew has finished, since its chunks may still use what body refers to.
    shared_->failures[chunks - 1] = std::current_exception();
  }
  WaitForCrew();
  RaiseLowestFailure();
}

// The calling thread takes no chunk here, so the range is divided among the crew threads alone and
// the call returns without waiting for them.
void ChunkCrew::Start(std::size_t count, const std::function<void(std::size_t, std::size_t)>& body) {
  pendingCount_ = 0;
  pendingBody_ = nullptr;
  if (crew_.empty()) {
    pendingCount_ = count;
    pendingBody_ = body;
    return;
  }
  const std::size_t chunks = ChunkCount(count, static_cast<unsigned>(crew_.size()));
  Dispatch(count, chunks, chunks, body);
}

void ChunkCrew::Wait(bool raise) {
  if (pendingBody_) {
    // No crew thread started: the range runs here, and only when its result is wanted.
    const std::function<void(std::size_t, std::size_t)> body = std::move(pendingBody_);
    // Cleared before the call, so a body that throws is not run again by a second Wait.
    pendingBody_ = nullptr;
    if (raise && pendingCount_ > 0) body(0, pendingCount_);
    return;
  }
  // Without raise the chunks are still waited for; only their failures go unreported.
  WaitForCrew();
  if (raise) RaiseLowestFailure();
}

std::size_t ChunkCount(std::size_t count, unsigned threads) {
  if (count == 0) return 0;
  // Never more chunks than items: 3 items on 8 threads give 3 chunks, and 0 threads count as 1.
  // Clamp needs count to be at least 1, hence the test above.
  return std::clamp<std::size_t>(threads, 1, count);
}

ChunkRange ChunkAt(std::size_t count, std::size_t chunks, std::size_t chunk) {
  const std::size_t size = chunks == 0 ? 0 : count / chunks;
  // The last chunk also takes the remainder: 10 items in 4 chunks give 0-2, 2-4, 4-6 and 6-10,
  // ends excluded.
  return {chunk * size, chunk + 1 == chunks ? count : chunk * size + size};
}

void ForEachChunk(std::size_t count, unsigned threads,
                  const std::function<void(std::size_t begin, std::size_t end)>& body) {
  const std::size_t chunks = ChunkCount(count, threads);
  RunChunks(chunks, [&](std::size_t chunk) {
    const ChunkRange range = ChunkAt(count, chunks, chunk);
    body(range.begin, range.end);
  });
}

} // namespace vantrel::platform
