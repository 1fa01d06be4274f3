#include "app/core/items/stopwatch.h"

#include <atomic>
#include <mutex>

namespace vantrel {
namespace {

struct Calibration {
  std::mutex mutex;
  std::atomic<std::int64_t> frequency{0};
  std::atomic<std::int64_t> overhead{0};
};

Calibration& ProcessCalibration() {
  static Calibration calibration;
  return calibration;
}

} // namespace

std::uint32_t SteadyStopwatchClock::TickCountMilliseconds() const {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::int64_t SteadyStopwatchClock::PerformanceCounter() const {
  return static_cast<std::int64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::int64_t SteadyStopwatchClock::PerformanceFrequency() const {
  using Period = std::chrono::steady_clock::period;
  return static_cast<std::int64_t>(Period::den / Period::num);
}

std::chrono::system_clock::time_point SteadyStopwatchClock::Now() const {
  return std::chrono::system_clock::now();
}

const StopwatchClock& DefaultStopwatchClock() {
  static const SteadyStopwatchClock clock;
  return clock;
}

std::int64_t CPerfTimer::ReadCounter() {
  Lock();
  const std::int64_t count = clock_->PerformanceCounter();
  Unlock();
  return count;
}

void CPerfTimer::Start() {
  Lock();
  start_count_ = clock_->PerformanceCounter();
  Unlock();
}

CStopwatch::CStopwatch(const StopwatchClock& clock)
    : clock_(&clock), start_ticks_(clock.TickCountMilliseconds()), lap_ticks_(start_ticks_), timer_(clock) {
  CalibrateOnce();
  timer_.Reset();
  started_at_ = clock_->Now();
}

void CStopwatch::CalibrateOnce() {
  Calibration& calibration = ProcessCalibration();
  if (calibration.frequency.load(std::memory_order_acquire) != 0) return;
  std::lock_guard lock(calibration.mutex);
  if (calibration.frequency.load(std::memory_order_relaxed) != 0) return;
  const std::int64_t frequency = clock_->PerformanceFrequency();
  // The cost of one start-and-read cycle, kept as a non-positive correction.
  timer_.Start();
  const std::int64_t span = timer_.StartCount() - timer_.ReadCounter();
  calibration.overhead.store(span < 0 ? span : 0, std::memory_order_relaxed);
  calibration.frequency.store(frequency == 0 ? 1 : frequency, std::memory_order_release);
}

void CStopwatch::Restart() {
  lap_ticks_ = clock_->TickCountMilliseconds();
  started_at_ = clock_->Now();
  timer_.Start();
}

std::uint32_t CStopwatch::ElapsedMilliseconds() const {
  return static_cast<std::uint32_t>(clock_->TickCountMilliseconds() - lap_ticks_);
}

void CStopwatch::ShowElapsedMilliseconds(std::string_view format, const MessageSink& show) const {
  show(FormatWithNumber(format, ElapsedMilliseconds()));
}

void CStopwatch::ShowElapsedSeconds(std::string_view format, const MessageSink& show) const {
  show(FormatWithNumber(format, ElapsedMilliseconds() / 1000));
}

std::int64_t CStopwatch::CounterFrequency() { return ProcessCalibration().frequency.load(); }
std::int64_t CStopwatch::StartStopOverhead() { return ProcessCalibration().overhead.load(); }

void CStopwatch::ResetCalibrationForTesting() {
  Calibration& calibration = ProcessCalibration();
  std::lock_guard lock(calibration.mutex);
  calibration.frequency.store(0);
  calibration.overhead.store(0);
}

std::string FormatWithNumber(std::string_view format, long long number) {
  std::string text;
  text.reserve(format.size() + 16);
  bool replaced = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      if (format[i + 1] == '%') {
        text += '%';
        ++i;
        continue;
      }
      if (format[i + 1] == 'd' && !replaced) {
        text += std::to_string(number);
        replaced = true;
        ++i;
        continue;
      }
    }
    text += format[i];
  }
  return text;
}

} // namespace vantrel
