// The run's worker threads: the chunks of a job, each run once whatever the thread count,
// blocks taken in turn so one slow block holds up no other,
// rows worked out in parallel and written in their order, and a failing chunk or write
// ending the call with its own error after every chunk has ended.
#include "platform/system/worker_threads.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vantrel::platform {
namespace {

TEST(WorkerThreads, CountsTheProcessorsTheProcessMayUse) {
  cpu_set_t set;
  CPU_ZERO(&set);
  ASSERT_EQ(sched_getaffinity(0, sizeof(set), &set), 0);
  EXPECT_EQ(WorkerThreadCount(), static_cast<unsigned>(CPU_COUNT(&set)));
  EXPECT_EQ(WorkerThreadCount(true), WorkerThreadCount());
  EXPECT_EQ(WorkerThreadCount(false), 1U);
}

// Ranges worked out by hand: n chunks of floor(count / n), the last takes the rest.
TEST(WorkerThreads, SplitsPositionsIntoContiguousChunks) {
  struct Case {
    std::size_t count;
    unsigned threads;
    std::vector<ChunkRange> ranges;
  };
  const std::vector<Case> cases = {
      {0, 8, {}},
      {1, 8, {{0, 1}}},
      {10, 1, {{0, 10}}},
      {10, 3, {{0, 3}, {3, 6}, {6, 10}}},
      {7, 8, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}}},
      {5, 0, {{0, 5}}}, // no thread counts as one
  };
  for (const Case& c : cases) {
    const std::size_t chunks = ChunkCount(c.count, c.threads);
    std::vector<ChunkRange> ranges;
    for (std::size_t j = 0; j < chunks; ++j) ranges.push_back(ChunkAt(c.count, chunks, j));
    EXPECT_EQ(ranges, c.ranges) << c.count << " positions on " << c.threads << " threads";
  }
}

TEST(WorkerThreads, RunsEveryChunkOnceTheLastOnTheCallingThread) {
  constexpr std::size_t kChunks = 8;
  std::vector<int> runs(kChunks, 0);
  std::vector<std::thread::id> threads(kChunks);
  RunChunks(kChunks, [&](std::size_t chunk) {
    ++runs[chunk];
    threads[chunk] = std::this_thread::get_id();
  });
  EXPECT_EQ(runs, std::vector<int>(kChunks, 1));
  EXPECT_EQ(threads.back(), std::this_thread::get_id());
  EXPECT_EQ(std::set<std::thread::id>(threads.begin(), threads.end()).size(), kChunks);
}

TEST(WorkerThreads, WaitsWhileTheWorkersRun) {
  std::atomic<bool> release{false};
  int waits = 0;
  RunChunks(
      2,
      [&](std::size_t chunk) {
        if (chunk == 0) {
          while (!release.load()) std::this_thread::yield();
        }
      },
      [&] {
        // The worker of chunk 0 ends only once the caller has waited.
        ++waits;
        release.store(true);
      });
  EXPECT_GE(waits, 1);
}

TEST(WorkerThreads, RaisesTheLowestFailingChunksErrorAfterAllHaveEnded) {
  std::atomic<int> ended{0};
  try {
    RunChunks(6, [&](std::size_t chunk) {
      ended.fetch_add(1);
      if (chunk == 2 || chunk == 4) throw std::runtime_error("chunk " + std::to_string(chunk) + " failed");
    });
    FAIL() << "no error raised";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "chunk 2 failed");
  }
  EXPECT_EQ(ended.load(), 6);
}

TEST(WorkerThreads, TakesEveryBlockOnceTellingTheCallingThreadsBlocks) {
  constexpr std::size_t kBlocks = 200;
  std::vector<int> runs(kBlocks, 0);
  std::vector<std::thread::id> threads(kBlocks);
  // One whole element per block: the bits of a vector<bool> share words between blocks.
  std::vector<char> told(kBlocks, 0);
  RunTakenBlocks(kBlocks, 4, [&](std::size_t block, bool onCallingThread) {
    ++runs[block];
    threads[block] = std::this_thread::get_id();
    told[block] = onCallingThread ? 1 : 0;
  });
  EXPECT_EQ(runs, std::vector<int>(kBlocks, 1));
  for (std::size_t block = 0; block < kBlocks; ++block) {
    EXPECT_EQ(told[block] != 0, threads[block] == std::this_thread::get_id()) << block;
  }
  EXPECT_LE(std::set<std::thread::id>(threads.begin(), threads.end()).size(), 4U);
  RunTakenBlocks(0, 4, [](std::size_t, bool) { FAIL() << "a block of none"; });
}

// Block 0 ends only once every other block has: a thread holding a fixed share of the
// blocks would wait for itself. Taken in turn, the other thread runs them all.
TEST(WorkerThreads, AThreadHeldByOneBlockLeavesTheOthersToTheRest) {
  constexpr std::size_t kBlocks = 50;
  std::atomic<std::size_t> others{0};
  std::atomic<bool> waitedTooLong{false};
  RunTakenBlocks(kBlocks, 2, [&](std::size_t block, bool) {
    if (block != 0) {
      others.fetch_add(1);
      return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (others.load() < kBlocks - 1 && !waitedTooLong.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      waitedTooLong.store(std::chrono::steady_clock::now() > deadline);
    }
  });
  EXPECT_FALSE(waitedTooLong.load());
  EXPECT_EQ(others.load(), kBlocks - 1);
}

TEST(WorkerThreads, AFailingBlockEndsTheTakingAndIsRaisedOnceAllHaveEnded) {
  std::atomic<int> ran{0};
  try {
    RunTakenBlocks(1000, 3, [&](std::size_t block, bool) {
      ran.fetch_add(1);
      if (block == 0) throw std::runtime_error("block 0 failed");
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    FAIL() << "no error raised";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "block 0 failed");
  }
  EXPECT_LT(ran.load(), 100) << "blocks were still taken after the failure";
}

// The rows written, in order, are the same on 1 and 8 threads, in blocks smaller than the
// count and with a count that is no multiple of the block.
TEST(WorkerThreads, WritesRowsComputedInParallelInTheirOrder) {
  const auto run = [](unsigned threads) {
    std::vector<std::string> written;
    const std::function<std::string(std::size_t)> compute = [](std::size_t n) {
      return "row " + std::to_string(n * n);
    };
    const std::function<bool(std::size_t, std::string&)> write = [&written](std::size_t n, std::string& row) {
      written.push_back(std::to_string(n) + ": " + row);
      return true;
    };
    EXPECT_TRUE(ComputeThenWriteInOrder(1003, threads, 5, compute, write));
    return written;
  };
  const std::vector<std::string> one = run(1);
  ASSERT_EQ(one.size(), 1003U);
  EXPECT_EQ(one[0], "0: row 0");
  EXPECT_EQ(one[12], "12: row 144");
  EXPECT_EQ(one[1002], "1002: row 1004004");
  EXPECT_EQ(run(8), one);
}

// A row that notes, when it is released, on which thread and whether it had been written.
struct ReleaseLog {
  std::mutex lock;
  std::size_t released = 0;
  std::size_t releasedUnwritten = 0;
  std::size_t releasedOnCaller = 0;
  std::thread::id caller = std::this_thread::get_id();
};
class NotedRow {
 public:
  explicit NotedRow(ReleaseLog& releases) : log_(&releases) {}
  NotedRow(const NotedRow&) = delete;
  NotedRow& operator=(const NotedRow&) = delete;
  NotedRow(NotedRow&&) = delete;
  NotedRow& operator=(NotedRow&&) = delete;
  ~NotedRow() {
    const std::lock_guard<std::mutex> hold(log_->lock);
    ++log_->released;
    if (!written_) ++log_->releasedUnwritten;
    if (std::this_thread::get_id() == log_->caller) ++log_->releasedOnCaller;
  }
  void MarkWritten() { written_ = true; }

 private:
  ReleaseLog* log_;
  bool written_ = false;
};

TEST(WorkerThreads, WrittenRowsAreReleasedOnceAfterTheirWriteMostlyOnTheWorkers) {
  const auto run = [](unsigned threads) {
    auto log = std::make_unique<ReleaseLog>();
    const std::function<std::unique_ptr<NotedRow>(std::size_t)> compute = [&log](std::size_t) {
      return std::make_unique<NotedRow>(*log);
    };
    const std::function<bool(std::size_t, std::unique_ptr<NotedRow>&)> write =
        [](std::size_t, std::unique_ptr<NotedRow>& row) {
          row->MarkWritten();
          return true;
        };
    // Blocks of 4 x 8 = 32 positions: three whole ones and one of 5.
    EXPECT_TRUE(ComputeThenWriteInOrder(101, threads, 4, compute, write));
    return log;
  };
  const auto one = run(1);
  EXPECT_EQ(one->released, 101U);
  EXPECT_EQ(one->releasedUnwritten, 0U);
  EXPECT_EQ(one->releasedOnCaller, 101U);
  // On 8 threads the calling thread releases only its own chunk of each release: 4 + 4 + 1 + 4.
  const auto eight = run(8);
  EXPECT_EQ(eight->released, 101U);
  EXPECT_EQ(eight->releasedUnwritten, 0U);
  EXPECT_LE(eight->releasedOnCaller, 13U);
}

TEST(WorkerThreads, AFailingWriteEndsTheRowsThere) {
  std::vector<std::size_t> written;
  const std::function<int(std::size_t)> compute = [](std::size_t n) { return static_cast<int>(n); };
  const std::function<bool(std::size_t, int&)> write = [&written](std::size_t n, int&) {
    if (n == 45) return false;
    written.push_back(n);
    return true;
  };
  EXPECT_FALSE(ComputeThenWriteInOrder(100, 8, 4, compute, write));
  ASSERT_EQ(written.size(), 45U);
  EXPECT_EQ(written.back(), 44U);
}

TEST(WorkerThreads, AFailingComputationIsRaisedBeforeItsBlockIsWritten) {
  std::vector<std::size_t> written;
  const std::function<int(std::size_t)> compute = [](std::size_t n) {
    if (n == 50) throw std::runtime_error("the row of item 50 cannot be worked out");
    return static_cast<int>(n);
  };
  const std::function<bool(std::size_t, int&)> write = [&written](std::size_t n, int&) {
    written.push_back(n);
    return true;
  };
  // Blocks of 4 x 8 = 32 positions: the first is written, the second (32..63) holds 50.
  try {
    static_cast<void>(ComputeThenWriteInOrder(100, 8, 4, compute, write));
    FAIL() << "no error raised";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "the row of item 50 cannot be worked out");
  }
  EXPECT_EQ(written.size(), 32U);
}

// Computed ahead, the rows written are those of ComputeThenWriteInOrder on 1 and 8 threads,
// in order; every row is released once, after its write, and a failing write or computation
// ends the rows where the other call ends them.
TEST(WorkerThreads, RowsComputedAheadAreTheRowsComputedThenWritten) {
  const std::function<std::string(std::size_t)> compute = [](std::size_t n) {
    return "row " + std::to_string(n * n);
  };
  const auto run = [&](unsigned threads, bool ahead) {
    std::vector<std::string> written;
    const std::function<bool(std::size_t, std::string&)> write = [&written](std::size_t n, std::string& row) {
      written.push_back(std::to_string(n) + ": " + row);
      return true;
    };
    EXPECT_TRUE(ahead ? ComputeAheadAndWriteInOrder(1003, threads, 5, compute, write)
                      : ComputeThenWriteInOrder(1003, threads, 5, compute, write));
    return written;
  };
  const std::vector<std::string> one = run(1, false);
  ASSERT_EQ(one.size(), 1003U);
  EXPECT_EQ(one[1002], "1002: row 1004004");
  EXPECT_EQ(run(1, true), one);
  EXPECT_EQ(run(8, true), one);

  auto log = std::make_unique<ReleaseLog>();
  const std::function<std::unique_ptr<NotedRow>(std::size_t)> noted = [&log](std::size_t) {
    return std::make_unique<NotedRow>(*log);
  };
  const std::function<bool(std::size_t, std::unique_ptr<NotedRow>&)> mark =
      [](std::size_t, std::unique_ptr<NotedRow>& row) {
        row->MarkWritten();
        return true;
      };
  EXPECT_TRUE(ComputeAheadAndWriteInOrder(101, 8, 4, noted, mark));
  EXPECT_EQ(log->released, 101U);
  EXPECT_EQ(log->releasedUnwritten, 0U);
  // The calling thread releases only its chunk of each of the two blocks held at the end.
  EXPECT_LE(log->releasedOnCaller, 8U);

  std::vector<std::size_t> writes;
  const std::function<int(std::size_t)> number = [](std::size_t n) {
    if (n == 80) throw std::runtime_error("the row of item 80 cannot be worked out");
    return static_cast<int>(n);
  };
  const std::function<bool(std::size_t, int&)> note = [&writes](std::size_t n, int&) {
    if (n == 45) return false;
    writes.push_back(n);
    return true;
  };
  EXPECT_FALSE(ComputeAheadAndWriteInOrder(100, 8, 4, number, note));
  ASSERT_EQ(writes.size(), 45U);
  writes.clear();
  const std::function<bool(std::size_t, int&)> noteAll = [&writes](std::size_t n, int&) {
    writes.push_back(n);
    return true;
  };
  // Blocks of 32: 64..95 holds 80, so the blocks before it are written and then it is raised.
  EXPECT_THROW(static_cast<void>(ComputeAheadAndWriteInOrder(100, 8, 4, number, noteAll)),
               std::runtime_error);
  EXPECT_EQ(writes.size(), 64U);
}

// One crew kept for the batches of a job: each batch is written as a crew of its own writes
// it, on the same threads, and a batch that ends in a failed write or a failed computation
// leaves the crew ready for the next.
TEST(WorkerThreads, OneCrewWritesEveryBatchOfAJobAsACrewOfItsOwnDoes) {
  const std::function<std::string(std::size_t)> compute = [](std::size_t n) { return std::to_string(3 * n); };
  std::vector<std::string> written;
  const std::function<bool(std::size_t, std::string&)> write = [&written](std::size_t n, std::string& row) {
    written.push_back(std::to_string(n) + ": " + row);
    return true;
  };
  ChunkCrew crew(8);
  std::vector<std::string> kept;
  std::vector<std::string> own;
  for (const std::size_t batch : {std::size_t{250}, std::size_t{3}, std::size_t{0}, std::size_t{97}}) {
    written.clear();
    EXPECT_TRUE(ComputeAheadAndWriteInOrder(crew, batch, 4, compute, write));
    kept.insert(kept.end(), written.begin(), written.end());
    written.clear();
    EXPECT_TRUE(ComputeAheadAndWriteInOrder(batch, 8, 4, compute, write));
    own.insert(own.end(), written.begin(), written.end());
  }
  ASSERT_EQ(kept.size(), 350U);
  EXPECT_EQ(kept, own);

  const std::function<bool(std::size_t, std::string&)> refuse = [](std::size_t n, std::string&) {
    return n != 40;
  };
  EXPECT_FALSE(ComputeAheadAndWriteInOrder(crew, 100, 4, compute, refuse));
  const std::function<std::string(std::size_t)> failing = [](std::size_t n) {
    if (n == 70) throw std::runtime_error("the row of item 70 cannot be worked out");
    return std::to_string(n);
  };
  EXPECT_THROW(static_cast<void>(ComputeAheadAndWriteInOrder(crew, 100, 4, failing, write)),
               std::runtime_error);
  written.clear();
  EXPECT_TRUE(ComputeAheadAndWriteInOrder(crew, 250, 4, compute, write));
  EXPECT_EQ(std::vector<std::string>(kept.begin(), kept.begin() + 250), written);
}

// On several threads the next block is worked out while this one is written: the first
// write waits (a few seconds at most) until a row of the second block has been started.
TEST(WorkerThreads, WorksOutTheNextBlockWhileABlockIsWritten) {
  std::mutex lock;
  std::condition_variable started;
  bool secondBlockStarted = false;
  const std::function<int(std::size_t)> compute = [&](std::size_t n) {
    if (n >= 32) {
      const std::lock_guard<std::mutex> hold(lock);
      secondBlockStarted = true;
      started.notify_all();
    }
    return static_cast<int>(n);
  };
  bool overlapped = false;
  std::vector<std::size_t> written;
  const std::function<bool(std::size_t, int&)> write = [&](std::size_t n, int& row) {
    if (n == 0) {
      std::unique_lock<std::mutex> hold(lock);
      overlapped = started.wait_for(hold, std::chrono::seconds(5), [&] { return secondBlockStarted; });
    }
    EXPECT_EQ(row, static_cast<int>(n));
    written.push_back(n);
    return true;
  };
  // Blocks of 4 x 8 = 32 positions.
  EXPECT_TRUE(ComputeAheadAndWriteInOrder(100, 8, 4, compute, write));
  EXPECT_TRUE(overlapped) << "the second block was not worked out while the first was written";
  ASSERT_EQ(written.size(), 100U);
  for (std::size_t n = 0; n < written.size(); ++n) EXPECT_EQ(written[n], n);
}

// On one thread a block is worked out only once the block before is written, all on the
// calling thread.
TEST(WorkerThreads, OnOneThreadWorksOutEachBlockAfterTheOneBeforeIsWritten) {
  std::vector<std::string> events;
  const std::thread::id caller = std::this_thread::get_id();
  const std::function<int(std::size_t)> compute = [&](std::size_t n) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    events.push_back("compute " + std::to_string(n));
    return static_cast<int>(n);
  };
  const std::function<bool(std::size_t, int&)> write = [&](std::size_t n, int&) {
    events.push_back("write " + std::to_string(n));
    return true;
  };
  EXPECT_TRUE(ComputeAheadAndWriteInOrder(5, 1, 2, compute, write));
  const std::vector<std::string> expected = {"compute 0", "compute 1", "write 0", "write 1",   "compute 2",
                                             "compute 3", "write 2",   "write 3", "compute 4", "write 4"};
  EXPECT_EQ(events, expected);
}

// A write that fails while the next block is worked out ends the call with false once that
// block has ended, whose rows are never written, and an error of that block is not raised.
TEST(WorkerThreads, AFailingWriteDropsTheBlockWorkedOutBesideIt) {
  std::atomic<bool> nextBlockFailed{false};
  const std::function<int(std::size_t)> compute = [&](std::size_t n) {
    if (n == 40) {
      nextBlockFailed = true;
      throw std::runtime_error("the row of item 40 cannot be worked out");
    }
    return static_cast<int>(n);
  };
  std::vector<std::size_t> written;
  const std::function<bool(std::size_t, int&)> write = [&](std::size_t n, int&) {
    if (n == 10) {
      // Waits until the next block has failed, so the failing write is known to come last.
      for (int wait = 0; wait < 500 && !nextBlockFailed; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      return false;
    }
    written.push_back(n);
    return true;
  };
  EXPECT_FALSE(ComputeAheadAndWriteInOrder(100, 8, 4, compute, write));
  EXPECT_TRUE(nextBlockFailed);
  ASSERT_EQ(written.size(), 10U);
  EXPECT_EQ(written.back(), 9U);
}

// A crew keeps its threads for all the jobs of a long call: chunk j of every job runs on the
// same crew thread, the last chunk on the calling thread, and no job starts threads.
TEST(WorkerThreads, ACrewRunsEachChunkOfEveryJobOnTheSameThread) {
  ChunkCrew crew(4);
  ASSERT_EQ(crew.Threads(), 4U);
  std::vector<std::vector<std::thread::id>> ranOn(6, std::vector<std::thread::id>(4));
  for (std::size_t job = 0; job < ranOn.size(); ++job) {
    std::vector<int> covered(40, 0);
    crew.ForEachChunk(40, [&](std::size_t begin, std::size_t end) {
      ranOn[job][begin / 10] = std::this_thread::get_id();
      for (std::size_t n = begin; n < end; ++n) ++covered[n];
    });
    EXPECT_EQ(covered, std::vector<int>(40, 1)) << "job " << job;
  }
  const std::set<std::thread::id> distinct(ranOn[0].begin(), ranOn[0].end());
  EXPECT_EQ(distinct.size(), 4U);
  EXPECT_EQ(ranOn[0][3], std::this_thread::get_id());
  for (const auto& job : ranOn) EXPECT_EQ(job, ranOn[0]);

  // A job of fewer positions than threads uses as many chunks as it has positions.
  std::vector<std::thread::id> small;
  std::mutex lock;
  crew.ForEachChunk(2, [&](std::size_t, std::size_t) {
    const std::lock_guard hold(lock);
    small.push_back(std::this_thread::get_id());
  });
  EXPECT_EQ(small.size(), 2U);
}

// What Start hands the crew runs on its threads alone while the caller works on; Wait raises
// the lowest failing chunk's error only when asked, and a crew ends what it started even when
// the caller leaves by an error.
TEST(WorkerThreads, ACrewWorksBesideTheCallerAndRaisesOnlyWhenAsked) {
  const std::thread::id caller = std::this_thread::get_id();
  ChunkCrew crew(4);
  std::atomic<int> done{0};
  std::atomic<bool> onCaller{false};
  const auto slow = [&](std::size_t begin, std::size_t end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    if (std::this_thread::get_id() == caller) onCaller = true;
    done += static_cast<int>(end - begin);
  };
  crew.Start(30, slow);
  EXPECT_LT(done.load(), 30) << "Start returned only after the work";
  crew.Wait(true);
  EXPECT_EQ(done.load(), 30);
  EXPECT_FALSE(onCaller) << "started work runs on the crew alone";

  const auto failing = [](std::size_t begin, std::size_t) {
    if (begin > 0) throw std::runtime_error("chunk from " + std::to_string(begin));
  };
  crew.Start(30, failing);
  EXPECT_NO_THROW(crew.Wait(false));
  crew.Start(30, failing);
  try {
    crew.Wait(true);
    FAIL() << "no error raised";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "chunk from 10");
  }

  done = 0;
  try {
    ChunkCrew leaving(3);
    leaving.Start(20, slow);
    throw std::logic_error("the caller failed");
  } catch (const std::logic_error&) {
    EXPECT_EQ(done.load(), 20) << "the crew ended its work before it went";
  }
}

// A crew of one thread is the calling thread: jobs run in place, and what Start leaves runs in
// Wait, only when its result is wanted.
TEST(WorkerThreads, ACrewOfOneThreadRunsEverythingOnTheCallingThread) {
  const std::thread::id caller = std::this_thread::get_id();
  ChunkCrew crew(1);
  EXPECT_EQ(crew.Threads(), 1U);
  int calls = 0;
  const auto body = [&](std::size_t begin, std::size_t end) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    EXPECT_EQ(begin, 0U);
    EXPECT_EQ(end, 12U);
    ++calls;
  };
  crew.ForEachChunk(12, body);
  EXPECT_EQ(calls, 1);
  crew.Start(12, body);
  EXPECT_EQ(calls, 1);
  crew.Wait(false);
  EXPECT_EQ(calls, 1) << "a result not wanted is not worked out";
  crew.Start(12, body);
  crew.Wait(true);
  EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace vantrel::platform
