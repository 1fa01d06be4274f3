#include "app/commands/reports/option_page_conventions.h"

#include <algorithm>

#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_table.h"

namespace vantrel {

std::vector<ControlTooltip> TooltipsOf(const std::vector<std::pair<int, int>>& controlAndStringIds) {
  std::vector<ControlTooltip> tips;
  for (const auto& [control, text] : controlAndStringIds)
    tips.push_back({control, platform::GetResourceString(text)});
  return tips;
}

OptionPageSheet::OptionPageSheet(CScriptDoc& doc) : doc_(doc) { RefillCopies(); }

_inivalex& OptionPageSheet::AppDefaults() const { return (*doc_.Settings()).Options; }

void OptionPageSheet::RefillCopies() {
  working = doc_.Options();
  RefreshSavedCopies();
  precisionMode = true;
}

void OptionPageSheet::RefreshSavedCopies() {
  savedDoc = doc_.Options();
  savedApp = AppDefaults();
}

void OptionPageSheet::BeginApply() { applyStart_ = ApplyStart{savedDoc, doc_.ProjectSettings().views}; }

void OptionPageSheet::NoteCreated(const OptionPageConventions& page) {
  if (std::find(created_.begin(), created_.end(), &page) == created_.end()) created_.push_back(&page);
}

bool OptionPageSheet::IsLastCreated(const OptionPageConventions& page) const {
  return !created_.empty() && created_.back() == &page;
}

bool OptionPageSheet::ApplyEnabled() const {
  return std::any_of(created_.begin(), created_.end(), [](const auto* page) { return page->Modified(); });
}

OptionPageConventions::OptionPageConventions(OptionPageSheet& sheet, int pageId, PageCancel cancel)
    : sheet_(sheet), pageId_(pageId), cancel_(cancel) {
  sheet_.RefillCopies();
}

void OptionPageConventions::OnCancel() {
  if (cancel_ == PageCancel::kNothingToRestore) return;
  sheet_.AppDefaults() = sheet_.savedApp;
  Document().Options() = sheet_.savedDoc;
}

CheckRow& OptionPageConventions::AddCheckRow(int checkId, std::int32_t& option, std::int32_t& working,
                                             std::int32_t* precisionOption, std::int32_t* precisionWorking) {
  return rows_.Add(checkId, option, working, precisionOption, precisionWorking);
}

CheckRow* OptionPageConventions::FindRow(int checkId) { return rows_.Find(checkId); }

void OptionPageConventions::ReadCheckRows(bool precisionMode) { rows_.ReadControls(precisionMode); }

void OptionPageConventions::WriteCheckRows() { rows_.WriteControls(sheet_.precisionMode); }

void OptionPageConventions::WriteBackCheckRows() const { rows_.WriteBack(); }

bool OptionPageConventions::AreAllRowsChecked() const { return rows_.AllChecked(); }

void OptionPageConventions::CheckAllRows(bool checked) { rows_.CheckAll(checked); }

bool OptionPageConventions::SwitchPrecisionMode(bool precision) {
  if (!OnKillActive()) return false;
  sheet_.precisionMode = precision;
  RefreshControls();
  return true;
}

void OptionPageConventions::RefreshControls() {
  SetReady(false);
  LoadControls();
  WriteCheckRows();
  SetReady(true);
  OnRowsChanged();
  OnPageModified();
}

void OptionPageConventions::NoteCreated() {
  created_ = true;
  sheet_.NoteCreated(*this);
}

ReportOptions& SectionOf(_inivalex& options, bool itemReport) {
  return itemReport ? options.ItemReportSettings : options.NumericOutputSettings;
}

const ReportOptions& SectionOf(const _inivalex& options, bool itemReport) {
  return itemReport ? options.ItemReportSettings : options.NumericOutputSettings;
}

OutputColumnOptions& ColumnsOf(_inivalex& options, bool itemReport) {
  return itemReport ? options.ItemReportColumns : options.NumericOutputColumns;
}

std::int32_t& SectionField::Of(_inivalex& options, bool itemReport) const {
  return layout != nullptr ? SectionOf(options, itemReport).*layout : ColumnsOf(options, itemReport).*columns;
}

} // namespace vantrel
