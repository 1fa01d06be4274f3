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
    workers.reserve(chunks - 1);
    for (std::size_t chunk = 0; chunk + 1 < chunks; ++chunk) {
      try {
        {
          const std::lock_guard lock(doneMutex);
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
        lock.unlock();
        try {
          whileWaiting();
        } catch (...) {
          failures.back() = std::current_exception();
        }
        lock.lock();
      }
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

bool RunBeside(const std::function<void()>& background, const std::function<bool()>& foreground) {
  std::exception_ptr failure;
  const auto runBackground = [&] {
    try {
      background();
    } catch (...) {
      failure = std::current_exception();
    }
  };
  bool answer = false;
  bool started = false;
  {
    // The jthread joins on every way out of the block, an exception of foreground's too.
    std::jthread beside;
    try {
      beside = std::jthread(runBackground);
      started = true;
    } catch (const std::system_error&) {
      // No thread to spare: the background runs after the foreground.
    }
    answer = foreground();
  }
  if (!answer) return false;
  if (!started) runBackground();
  if (failure) std::rethrow_exception(failure);
  return true;
}

std::size_t ChunkCount(std::size_t count, unsigned threads) {
  if (count == 0) return 0;
  return std::clamp<std::size_t>(threads, 1, count);
}

ChunkRange ChunkAt(std::size_t count, std::size_t chunks, std::size_t chunk) {
  const std::size_t size = chunks == 0 ? 0 : count / chunks;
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
