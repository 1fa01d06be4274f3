// Numeric ids of the override view's texts: the form's control tips and captions, the total
// columns' headers and the number refusal.
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsNotANumber = 2518;            // %s: the text as typed
inline constexpr int kIdsOverrideQuarterTotal = 34474; // %d: year, %d: quarter
inline constexpr int kIdsOverrideYearTotal = 34472;    // %d: year
inline constexpr int kIdsTipFormulaSwitch = 34076;
inline constexpr int kIdsTipPercent = 34020;
inline constexpr int kIdsTipIncrement = 33984;
inline constexpr int kIdsTipSpread = 34079;
inline constexpr int kIdsTipTargetRow = 34065;
inline constexpr int kIdsTipDisaggregationLevel = 33904;
inline constexpr int kIdsTipRetain = 34040;
inline constexpr int kIdsTipCommit = 33894;
inline constexpr int kIdsTipLock = 37376;
inline constexpr int kIdsTipRestore = 37377;
inline constexpr int kIdsTipChangelog = 37378;
inline constexpr int kIdsTipComment = 33893;
inline constexpr int kIdsLockSymbol = 37205;
inline constexpr int kIdsOpenLockSymbol = 37206;
// The history display selector, the level selector and the catalogue rows' debug tips.
inline constexpr int kIdsTimeSeriesHistory = 37320;
inline constexpr int kIdsNoHistory = 37321;
inline constexpr int kIdsDisaggregateTo = 33442;
inline constexpr int kIdsRoundingResidual = 33729;
// Bulk edits and the layout selector.
inline constexpr int kIdsRangeBeyondForecast = 33068;
inline constexpr int kIdsAdjustmentOutOfRange = 37391; // %s: the text, %s..%s: the range
inline constexpr int kIdsLayoutTimeSeries = 33792;
inline constexpr int kIdsLayoutYearOverYear = 34475;
inline constexpr int kIdsLayoutYearOverYearColours = 34476;
// The value fills, the override rows and the changelog.
inline constexpr int kIdsChangeDirect = 37336;
inline constexpr int kIdsChangeIndirect = 37337;
inline constexpr int kIdsInheritedOverrideSource = 37305;
inline constexpr int kIdsTimeFenceOriginTip = 33843; // %s: the period label of the time fence's origin
inline constexpr int kIdsOverrideDatabaseUnreadable = 39114;

// Cell tips and the separator row's note.
inline constexpr int kIdsWordCommitted = 37293;
inline constexpr int kIdsWordNotCommitted = 37294;
inline constexpr int kIdsOverrideLastChangedBy = 37350;
inline constexpr int kIdsOverrideWithComment = 37351;

// Editing and commit.
inline constexpr int kIdsRetainOverrides = 32778;
inline constexpr int kIdsOverrideCommitFailed = 39561;
inline constexpr int kIdsRetainedExportFailed = 39562;
inline constexpr int kIdsOverrideDatabaseMissing = 39563;  // %1: the database file
inline constexpr int kIdsOverrideDatabaseReadOnly = 39564; // %1: the database file

// Comments, locks and baseline restore.
inline constexpr int kIdsRestoreLockedPeriods = 37380;

} // namespace vantrel::platform
