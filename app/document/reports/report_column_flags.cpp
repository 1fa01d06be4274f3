/*
 * Describes a report's item columns as a list of 0/1 flags and carries saved per-column settings
 * across a change of that list. BuildReportColumnFlags picks the layout by view kind. The length
 * of a list depends on the document's levels and attributes, while the switches turn entries on or
 * off, so an index means the same column before and after a switch changes, and RemapColumnState
 * matches columns by it. A caller takes GetViewColumnFlags before changing settings and hands that
 * list to FollowColumnChange afterwards.
 */
#include "app/document/reports/report_column_flags.h"

#include <algorithm>
#include <numeric>

#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_slot.h"

namespace vantrel {
namespace {

using R = ReportOptions;
using C = OutputColumnOptions;

// The section's own columns in the order the numeric output writer puts them.
struct SectionColumn {
  // Each row sets exactly one of these two pointers, and the null one tells AppendColumnFlags to
  // read the other struct. A row with neither set would dereference a null member pointer.
  std::int32_t R::*layout = nullptr;
  std::int32_t C::*columns = nullptr;
};
// Column settings are keyed by number, not by name, so moving or inserting a row here makes
// already stored settings land on a different column.
constexpr SectionColumn kSectionColumns[] = {
    {&R::ColsName},
    {&R::ItemStatus},
    {&R::ItemStatusUser},
    {&R::ItemStatusDate},
    {&R::ItemStatusViewer},
    {&R::ItemStatusViewDate},
    {&R::ColsDescription},
    {&R::ParetoList},
    {&R::ColsParetoPercentage},
    {&R::ParetoRank},
    {&R::ColsParetoPercentile},
    {&R::ItemCommentsYN},
    {&R::ItemComments},
    {&R::ColsUnits},
    {&R::ColsBaselineSource},
    {nullptr, &C::ColsProjectCollab},
    {nullptr, &C::ColsExcelCollab},
    {&R::ColsFirstHistDate},
    {&R::ColsLastHistDate},
    {&R::ColsFirstFcastDate},
    {&R::ColsN},
    {&R::ColsNumParms},
    {&R::ColsMean},
    {&R::ColsStdDev},
    {&R::ColsRSqr},
    {&R::ColsAdjRSqr},
    {&R::ColsDW},
    {&R::ColsLB},
    {&R::LBDeg},
    {&R::ColsFCError},
    {&R::ColsBIC},
    {&R::ColsMAPE},
    {&R::ColsSMAPE},
    {&R::ColsRMSE},
    {&R::ColsMAD},
    {&R::ColsMMR},
    {&R::ColsModelSpec},
    {&R::ColsModelFamily},
    {&R::ColsModelTrended},
    {&R::ColsModelSeasonal},
    {&R::ColsModelModifier},
    {&R::ColsModelEvent},
    {&R::ColsModelMappedHist},
    {nullptr, &C::ColsOOSCritExSm},
    {nullptr, &C::ColsOOSCritBoxJ},
    {nullptr, &C::ColsOOSCritML},
    {nullptr, &C::ColsOOSCritCrost},
    {nullptr, &C::ColsOOSCritBest},
    {nullptr, &C::ItemNum},
    {nullptr, &C::IRQ},
    {nullptr, &C::LOWER},
    {nullptr, &C::UPPER},
    {&R::ColsPpc},
    {&R::ColsXform},
    {&R::ColsLeadTime},
    {&R::ColsDDLT},
    {&R::ColsSafetyStock},
    {&R::ColsReorderPoint},
};

// The table column of every flag that is on; -1 for those off.
std::vector<int> ColumnsOfFlags(const std::vector<int>& flags) {
  // The result is indexed like the flags, and numbering starts at 1: flags 1, 0, 1 give columns 1,
  // -1, 2.
  std::vector<int> columns;
  int next = 1;
  for (const int flag : flags) columns.push_back(flag != 0 ? next++ : -1);
  return columns;
}

int CountOn(const std::vector<int>& flags) {
  return static_cast<int>(std::count_if(flags.begin(), flags.end(), [](int flag) { return flag != 0; }));
}

void AppendFlags(std::vector<int>& flags, std::size_t count, bool on) {
  flags.insert(flags.end(), count, on ? 1 : 0);
}

void AppendAttributeFlags(const CScriptDoc& doc, const std::set<std::string>& attributes,
                          std::vector<int>& flags) {
  for (const std::string& attribute : doc.Definition().FilterTypes())
    flags.push_back(attributes.contains(attribute) ? 1 : 0);
}

std::size_t LevelColumnCount(const CScriptDoc& doc) {
  // A negative level count is raised to 0 first; cast directly to size_t it would become a huge
  // vector length.
  return static_cast<std::size_t>(std::max(0, GetLevelCount(doc)));
}

// The override report: levels, the description, attributes, then the Pareto, layout,
// status and row-layout groups of its own columns.
std::vector<int> OverrideReportColumnFlags(const CScriptDoc& doc, const _inivalex& options,
                                           const std::set<std::string>& attributes) {
  // The list is always levels + 1 + attributes + 19 entries long (4 + 4 + 6 + 2 + 3), whatever the
  // switches say. Groups that are off are appended as zeros rather than skipped, which keeps the
  // later indexes in place.
  const OverrideReportFilterOptions& filter = options.OverrideReportFilter;
  std::vector<int> flags(LevelColumnCount(doc), 1);
  flags.push_back(filter.OvrFiltInclDesc != 0 ? 1 : 0);
  AppendAttributeFlags(doc, attributes, flags);
  AppendFlags(flags, 4, filter.OvrFiltInclPareto != 0);
  // The row layout turns off these four but not the two layout columns further down, which depend
  // on OvrRepoLayout alone.
  AppendFlags(flags, 4, filter.OvrRepoLayout != 0 && filter.OvrRowLayout == 0);
  AppendFlags(flags, 6, true);
  AppendFlags(flags, 2, filter.OvrRepoLayout != 0);
  AppendFlags(flags, 3, true);
  return flags;
}

// The outlier report: levels, attributes, then its Pareto, fixed and statistics groups.
std::vector<int> OutlierReportColumnFlags(const CScriptDoc& doc, const _inivalex& options,
                                          const std::set<std::string>& attributes) {
  // The length is levels + attributes + 13. Unlike the override report, there is no description
  // flag between the levels and the attributes.
  std::vector<int> flags(LevelColumnCount(doc), 1);
  AppendAttributeFlags(doc, attributes, flags);
  AppendFlags(flags, 4, options.OutlierPareto != 0);
  AppendFlags(flags, 4, true);
  AppendFlags(flags, 4, options.OutlierStats != 0);
  AppendFlags(flags, 1, true);
  return flags;
}

} // namespace

void AppendColumnFlags(const ReportOptions& section, const OutputColumnOptions& columns,
                       std::vector<int>& flags) {
  for (const SectionColumn& column : kSectionColumns) {
    // The layout pointer is tested first, so the row's second pointer is read just when the first
    // is null.
    const std::int32_t value = column.layout != nullptr ? section.*column.layout : columns.*column.columns;
    flags.push_back(IsColumnShown(value) ? 1 : 0);
  }
}

std::vector<int> BuildReportColumnFlags(const CScriptDoc& doc, int kind, const _inivalex& options,
                                        const std::set<std::string>& attributes) {
  if (kind == kViewKindOverrideReport) return OverrideReportColumnFlags(doc, options, attributes);
  if (kind == kViewKindOutlierReport) return OutlierReportColumnFlags(doc, options, attributes);
  // An empty list means the kind has no item columns, so two calls for such a kind compare equal
  // in FollowColumnChange and nothing is remapped.
  if (kind != kViewKindItemReport && kind != kViewKindNumericOutput) return {};
  const bool itemReport = kind == kViewKindItemReport;
  const ReportOptions& section = itemReport ? options.ItemReportSettings : options.NumericOutputSettings;
  const OutputColumnOptions& columns = itemReport ? options.ItemReportColumns : options.NumericOutputColumns;
  // Here the level columns go on or off together with ColsAttributes, whereas the override and
  // outlier reports always show them.
  std::vector<int> flags(LevelColumnCount(doc), IsColumnShown(section.ColsAttributes) ? 1 : 0);
  AppendAttributeFlags(doc, attributes, flags);
  AppendColumnFlags(section, columns, flags);
  return flags;
}

std::map<int, ViewColumnSettings> RemapColumnState(const std::map<int, ViewColumnSettings>& saved,
                                                   const std::vector<int>& before,
                                                   const std::vector<int>& after) {
  // Worked example: before 1, 0, 1 and after 1, 1, 1 give from = 1, -1, 2 and to = 1, 2, 3. Saved
  // column 2 sits at index 2 and moves to 3; saved column 3 lies past the two old item columns and
  // moves by the shift of 1 to 4.
  const std::vector<int> from = ColumnsOfFlags(before);
  const std::vector<int> to = ColumnsOfFlags(after);
  const int itemColumnsBefore = CountOn(before);
  const int shift = CountOn(after) - itemColumnsBefore;
  std::map<int, ViewColumnSettings> remapped;
  for (const auto& [column, settings] : saved) {
    if (column < 1) {
      remapped.emplace(column, settings);
      continue;
    }
    // The keys cannot collide: anything past the old item columns lands past the new ones, and
    // kept item columns land within them.
    if (column > itemColumnsBefore) {
      remapped.emplace(column + shift, settings);
      continue;
    }
    const auto at = std::find(from.begin(), from.end(), column);
    if (at == from.end()) continue;
    const std::size_t logical = static_cast<std::size_t>(at - from.begin());
    // The size test covers an `after` list shorter than `before`, for instance with fewer levels
    // or attributes. A column now off has -1 in `to`, and its settings are dropped.
    if (logical < to.size() && to[logical] > 0) remapped.emplace(to[logical], settings);
  }
  return remapped;
}

std::vector<int> GetViewColumnFlags(const CScriptDoc& doc, int kind) {
  const auto slot = doc.ProjectSettings().views.find(kind);
  // Static, so that both branches below yield a reference to a set that outlives the call, without
  // copying.
  static const std::set<std::string> kNoAttributes;
  const std::set<std::string>& attributes =
      slot != doc.ProjectSettings().views.end() ? slot->second.attrFilterTypes : kNoAttributes;
  return BuildReportColumnFlags(doc, kind, doc.Options(), attributes);
}

bool FollowColumnChange(CScriptDoc& doc, int kind, const std::vector<int>& before) {
  const std::vector<int> after = GetViewColumnFlags(doc, kind);
  // Equal flags leave the slot and the modified mark untouched.
  if (after == before) return false;
  CViewSlot& slot = GetOrInsertViewSlot(doc.ProjectSettings().views, kind);
  // The old keys are valid for `before` alone, so this must run once per change; repeating it with
  // the same lists would shift the settings again.
  slot.columns = RemapColumnState(slot.columns, before, after);
  doc.SetModified(true);
  return true;
}

} // namespace vantrel
