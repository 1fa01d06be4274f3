// The analysis block writes one fact a row in the label column, the mapped history's lines in
// the indented label column; a periods-per-cycle that differs from the periods per year and
// mapped history outside the project's span stand out.
#include "app/document/reports/analysis_block_fill.h"

#include <cstdio>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/project_log.h"
#include "app/document/navigation/item_navigation.h"
#include "app/document/reports/analysis_block_writer.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/analysis_block_string_ids.h"
#include "platform/strings/model_details_string_ids.h"
#include "platform/strings/string_ids.h"

namespace vantrel::details {
namespace {

namespace ids = platform;

// Builds one item's analysis block from top to bottom: FillAnalysisBlock makes a writer for the
// item, and its Write method calls the section methods in the order they appear on the sheet. The
// sections share one current row, so moving a call moves its lines. Most lines are composed as
// text first, from patterns filled in by position, and then written whole. Whether the index lies
// in the main hierarchy is settled at construction and decides which hierarchy lookups may run.
std::string ParetoLetter(const CItem& item) {
  return item.nParetoClass >= 0 && item.nParetoClass < 26
             ? std::string(1, static_cast<char>('A' + item.nParetoClass))
             : std::string();
}

std::string CalendarLine(int id, int periods) {
  return Text(id) + ": " + std::to_string(periods) + " (" + GetPeriodTypeName(periods) + ")";
}

} // namespace

// Replaces each "%s" with the next text, left to right, and "%%" with a single percent sign: "%s
// of %s%%" with "3" and "10" gives "3 of 10%". When the texts run out, a further "%s" stays as it
// is, and surplus texts are ignored. Inserted text is not scanned again, so a percent sign inside
// an item's name comes through unchanged.
std::string FormattedText(int id, std::initializer_list<std::string> texts) {
  const std::string pattern = Text(id);
  std::string text;
  const std::string* next = texts.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == '%') {
      text += '%';
      ++i;
    } else if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && next != texts.end()) {
      text += *next++;
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

// The star takes the number of decimals from the argument, so 12.34 with 1 decimal gives "12.3".
// snprintf keeps within the buffer, cutting the text at 63 characters.
std::string FixedText(double value, int decimals) {
  char number[64];
  std::snprintf(number, sizeof(number), "%.*f", decimals, value);
  return number;
}

// The test for main_ reads doc_, and members are initialised in the order the class declares them,
// so doc_ has to be declared before main_.
AnalysisBlockWriter::AnalysisBlockWriter(ReportSheetPen& pen, int& row, int index, const CItem& item)
    : pen_(pen),
      doc_(pen.Doc()),
      row_(row),
      index_(index),
      item_(item),
      main_(index >= 0 && index < doc_.GetMainItemCount()) {}

void AnalysisBlockWriter::Write() {
  pen_.Text(row_, kReportTitleCol, Text(ids::kIdsAnalysisTitle), ReportTitleLook());
  row_ += 2;
  WriteHistoryRange();
  Line(CalendarLine(ids::kIdsPeriodsPerYear, item_.nPpy), ReportValueLook());
  Line(CalendarLine(ids::kIdsPeriodsPerCycle, item_.nPpc),
       item_.nPpc == item_.nPpy ? ReportValueLook() : ReportTitleLook());
  WriteDataSources();
  // Conversions and the baseline source are written for defined end items alone; groups go
  // straight on to the allocation.
  if (item_.IsDefinedEndItem()) {
    WriteConversions();
    WriteBaselineSource();
  }
  WriteCustomAllocation();
  WriteSourceInformation();
  WriteDatabaseInformation();
  WriteArchiveEntries();
  ++row_;
  // Classes 0 to 25 show as A to Z, so class 2 reads "C". Any other class gives an empty text,
  // which is still passed so that the rank, percentile and basis keep their places in the pattern.
  Line(FormattedText(ids::kIdsParetoRankLine,
                     {ParetoLetter(item_), std::to_string(item_.nParetoRank),
                      FixedText(item_.dParetoPercentile, 1), FixedText(item_.dParetoBasis, 2)}),
       ReportValueLook());
  WriteIdentity();
  // The descendants are looked up by index in the main hierarchy, so an item outside it has to
  // skip them.
  if (main_) WriteDescendants();
  Line(Text(doc_.Options().SkipDeadSKUs != 0 ? ids::kIdsDeadSkusSkipped : ids::kIdsDeadSkusForecast),
       ReportValueLook());
  WriteOutliersAndFixedValue();
  WriteMappedHistory();
  pen_.Separate(row_);
}

// The span of the item's history with its mapped history: for the active item the map the
// document keeps of it, for any other item the same map built afresh.
void AnalysisBlockWriter::WriteHistoryRange() {
  // Declared outside the branches because history may point at it until the end of the method; for
  // the active item it stays empty and unused.
  PeriodMap built;
  const PeriodMap* history = &built;
  if (index_ == doc_.GetActiveIndex())
    history = &GetActiveItemHistoryMap(doc_);
  else
    item_.BuildHistoryMap(built, false, -1, -1);
  if (history->empty()) {
    Line(Text(ids::kIdsNoHistoryValues), ReportValueLook());
  } else {
    // The first number counts the entries, not the periods spanned: values at periods 3, 4 and 7
    // read as 3 values from period 3 to period 7.
    Line(FormattedText(ids::kIdsHistoryValuesRange,
                       {std::to_string(history->size()), GetPeriodLabel(doc_, history->begin()->first),
                        GetPeriodLabel(doc_, history->rbegin()->first)}),
         ReportValueLook());
  }
  ++row_;
}

// The item's number in its collection, its database id, its depth and the groups whose
// TOPDOWN and INDEXES flags rule it.
void AnalysisBlockWriter::WriteIdentity() {
  // Items outside the main hierarchy are numbered from 0 after the main ones: with 50 main items,
  // index 52 shows as 2.
  const int number = main_ ? index_ : index_ - doc_.GetMainItemCount();
  std::string text = FormattedText(ids::kIdsIdentityItemNumber, {std::to_string(number)}) + "  ";
  if (item_.nDbItemId > 0)
    text += FormattedText(ids::kIdsIdentityItemId, {std::to_string(item_.nDbItemId)}) + " ";
  if (main_) {
    CItemHierarchy& hierarchy = doc_.MainHierarchy();
    text += FormattedText(ids::kIdsIdentityTreeDepth, {std::to_string(hierarchy.GetDepth(index_))}) + " ";
    const CItem* parent = item_.nParent >= 0 ? hierarchy.GetItem(item_.nParent) : nullptr;
    if (item_.bDefined && parent != nullptr) {
      // Names the group that holds a flag: the direct parent when its own flag is set, otherwise
      // the ancestor the hierarchy finds. A negative ancestor index means there is none, and that
      // part of the line is left out.
      const auto owner = [&](bool own, int ancestor, int id) {
        const CItem* found = own ? parent : (ancestor >= 0 ? hierarchy.GetItem(ancestor) : nullptr);
        if (found != nullptr) text += FormattedText(id, {found->line.szName}) + " ";
      };
      owner(parent->GetTopDown(), hierarchy.FindTopDownAncestor(index_), ids::kIdsIdentityTopDownOwner);
      owner(parent->GetIndexes(), hierarchy.FindIndexesAncestor(index_), ids::kIdsIdentityIndexesOwner);
    }
  } else {
    text += FormattedText(ids::kIdsIdentityTreeDepth, {"0"}) + " ";
  }
  Line(CellText(text), ReportValueLook());
}

// The defined end items below the item: all, the active ones, the dead or discontinued and
// those with an error code.
void AnalysisBlockWriter::WriteDescendants() {
  CItemHierarchy& hierarchy = doc_.MainHierarchy();
  // The first period after the history, against which discontinued items are judged.
  const int current = doc_.Calendar().LastHistoricPeriod() + 1;
  int endItems = 0;
  int active = 0;
  int dead = 0;
  int errors = 0;
  for (const int d : hierarchy.GetDescendantIndexes(index_)) {
    const CItem* descendant = hierarchy.GetItem(d);
    if (descendant == nullptr || !descendant->IsDefinedEndItem()) continue;
    ++endItems;
    // An item can count under both errors and dead, while active takes those that are neither.
    // With 10 end items, 2 in error and 3 dead, one of them both, active is 6, so the three
    // figures add up to 11 rather than 10.
    const bool error = descendant->nExclusion != 0;
    const bool gone = descendant->bInactive || hierarchy.IsDiscontinuedBefore(d, current, false);
    if (error) ++errors;
    if (gone) ++dead;
    if (!error && !gone) ++active;
  }
  const auto count = [&](int id, int number) {
    Line(Text(id) + ": " + std::to_string(number), ReportValueLook());
  };
  Line(Text(ids::kIdsDescendantsTitle), ReportTitleLook());
  count(ids::kIdsEndItemsWord, endItems);
  count(ids::kIdsActiveItemsWord, active);
  count(ids::kIdsDeadSkusWord, dead);
  count(ids::kIdsWordError, errors);
  Line(FormattedText(ids::kIdsParetoLine, {ParetoLetter(item_), FixedText(item_.dParetoPercentile, 1),
                                           FixedText(item_.dParetoBasis, 2)}),
       ReportValueLook());
}

// Each units conversion of the project with the item's factor, "NA" when it has none.
void AnalysisBlockWriter::WriteConversions() {
  Line(Text(ids::kIdsConversionsTitle), ReportTitleLook());
  const std::vector<ExtType>& units = doc_.ProjectSettings().Rows(kRowUnits).rows;
  // Starts at 1, so the units row at position 0 is not listed; the same position is the key into
  // the item's conversion rows.
  for (std::size_t u = 1; u < units.size(); ++u) {
    const auto found = item_.conversionRows.Read().find(static_cast<int>(u));
    // An absent row becomes the missing marker, so one test below gives "NA" both for no row and
    // for a stored factor that is itself missing.
    const double factor = found == item_.conversionRows.Read().end() ? kMissingValue : found->second.dFactor;
    pen_.Text(row_, kReportLabelCol + 2, CellText(doc_.ProjectSettings().GetUnitsName(static_cast<int>(u))),
              ReportValueLook());
    pen_.Text(row_, kReportLabelCol + 4, factor == kMissingValue ? "NA" : FixedText(factor, 6),
              ReportValueLook());
    // Both cells above share one row, and writing a cell does not move it, so it is advanced by
    // hand.
    ++row_;
  }
}

// The outliers found for the item (summed over the end items of a group) and the value its
// forecast is fixed at.
void AnalysisBlockWriter::WriteOutliersAndFixedValue() {
  // The count comes from the main hierarchy by index, so other items are left out, as are items
  // whose outlier mode is 0. A count of 0 writes no line.
  if (main_ && item_.GetOutlierMode() != 0) {
    const int count = doc_.MainHierarchy().CountOutliers(index_);
    if (count > 0) {
      Line(item_.IsDefinedEndItem()
               ? FormattedText(ids::kIdsOutliersDetected,
                               {std::to_string(count), std::to_string(doc_.Options().Outliers.MaxIterations)})
               : FormattedText(ids::kIdsOutliersAggregated, {std::to_string(count)}),
           ReportValueLook());
    }
  }
  const int fixedAfter = item_.line.options.nFixedAfter;
  // The period decides whether a forecast is fixed, so a fixed value of 0 is still reported.
  if (fixedAfter != kNoPeriod) {
    Line(FormattedText(ids::kIdsForecastFixedAt,
                       {FixedText(item_.line.options.dFixedValue, ShownDecimals(pen_.Decimals())),
                        GetPeriodLabel(doc_, fixedAfter)}),
         ReportValueLook());
  }
}

void AnalysisBlockWriter::WriteMappedHistory() {
  const PeriodMap& mapped = item_.mappedHistory.Read();
  if (mapped.empty()) return;
  pen_.Separate(row_);
  Line(Text(ids::kIdsMappedHistoryWord), ReportTitleLook());
  // The map is ordered by period, so its two ends give the whole range and are enough for the
  // check against the project's span below.
  const int first = mapped.begin()->first;
  const int last = mapped.rbegin()->first;
  Line(FormattedText(ids::kIdsMappedValuesRange, {std::to_string(mapped.size()), GetPeriodLabel(doc_, first),
                                                  GetPeriodLabel(doc_, last)}),
       ReportValueLook(), kReportSubLabelCol);
  if (first < doc_.Calendar().FirstHistoricPeriod() || last > doc_.Calendar().LastHistoricPeriod()) {
    // The colour is set on a local copy of the look, so only this line is written in it.
    SheetLook warning = ReportValueLook();
    warning.textColour = MakeColour(206, 22, 32);
    Line(Text(ids::kIdsMappedDatesInconsistent), warning, kReportSubLabelCol);
  }
}

void FillAnalysisBlock(ReportSheetPen& pen, int& row, int index, const CItem& item) {
  AnalysisBlockWriter(pen, row, index, item).Write();
}

} // namespace vantrel::details
