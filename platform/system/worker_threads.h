// The worker threads of a run: how many the process may use, and one call that runs the
// chunks of a job on them. The forecast stage and the output stage share it, so a run never
// keeps a second set of threads of its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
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
  for (std::size_t begin = 0; begin < count; begin += block) {
    const std::size_t size = std::min(count, begin + block) - begin;
    // Assigning a row releases the one written before at its place, on the same thread.
    ForEachChunk(size, threads, [&](std::size_t from, std::size_t to) {
      for (std::size_t n = from; n < to; ++n) rows[n] = compute(begin + n);
    });
    for (std::size_t n = 0; n < size; ++n) {
      if (!write(begin + n, rows[n])) return false;
    }
  }
  ForEachChunk(rows.size(), threads, [&rows](std::size_t from, std::size_t to) {
    for (std::size_t n = from; n < to; ++n) rows[n] = Row{};
  });
  return true;
}

} // namespace vantrel::platform
