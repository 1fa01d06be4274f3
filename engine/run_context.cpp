/*
 * Sets up, rebinds and reads the record that carries one run's status and its pointers to the
 * caller's data. The initialisers reset the whole record before storing pointers, so a reused
 * context starts with status VNT_OK. The status is a single slot: SetStatus overwrites what is
 * there and TakeStatus empties it, so a code has to be read before the next one is raised. Nothing
 * here locks; a context is meant for one thread at a time.
 */
#include "engine/run_context.h"

#include <limits>

namespace vantrel {

ForecastBounds UnboundedForecastBounds() {
  // For double, numeric_limits::min() is the smallest positive value, so the lowest bound has to
  // be written as -max().
  return ForecastBounds{std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), 0, 0};
}

RunContext& InitRunContext(RunContext& context, tseries* series, stdstat* stats, settingsex* settings,
                           rollstat* rollStats, int* rollCount, smstate* smState, ForecastBounds* bounds,
                           _expert* expert) {
  // The reset also clears bFullCall and bOutlierPass, so a caller that needs them set must do so
  // after this call.
  context = RunContext{};
  context.pSeries = series;
  context.pStdStat = stats;
  context.pSettings = settings;
  context.pRollStats = rollStats;
  context.pRollCount = rollCount;
  context.pSmState = smState;
  context.pBounds = bounds;
  context.pExpert = expert;
  return context;
}

RunContext& InitRunContextBasic(RunContext& context, tseries* series, stdstat* stats, settingsex* settings,
                                rollstat* rollStats, int* rollCount) {
  return InitRunContext(context, series, stats, settings, rollStats, rollCount, nullptr, nullptr, nullptr);
}

RunContext& InitSharedRunContext(RunContext& context) {
  context = RunContext{};
  return context;
}

int SetStatus(RunContext& context, int code) {
  context.nStatus = code;
  return code;
}

int GetStatus(const RunContext& context) { return context.nStatus; }

int TakeStatus(RunContext& context) {
  const int status = context.nStatus;
  context.nStatus = VNT_OK;
  return status;
}

void ClearSoftStatus(RunContext& context) {
  // Other codes stay in place, so a real failure survives this call.
  if (context.nStatus == VNT_EXSM_CLAMPED) context.nStatus = VNT_OK;
}

bool IsAbortStatus(const RunContext& context) {
  return context.nStatus == VNT_OUT_OF_MEMORY || context.nStatus == VNT_TOO_FEW_FOR_METHOD;
}

int GetRollingCount(const RunContext& context) {
  return context.bFullCall == 1 && context.pRollCount != nullptr ? *context.pRollCount : 0;
}

void RebindRunRecords(RunContext& context, tseries* series, rollstat* rollStats, int* rollCount,
                      smstate* smState, ForecastBounds* bounds) {
  // The statistics, settings and expert pointers, the status and bFullCall keep their values.
  context.pSeries = series;
  context.pRollStats = rollStats;
  context.pRollCount = rollCount;
  context.pSmState = smState;
  context.pBounds = bounds;
}

void DetachRunRecords(RunContext& context) {
  RebindRunRecords(context, nullptr, nullptr, nullptr, nullptr, nullptr);
}

RunContext& SharedRunContext() {
  // One shared context per thread: the application clears, runs statistics functions and
  // reads the flag from many worker threads at once, and each must see only its own.
  thread_local RunContext shared = [] {
    // The lambda deduces a value as its return type, so this local is copied out before it goes
    // out of scope.
    RunContext context;
    return InitSharedRunContext(context);
  }();
  return shared;
}

} // namespace vantrel
