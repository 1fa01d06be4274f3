// The document's run as the session log tells it: when the run began, how long each phase
// took the last time it ran, the peak memory seen and the size of the project as the last
// Read Data found it. Nothing here is saved with the project.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "app/document/document/state/project_log.h"
#include "platform/time/ole_date.h"

namespace vantrel {

// The size of the project as Read Data found it.
struct ProjectReadSize {
  int totalItems = 0;
  int totalEndItems = 0;
  int attributes = 0;
  int historyPeriods = 0;
  int horizonPeriods = 0;
};

class RunStatistics {
 public:
  explicit RunStatistics(platform::OleDate start) : start_(start) {}

  platform::OleDate Start() const { return start_; }

  // The phase's latest duration, in days.
  void SetPhaseDays(SessionPhase phase, double days) { phaseDays_[static_cast<std::size_t>(phase)] = days; }
  double PhaseDays(SessionPhase phase) const { return phaseDays_[static_cast<std::size_t>(phase)]; }

  // The process's peak memory in KB: set as measured, or raised to a measure (never lowered).
  void SetPeakMemoryKb(int kb) { peakMemoryKb_ = kb; }
  void RaisePeakMemoryKb(int kb) { peakMemoryKb_ = std::max(peakMemoryKb_, kb); }
  int PeakMemoryKb() const { return peakMemoryKb_; }

  void SetReadSize(const ProjectReadSize& size) { readSize_ = size; }
  const ProjectReadSize& ReadSize() const { return readSize_; }

  // The session log's facts of the run: its start, the phases, the peak memory and the size.
  void FillSessionFacts(SessionFacts& facts) const;

 private:
  platform::OleDate start_;
  std::array<double, kPhaseCount> phaseDays_{};
  int peakMemoryKb_ = 0;
  ProjectReadSize readSize_;
};

} // namespace vantrel
