// The run context: the status and working state of one forecasting or regression call.
//
// An entry point makes a context for its call (InitRunContext), the driver moves the status
// between model families (TakeStatus before each family, IsAbortStatus after), and the
// families raise codes into it with SetStatus. Besides these per-call contexts each thread
// has one shared context (SharedRunContext): the short entry points, the extension calls
// and the statistics error flag use it. The context never owns the records it points to.
#pragma once

#include <cstdint>

#include "vantrel/forecast_bounds.h"
#include "vantrel/status_codes.h"

struct tseries;
struct stdstat;
struct settingsex;
struct rollstat;
struct smstate;
class _expert;

namespace vantrel {

// The settings a run works with, copied from the caller's records at the start of every
// driver run (LoadRunSettings) so families read one consistent set.
struct RunSettings {
  double dPow = 0.0;
  double dUpperPercentile = 0.0; // percent
  double dLowerPercentile = 0.0; // percent
  int32_t iModelFamily = 0;
  int32_t nHorizon = 0;
  int32_t bNegative = 0;
  int32_t bConst = 0;
  int32_t nSma = 0;
  char szExsm[4] = {};
  int32_t bHasEvents = 0;
  double dParamTolerance = 0.0; // Box-Jenkins estimation: largest parameter change
  double dRelSsTolerance = 0.0; // Box-Jenkins estimation: relative sum-of-squares change
};

// Working fields that model families keep during a run. All are zero when a context is
// made; LoadRunSettings zeroes the per-run counters among them.
struct RunWorkingFields {};

struct RunContext {
  int32_t nStatus = VNT_OK;
  RunSettings settings;
  RunWorkingFields work;
  _expert* pExpert = nullptr;
  rollstat* pRollStats = nullptr; // one entry per lead time
  int* pRollCount = nullptr;      // the caller's count of rolling-evaluation periods
  smstate* pSmState = nullptr;
  ForecastBounds* pBounds = nullptr;
  int32_t bFullCall = 0; // 1 when a full entry point made this context for one call
  tseries* pSeries = nullptr;
  settingsex* pSettings = nullptr;
  stdstat* pStdStat = nullptr;
  uint8_t bOutlierPass = 0; // 1 while the outlier passes of a full entry point run
};

// Bounds that clip nothing, for a context that was given none.
ForecastBounds UnboundedForecastBounds();

RunContext& InitRunContext(RunContext& context, tseries* series, stdstat* stats, settingsex* settings,
                           rollstat* rollStats, int* rollCount, smstate* smState, ForecastBounds* bounds,
                           _expert* expert);
// The same without expert, smoothing state and bounds (regression calls).
RunContext& InitRunContextBasic(RunContext& context, tseries* series, stdstat* stats, settingsex* settings,
                                rollstat* rollStats, int* rollCount);
// Status VNT_OK, everything else zero.
RunContext& InitSharedRunContext(RunContext& context);

int SetStatus(RunContext& context, int code);
int GetStatus(const RunContext& context);
int TakeStatus(RunContext& context);           // returns the status and sets it back to VNT_OK
void ClearSoftStatus(RunContext& context);     // VNT_EXSM_CLAMPED becomes VNT_OK
bool IsAbortStatus(const RunContext& context); // VNT_OUT_OF_MEMORY or VNT_TOO_FEW_FOR_METHOD
int GetRollingCount(const RunContext& context);

// Replaces the series, rolling array, rolling count, smoothing state and bounds pointers.
void RebindRunRecords(RunContext& context, tseries* series, rollstat* rollStats, int* rollCount,
                      smstate* smState, ForecastBounds* bounds);
// Nulls the series, rolling array, rolling count, smoothing state and bounds pointers.
void DetachRunRecords(RunContext& context);

// The calling thread's shared context, made on first use with InitSharedRunContext.
RunContext& SharedRunContext();

// Raises a failure code into the calling thread's shared context: how the exported
// statistics functions report, also when a family calls them during a per-call run.
inline int RaiseStatError(int code) { return SetStatus(SharedRunContext(), code); }

} // namespace vantrel
