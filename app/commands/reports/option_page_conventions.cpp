#include "app/commands/reports/option_page_conventions.h"

#include <algorithm>
#include <charconv>

#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"

namespace vantrel {

OptionPageSheet::OptionPageSheet(CScriptDoc& doc) : doc_(doc) { RefillCopies(); }

_inivalex& OptionPageSheet::AppDefaults() const {
  return (doc_.settings != nullptr ? *doc_.settings : GetAppSettings()).Options;
}

void OptionPageSheet::RefillCopies() {
  working = doc_.options;
  RefreshSavedCopies();
  precisionMode = true;
}

void OptionPageSheet::RefreshSavedCopies() {
  savedDoc = doc_.options;
  savedApp = AppDefaults();
}

void OptionPageSheet::BeginApply() { applyStart_ = ApplyStart{savedDoc, doc_.projectSettings.views}; }

void OptionPageSheet::NoteCreated(const OptionPageConventions& page) {
  if (std::find(created_.begin(), created_.end(), &page) == created_.end()) created_.push_back(&page);
}

bool OptionPageSheet::IsLastCreated(const OptionPageConventions& page) const {
  return !created_.empty() && created_.back() == &page;
}

bool OptionPageSheet::ApplyEnabled() const {
  return std::any_of(created_.begin(), created_.end(), [](const auto* page) { return page->Modified(); });
}

CheckRow::CheckRow(int checkId, std::int32_t& option, std::int32_t& working, std::int32_t* precisionOption,
                   std::int32_t* precisionWorking)
    : checkId_(checkId),
      option_(&option),
      working_(&working),
      precisionOption_(precisionOption),
      precisionWorking_(precisionWorking) {
  controls.checked = IsColumnShown(option);
  *working_ = ColumnWidth(option);
  if (precisionWorking_ != nullptr && precisionOption_ != nullptr) *precisionWorking_ = *precisionOption_;
}

void CheckRow::WriteControls(bool precisionMode) {
  controls.spinMax = precisionMode ? kPrecisionSpinMax : kWidthSpinMax;
  controls.editShown = !precisionMode || HasPrecision();
  const int shown = precisionMode ? (HasPrecision() ? *precisionWorking_ : 0) : ColumnWidth(*working_);
  // An old project file may hold values beyond the spin's range; the box shows the nearest.
  controls.edit = std::clamp(shown, 0, controls.spinMax);
  controls.editEnabled = controls.enabled && controls.checked;
}

void CheckRow::ReadControls(bool precisionMode) {
  const int width = ColumnWidth(*working_);
  if (precisionMode) {
    if (HasPrecision() && controls.editShown) *precisionWorking_ = controls.edit;
    *working_ = ColumnValue(controls.checked, width);
  } else {
    *working_ = ColumnValue(controls.checked, controls.checked ? controls.edit : width);
  }
}

void CheckRow::WriteBack() const {
  *option_ = IsColumnShown(*working_) && !controls.checked ? ~*working_ : *working_;
  if (precisionOption_ != nullptr && precisionWorking_ != nullptr) *precisionOption_ = *precisionWorking_;
}

void CheckRow::TypeEdit(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return;
  controls.edit = std::clamp(value, 0, controls.spinMax);
}

OptionPageConventions::OptionPageConventions(OptionPageSheet& sheet, int pageId)
    : sheet_(sheet), pageId_(pageId) {
  sheet_.RefillCopies();
}

void OptionPageConventions::OnCancel() {
  sheet_.AppDefaults() = sheet_.savedApp;
  Document().options = sheet_.savedDoc;
}

CheckRow& OptionPageConventions::AddCheckRow(int checkId, std::int32_t& option, std::int32_t& working,
                                             std::int32_t* precisionOption, std::int32_t* precisionWorking) {
  return rows_.emplace_back(checkId, option, working, precisionOption, precisionWorking);
}

CheckRow* OptionPageConventions::FindRow(int checkId) {
  const auto row =
      std::find_if(rows_.begin(), rows_.end(), [&](const CheckRow& r) { return r.CheckId() == checkId; });
  return row == rows_.end() ? nullptr : &*row;
}

void OptionPageConventions::ReadCheckRows(bool precisionMode) {
  for (CheckRow& row : rows_) row.ReadControls(precisionMode);
}

void OptionPageConventions::WriteCheckRows() {
  for (CheckRow& row : rows_) row.WriteControls(sheet_.precisionMode);
}

void OptionPageConventions::WriteBackCheckRows() const {
  for (const CheckRow& row : rows_) row.WriteBack();
}

bool OptionPageConventions::AreAllRowsChecked() const {
  return std::all_of(rows_.begin(), rows_.end(), [](const CheckRow& row) { return row.IsChecked(); });
}

void OptionPageConventions::CheckAllRows(bool checked) {
  for (CheckRow& row : rows_) {
    row.controls.checked = checked;
    row.controls.editEnabled = row.controls.enabled && checked;
  }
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
