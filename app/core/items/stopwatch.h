#pragma once

// CStopwatch: the timing record that long operations make on the stack to report how long
// they took ("... and took %d msec"). Milliseconds come from a 32-bit tick count, so spans
// stay right across a wrap of the counter (spans below about 49.7 days).

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace vantrel {

// A clock's counter frequency (counts per second, 1 when the system gives none) and the cost
// of one start-and-read cycle of a timer on it, kept as a non-positive correction.
struct CounterCalibration {
  std::int64_t frequency = 0;
  std::int64_t overhead = 0;
};

// The clocks a stopwatch reads; tests inject their own.
class StopwatchClock {
 public:
  StopwatchClock() = default;
  virtual ~StopwatchClock() = default;
  StopwatchClock(const StopwatchClock&) = delete;
  StopwatchClock& operator=(const StopwatchClock&) = delete;

  virtual std::uint32_t TickCountMilliseconds() const = 0; // wraps after 2^32 ms
  virtual std::int64_t PerformanceCounter() const = 0;
  virtual std::int64_t PerformanceFrequency() const = 0; // counts per second; 0 when unknown
  virtual std::chrono::system_clock::time_point Now() const = 0;

  // Measured by the first stopwatch made on the clock; zeros before.
  CounterCalibration Calibration() const;

 private:
  friend class CStopwatch;
  mutable std::mutex calibrationMutex_;
  mutable CounterCalibration calibration_;
};

// The system's monotonic clock (steady_clock) and wall clock.
class SteadyStopwatchClock final : public StopwatchClock {
 public:
  std::uint32_t TickCountMilliseconds() const override;
  std::int64_t PerformanceCounter() const override;
  std::int64_t PerformanceFrequency() const override;
  std::chrono::system_clock::time_point Now() const override;
};
const StopwatchClock& DefaultStopwatchClock();

// A high-resolution timer: the counter value when it was started. Lock and Unlock are called
// around every read or write of the counter so that a derived timer can guard it.
class CPerfTimer {
 public:
  explicit CPerfTimer(const StopwatchClock& clock) : clock_(&clock) {}
  virtual ~CPerfTimer() = default;
  CPerfTimer(const CPerfTimer&) = default;
  CPerfTimer& operator=(const CPerfTimer&) = default;

  virtual void Lock() {}
  virtual void Unlock() {}

  void Start(); // start count = counter now
  void Reset() { start_count_ = 0; }
  std::int64_t ReadCounter(); // the counter now, read between Lock and Unlock
  std::int64_t StartCount() const { return start_count_; }

 private:
  const StopwatchClock* clock_;
  std::int64_t start_count_ = 0;
};

class CStopwatch {
 public:
  // Shows a finished message (the application's standard message box, or a log in batch
  // mode and tests).
  using MessageSink = std::function<void(const std::string&)>;

  // Starts the stopwatch. The clock must outlive it.
  explicit CStopwatch(const StopwatchClock& clock = DefaultStopwatchClock());

  // Starts a new lap: lap ticks, start time and timer start count are taken now.
  void Restart();

  // Milliseconds since construction or the last restart (32-bit unsigned difference).
  std::uint32_t ElapsedMilliseconds() const;

  // Formats the text with the elapsed milliseconds (or whole seconds) in place of its "%d"
  // and hands it to the sink.
  void ShowElapsedMilliseconds(std::string_view format, const MessageSink& show) const;
  void ShowElapsedSeconds(std::string_view format, const MessageSink& show) const;

  std::uint32_t StartTicks() const { return start_ticks_; }
  std::uint32_t LapTicks() const { return lap_ticks_; }
  std::chrono::system_clock::time_point StartedAt() const { return started_at_; }
  const CPerfTimer& Timer() const { return timer_; }

 private:
  void CalibrateOnce();

  const StopwatchClock* clock_;
  std::uint32_t start_ticks_;
  std::uint32_t lap_ticks_;
  std::chrono::system_clock::time_point started_at_{};
  CPerfTimer timer_;
};

// The format text with its first "%d" replaced by the number and "%%" by "%". Other "%"
// sequences stay as they are, so a text from a string table can never misuse a format.
std::string FormatWithNumber(std::string_view format, long long number);

} // namespace vantrel
