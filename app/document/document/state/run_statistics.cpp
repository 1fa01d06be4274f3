/*
 * Copies the run's gathered figures into the session log's facts; a phase never timed reads as 0
 * days and unmeasured memory as 0 KB.
 */
#include "app/document/document/state/run_statistics.h"

namespace vantrel {

void RunStatistics::FillSessionFacts(SessionFacts& facts) const {
  facts.memoryUsageKb = peakMemoryKb_;
  facts.totalItems = readSize_.totalItems;
  facts.totalEndItems = readSize_.totalEndItems;
  facts.attributes = readSize_.attributes;
  facts.historyPeriods = readSize_.historyPeriods;
  facts.horizonPeriods = readSize_.horizonPeriods;
  facts.start = start_;
  facts.phaseDays = phaseDays_;
}

} // namespace vantrel
