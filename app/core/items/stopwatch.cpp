/*
 * Measures elapsed time and puts it into a message. Constructing a stopwatch calibrates its clock
 * if no earlier one has, and the result is kept in the clock for all stopwatches on it. Elapsed
 * time is the clock's tick count less the lap ticks, which Restart moves forward.
 */
#include "app/core/items/stopwatch.h"

namespace vantrel {
CounterCalibration StopwatchClock::Calibration() const {
  std::lock_guard lock(calibrationMutex_);
  return calibration_;
}

std::uint32_t SteadyStopwatchClock::TickCountMilliseconds() const {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps the low 32 bits, which gives the wrap the interface promises.
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::int64_t SteadyStopwatchClock::PerformanceCounter() const {
  return static_cast<std::int64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::int64_t SteadyStopwatchClock::PerformanceFrequency() const {
  using Period = std::chrono::steady_clock::period;
  // A nanosecond clock has the period 1/1000000000, giving 1000000000 counts per second.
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
  // Calibration may have started the timer; the reset makes its start count 0 in every new
  // stopwatch until Restart.
  timer_.Reset();
  started_at_ = clock_->Now();
}

void CStopwatch::CalibrateOnce() {
  // Held through the whole measurement, so stopwatches made at once on one clock calibrate it
  // once.
  std::lock_guard lock(clock_->calibrationMutex_);
  CounterCalibration& calibration = clock_->calibration_;
  if (calibration.frequency != 0) return;
  const std::int64_t frequency = clock_->PerformanceFrequency();
  timer_.Start();
  // Start minus a later reading is zero or negative: 1000 and then 1040 give -40. A positive span
  // is stored as 0.
  const std::int64_t span = timer_.StartCount() - timer_.ReadCounter();
  calibration.overhead = span < 0 ? span : 0;
  // A frequency of 0 means not yet calibrated, so an unknown one is stored as 1; otherwise each
  // new stopwatch would measure again.
  calibration.frequency = frequency == 0 ? 1 : frequency;
}

void CStopwatch::Restart() {
  lap_ticks_ = clock_->TickCountMilliseconds();
  started_at_ = clock_->Now();
  timer_.Start();
}

std::uint32_t CStopwatch::ElapsedMilliseconds() const {
  // Unsigned subtraction survives one wrap: lap ticks 4294967290 and a count of 10 give 16.
  return static_cast<std::uint32_t>(clock_->TickCountMilliseconds() - lap_ticks_);
}

void CStopwatch::ShowElapsedMilliseconds(std::string_view format, const MessageSink& show) const {
  show(FormatWithNumber(format, ElapsedMilliseconds()));
}

void CStopwatch::ShowElapsedSeconds(std::string_view format, const MessageSink& show) const {
  // Integer division drops the remainder, so 1999 ms shows as 1.
  show(FormatWithNumber(format, ElapsedMilliseconds() / 1000));
}

std::string FormatWithNumber(std::string_view format, long long number) {
  std::string text;
  text.reserve(format.size() + 16);
  bool replaced = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // With the number 5, "%d of %d, 100%%" becomes "5 of %d, 100%". A "%" at the very end is
    // copied as it is.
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
