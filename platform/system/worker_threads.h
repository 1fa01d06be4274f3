// The worker threads of a run: how many the process may use, and one call that runs the
// chunks of a job on them. The forecast stage and the output stage share it, so a run never
// keeps a second set of threads of its own.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace vantrel::platform {

// The processors this process may run on (its CPU affinity, so a run started under taskset
// or a container's CPU limit plans with those); at least 1.
unsigned WorkerThreadCount();
// The threads of a run that may use several (the settings' UseMultiThread): WorkerThreadCount(),
// else 1.
unsigned WorkerThreadCount(bool multiThread);

// Runs body(0) .. body(chunks - 1): each chunk but the last on a thread of its own, the last
// on the calling thread, which then calls whileWaiting (when given) about every 50 ms until
// every chunk has ended. A chunk whose thread cannot start runs on the calling thread. The
// call returns after every chunk has ended; an exception of a chunk (the lowest chunk's when
// several fail) or of whileWaiting is raised then. The body tells its chunks apart by the
// number it is given: what chunk j writes is its own, so no chunk needs a lock.
void RunChunks(std::size_t chunks, const std::function<void(std::size_t chunk)>& body,
               const std::function<void()>& whileWaiting = {});

// Runs body(0) .. body(blocks - 1) on at most `threads` threads, the calling thread one of
// them: each thread takes the next block no thread has taken yet whenever it has ended one,
// so a thread whose blocks cost more takes fewer, and no thread idles while blocks wait for
// another. `onCallingThread` tells the body which of its calls run on the calling thread.
// Once no block is left, the calling thread calls whileWaiting as RunChunks does. After a
// body's exception no thread takes another block; the exception is raised once every
// thread has ended (the lowest thread's when several fail).
void RunTakenBlocks(std::size_t blocks, unsigned threads,
                    const std::function<void(std::size_t block, bool onCallingThread)>& body,
                    const std::function<void()>& whileWaiting = {});

// The ranges [begin, end) of `count` positions in at most `threads` chunks, in order: n chunks
// of floor(count / n) positions each, the last one taking the remainder too.
struct ChunkRange {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool operator==(const ChunkRange&) const = default;
};
std::size_t ChunkCount(std::size_t count, unsigned threads);
ChunkRange ChunkAt(std::size_t count, std::size_t chunks, std::size_t chunk);

// Runs body(begin, end) over the chunks of [0, count) on at most `threads` threads, as
// RunChunks does; with one thread (or one position) everything runs on the calling thread.
void ForEachChunk(std::size_t count, unsigned threads,
                  const std::function<void(std::size_t begin, std::size_t end)>& body);

// The threads of one job of many blocks, started once and ended with the crew: chunk j of
// every block runs on the same crew thread. Starting threads for each block of a long job
// made the allocator set up and give up a heap per thread and block, and a row made on one
// block's thread was released on another's; the crew makes a row and releases it on the
// same thread. A crew thread that cannot start leaves its chunks to the calling thread.
class ChunkCrew {
 public:
  // A crew for jobs on `threads` threads: the calling thread and threads - 1 of the crew.
  explicit ChunkCrew(unsigned threads);
  ~ChunkCrew();
  ChunkCrew(const ChunkCrew&) = delete;
  ChunkCrew& operator=(const ChunkCrew&) = delete;

  // As ForEachChunk on the crew's threads and the calling thread: chunk j on crew thread j,
  // the last on the calling thread; an exception of a chunk (the lowest one's) is raised once
  // every chunk has ended.
  void ForEachChunk(std::size_t count, const std::function<void(std::size_t begin, std::size_t end)>& body);
  // Starts body over the chunks of [0, count) on the crew's threads alone and returns; the
  // calling thread works on meanwhile and ends them with Wait before the crew takes another
  // job. With no crew thread the whole range runs in Wait, on the calling thread.
  void Start(std::size_t count, const std::function<void(std::size_t begin, std::size_t end)>& body);
  // Waits for what Start began; raises its exception (the lowest chunk's) when `raise`.
  void Wait(bool raise);
  // The threads a job runs on: the calling thread and the crew threads that started.
  unsigned Threads() const { return static_cast<unsigned>(crew_.size()) + 1; }

 private:
  struct Shared;
  void Dispatch(std::size_t count, std::size_t chunks, std::size_t crewChunks,
                const std::function<void(std::size_t, std::size_t)>& body);
  void WaitForCrew();
  void RaiseLowestFailure();
  std::unique_ptr<Shared> shared_;
  std::vector<std::jthread> crew_;
  // A range Start left to the calling thread (no crew thread started), and its body.
  std::size_t pendingCount_ = 0;
  std::function<void(std::size_t, std::size_t)> pendingBody_;
};

// The threads of a job of `count` positions on at most `threads`: no more than the positions.
inline unsigned CrewThreads(std::size_t count, unsigned threads) {
  return static_cast<unsigned>(std::clamp<std::size_t>(count, 1, std::max(1U, threads)));
}

// Releases the rows held, each on one of the crew's threads (where the rows at those places
// were made), so freeing large rows never holds up the writing thread.
template <typename Row>
void ReleaseRowsOnThreads(std::vector<Row>& rows, ChunkCrew& crew) {
  crew.ForEachChunk(rows.size(), [&rows](std::size_t from, std::size_t to) {
    for (std::size_t n = from; n < to; ++n) rows[n] = Row{};
  });
}

// Rows of positions [0, count) that are worked out independently and written in order:
// compute(i) runs on up to `threads` threads, a block of `rowsPerThread` x threads positions
// at a time (so only one block of rows is held), then write(i, row) runs for the block's
// positions in order on the calling thread. What is written is the same for any thread
// count. The first write that answers false ends the call with false; an exception of
// compute is raised once its block has ended, before that block is written. A written row
// is released on the threads too, where the next block's row takes its place or after the
// last block, so freeing large rows never holds up the writing thread.
template <typename Row>
[[nodiscard]] bool ComputeThenWriteInOrder(std::size_t count, unsigned threads, std::size_t rowsPerThread,
                                           const std::function<Row(std::size_t position)>& compute,
                                           const std::function<bool(std::size_t position, Row& row)>& write) {
  const std::size_t block = std::max<std::size_t>(1, rowsPerThread) * std::max(1U, threads);
  std::vector<Row> rows(std::min(count, block));
  ChunkCrew crew(CrewThreads(count, threads));
  for (std::size_t begin = 0; begin < count; begin += block) {
    const std::size_t size = std::min(count, begin + block) - begin;
    // Assigning a row releases the one written before at its place, on the same thread.
    crew.ForEachChunk(size, [&](std::size_t from, std::size_t to) {
      for (std::size_t n = from; n < to; ++n) rows[n] = compute(begin + n);
    });
    for (std::size_t n = 0; n < size; ++n) {
      if (!write(begin + n, rows[n])) return false;
    }
  }
  ReleaseRowsOnThreads(rows, crew);
  return true;
}

// The same rows for writes that cost more than working the rows out (a database's
// inserts), on the crew's threads and the calling thread, a block of rowsPerThread x the
// crew's threads at a time: on several threads the next block is worked out on the others while this block
// is written, so the writing thread never waits for a block's rows nor works out a share of
// them (two blocks of rows are held, and compute may read only what write leaves
// unchanged); on one, each block is worked out and then written. What is written is the
// same for any thread count. The first write that answers false ends the call with false (a
// block worked out beside it is dropped unwritten); an exception of compute is raised once
// its block has ended, before that block is written. Written rows are released on the
// threads that work out the rows taking their places, or after the last block.
template <typename Row>
[[nodiscard]] bool ComputeAheadAndWriteInOrder(
    ChunkCrew& crew, std::size_t count, std::size_t rowsPerThread,
    const std::function<Row(std::size_t position)>& compute,
    const std::function<bool(std::size_t position, Row& row)>& write) {
  const std::size_t block = std::max<std::size_t>(1, rowsPerThread) * crew.Threads();
  // Block k's rows are held in rows[k % 2]; assigning a row releases the one written before
  // at its place, on the thread that computes the new one.
  std::array<std::vector<Row>, 2> rows;
  const auto blockSize = [&](std::size_t begin) { return std::min(count, begin + block) - begin; };
  // Sizes the block's rows and gives the body that works out a range of them.
  const auto computeBlock = [&](std::size_t begin) {
    std::vector<Row>& into = rows[(begin / block) % 2];
    if (into.size() < blockSize(begin)) into.resize(blockSize(begin));
    return std::function<void(std::size_t, std::size_t)>(
        [&into, &compute, begin](std::size_t from, std::size_t to) {
          for (std::size_t n = from; n < to; ++n) into[n] = compute(begin + n);
        });
  };
  const auto writeBlock = [&](std::size_t begin) {
    std::vector<Row>& from = rows[(begin / block) % 2];
    for (std::size_t n = 0; n < blockSize(begin); ++n) {
      if (!write(begin + n, from[n])) return false;
    }
    return true;
  };
  // Nothing is written yet: every thread works out the first block.
  if (count > 0) crew.ForEachChunk(blockSize(0), computeBlock(0));
  for (std::size_t begin = 0; begin < count; begin += block) {
    // The writing thread is one of the run's threads: the crew works out the next block
    // meanwhile (a crew of one works it out after the write, when the write answered true).
    const std::size_t next = begin + block;
    if (next < count) crew.Start(blockSize(next), computeBlock(next));
    const bool written = writeBlock(begin);
    if (next < count) crew.Wait(written);
    if (!written) return false;
  }
  for (std::vector<Row>& held : rows) ReleaseRowsOnThreads(held, crew);
  return true;
}

// The same on a crew of its own, for a job done once. A job that comes in parts (an export's
// batches, each in its own transaction) keeps one crew for all of them instead: threads
// started and ended for each part set up and gave up an allocator heap each time.
template <typename Row>
[[nodiscard]] bool ComputeAheadAndWriteInOrder(
    std::size_t count, unsigned threads, std::size_t rowsPerThread,
    const std::function<Row(std::size_t position)>& compute,
    const std::function<bool(std::size_t position, Row& row)>& write) {
  ChunkCrew crew(CrewThreads(count, threads));
  return ComputeAheadAndWriteInOrder(crew, count, rowsPerThread, compute, write);
}

} // namespace vantrel::platform
