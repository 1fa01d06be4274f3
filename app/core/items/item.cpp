/*
 * Creates, copies and destroys items, and maintains their line text, forecast flags and status
 * stamps. Both public constructors go through the private one, which binds the document's
 * settings; only the one for a new item then applies the project's default status. CopyFrom
 * transfers scalar state, series and side data, and sends the text through SetLineText so that the
 * line has its calendar before it is parsed. Serial and end-item numbers come from two
 * process-wide atomic counters.
 */
#include "app/core/items/item.h"

#include <atomic>
#include <cassert>

#include "app/core/items/item_context.h"
#include "app/core/items/item_queries.h"
#include "app/core/series/variable.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

// Items are created on worker threads during a forecast run, so both counters are atomic.
std::atomic<int> g_nextItemSerial{0};
std::atomic<int> g_nextEndItemNumber{0};

} // namespace

// The line member is declared before pDoc and is therefore built first, so it has to read the doc
// argument and not the member.
CItem::CItem(ItemDocumentContext* doc, NoStatus)
    : line(doc != nullptr ? &doc->GetOptions() : nullptr, ""),
      nSerial(g_nextItemSerial.fetch_add(1, std::memory_order_relaxed)),
      pDoc(doc) {
  assert(doc != nullptr && "an item belongs to a document");
  pAppSettings = &doc->Settings();
  pOptions = &doc->GetOptions();
  line.options.Reset();
}

CItem::CItem(ItemDocumentContext* doc) : CItem(doc, NoStatus{}) {
  mlSpace.nThreads = pAppSettings->Options.MLMaxThreads;
  status.SetStatus(pDoc->GetDefaultStatusId(), false, pDoc->GetCurrentTime(), pDoc->GetUserName());
  pDoc->MarkItemStatusesChanged();
}

CItem::CItem(const CItem& other, bool reparse) : CItem(other.pDoc, NoStatus{}) { CopyFrom(other, reparse); }

// Members own their storage, so destruction releases the series, the machine-learning set,
// the engine records' arrays, every map and vector, and the working items cached by name
// (the item owns them: nothing else releases them). The machine-learning space is reset so
// it never points at the released set.
CItem::~CItem() {
  // This body runs before any member is destroyed. Of the members, mlSet is declared after mlSpace
  // and so is released first.
  mlSpace.pSet = nullptr;
  mlSpace.Reset();
}

// Level keys, data path, override records, comments, the records of the last fit and the serial
// number stay the item's own. A self-copy only replaces a zero nPpy by the project's value and
// hands nPpy to the line again.
CItem& CItem::CopyFrom(const CItem& other, bool reparse) {
  const bool self = &other == this;
  nY1 = other.nY1;
  nP1 = other.nP1;
  nPpy = other.nPpy != 0 ? other.nPpy : pDoc->GetPeriodsPerYear();
  nPpc = other.nPpc;
  line.nPpy = nPpy;

  const int kind = other.line.nKind;
  if (!self) SetLineText(other.line.szText, reparse);
  line.nKind = kind; // the parse result of the new parse stays
  if (!self) strDescription = other.strDescription;

  if (!self) {
    for (int n = 0; n < kSeriesCount; ++n) CopySeriesFrom(other.Series(n), Series(n));
    hNavigatorItem = other.hNavigatorItem;
    definitionValues = other.definitionValues;
    attributeValues = other.attributeValues;
    conversionRows = other.conversionRows;
    externalRows = other.externalRows;
    explanatoryRows = other.explanatoryRows;
    timeFenceValues = other.timeFenceValues;
    graphScales = other.graphScales;
    formulaOverrides = other.formulaOverrides;
    strWeightText = other.strWeightText;
    mappedHistory = other.mappedHistory;
  }
  nTimeFenceStart = other.nTimeFenceStart;
  // Has to follow SetLineText, which marks the item as defined; this way the copy of an undefined
  // item is undefined too.
  bDefined = other.bDefined;
  bInactive = other.bInactive;
  bHasInactiveDescendant = other.bHasInactiveDescendant;
  bForecastPending = other.bForecastPending;
  bNeedsReconcile = other.bNeedsReconcile;
  bHadOverrides = other.bHadOverrides;
  bHasOverrides = other.bHasOverrides;
  bForecastVisited = other.bForecastVisited;
  // The baseline source is a pair: the kind alone would point at another row's index.
  nBaselineRowKind = other.nBaselineRowKind;
  nBaselineRowIndex = other.nBaselineRowIndex;
  nExclusion = other.nExclusion;
  nFitLength = other.nFitLength;
  nFitOffset = other.nFitOffset;
  nParent = other.nParent;
  nEndItemNumber = other.nEndItemNumber;
  nLineIndex = other.nLineIndex;
  nParetoClass = other.nParetoClass;
  nParetoRank = other.nParetoRank;
  dParetoPercentile = other.dParetoPercentile;
  dParetoPercentage = other.dParetoPercentage;
  dParetoBasis = other.dParetoBasis;
  nSourceCode = other.nSourceCode;
  nWeightSource = other.nWeightSource;
  nWeightAux = other.nWeightAux;
  dWeight = other.dWeight;
  bWeightFlagA = other.bWeightFlagA;
  bWeightFlagB = other.bWeightFlagB;
  bOwnHorizon = other.bOwnHorizon;
  nHorizon = other.nHorizon;

  // A copy has no trained model.
  if (!self) {
    // Dropped before the set is freed, so that mlSpace does not point at freed memory in between.
    mlSpace.pSet = nullptr;
    mlSet.reset();
    status = other.status;
  }
  return *this;
}

void CItem::CopySeriesFrom(const CVariable& from, CVariable& to) { to.CopyFrom(from); }

void CItem::SetLineText(const std::string& text, bool reparse) {
  line.szText = text;
  line.nPpy = nPpy;
  line.nPpc = nPpc;
  bDefined = true;
  // The parse comes last so that it sees the new text together with this item's calendar. Without
  // it, line keeps the results of its earlier text.
  if (reparse) line.Parse();
}

std::string CItem::GetModifierText(bool flag) {
  return line.GetModifierText(flag, pDoc->GetCollaborationType() != 0);
}

void CItem::SetNeedsForecast(bool pending, bool clear) {
  bForecastPending = pending;
  // clear has no effect without pending, and a later call with pending false does not withdraw the
  // request for a reconcile.
  if (pending && clear) {
    ClearForecast();
    bNeedsReconcile = true;
  }
}

void CItem::SetHasInactiveDescendant(bool has) {
  bHasInactiveDescendant = has;
  if (has && Options().SkipDeadSKUs == 0) ClearForecast();
}

// Only a momentary value: another thread may take this number before the caller uses it.
int CItem::PeekNextSerial() { return g_nextItemSerial.load(std::memory_order_relaxed); }

// Relaxed order is enough because the counter guards no other data; fetch_add still gives
// concurrent callers different numbers.
int CItem::TakeEndItemNumber() { return g_nextEndItemNumber.fetch_add(1, std::memory_order_relaxed); }

// Numbers taken before the reset are handed out again after it.
void CItem::ResetEndItemCounter() { g_nextEndItemNumber.store(0, std::memory_order_relaxed); }

void ItemStatusRecord::SetStatus(int id, bool alsoConfirm, platform::OleDate now, const std::string& user) {
  nStatus = id;
  // Status 2 stamps only the change, even with alsoConfirm; status 3 with alsoConfirm stamps
  // change and confirmation. Status 0 or 1 skips this branch and wipes both stamps and the text.
  if (id >= 2) {
    changedAt = now;
    changedBy = user;
    if (alsoConfirm && id > 2) {
      confirmedAt = now;
      confirmedBy = user;
    }
    return;
  }
  changedAt = platform::OleDate::Null();
  confirmedAt = platform::OleDate::Null();
  changedBy.clear();
  confirmedBy.clear();
  strText.clear();
}

} // namespace vantrel
