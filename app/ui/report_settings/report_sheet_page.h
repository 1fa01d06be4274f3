// The toolkit-free logic the six pages of the forecast report's settings sheet share. A page
// edits the process-wide working copy of the document's options (PropertyPageBase), reads and
// writes its controls by id, and copies its own options into the document on Apply and into
// the settings' defaults on Set as Default. A page's gated controls are editable only while
// the working style is custom (5) and the page's section is switched on on the report page.
//
// The wx page that hosts a page hands it its PropertyPageBase; the tests hand it one over
// plain controls.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/settings/report_options.h"
#include "app/ui/dialogs/property_page_base.h"

namespace vantrel::ui {

inline constexpr int kIdToggleAll = 1749;
inline constexpr int kIdsReportDesignCaption = 33514;
inline constexpr int kIdsClearAll = 33436;
inline constexpr int kIdsCheckAll = 36692;
inline constexpr int kReportStyleCustom = 5;
// The update hint a page's Apply sends to every view of the document.
inline constexpr int kHintPageApplied = 1;

using ReportField = std::int32_t ReportOptions::*;

// A control's tooltip by string id.
struct PageTooltip {
  int controlId = 0;
  int stringId = 0;
};

class ReportSheetPage {
 public:
  ReportSheetPage(PropertyPageBase& base, int dialogId);
  virtual ~ReportSheetPage() = default;
  ReportSheetPage(const ReportSheetPage&) = delete;
  ReportSheetPage& operator=(const ReportSheetPage&) = delete;

  int DialogId() const { return dialogId_; }
  PropertyPageBase& Base() const { return base_; }

  // OnInitDialog: the controls from the working copy, the enabling, ready, Set as Default.
  virtual void Init();
  // A check box, radio or edit of the page changed.
  virtual void OnChange();
  // OnApply: true, also when the page is not ready and nothing is done.
  bool Apply();
  // The page's options from the working copy into the settings' defaults.
  void SetAsDefault();
  bool SetAsDefaultEnabled() const;
  // The page became active: the style and the section switch may have changed elsewhere.
  void OnSetActive() { UpdateControls(); }
  // Checks every box of the page, or clears them all when all were checked.
  virtual void ToggleAll() {}
  // The first edit whose text cannot be stored; nothing of the page is stored while one is.
  virtual std::optional<PageRefusal> RefusedEdit() const { return std::nullopt; }
  virtual std::vector<PageTooltip> Tooltips() const { return {}; }

  // The working copy's, the document's and the defaults' report options.
  static ReportOptions& Working();
  ReportOptions& Document() const;
  ReportOptions& Defaults() const;

  // Sends every view of the document the hint (the desktop's sheet; the tests record it).
  std::function<void(int)> updateViews;

 protected:
  // The controls from the working copy, and back.
  virtual void Load() = 0;
  virtual void Save() = 0;
  // Enables and disables the controls by the working copy and the controls' states.
  virtual void UpdateControls() = 0;
  // The options Apply copies, those Set as Default copies and those its test compares.
  virtual std::vector<ReportField> Fields() const = 0;
  virtual std::vector<ReportField> DefaultFields() const { return Fields(); }
  virtual std::vector<ReportField> ComparedFields() const { return DefaultFields(); }
  // Apply's first step on the document's options, before the page's options are copied.
  virtual void BeforeApply() {}
  // Whether the page starts marked modified.
  virtual bool StartsModified() const { return true; }

  DialogControls& Controls() const { return base_.Controls(); }
  bool Checked(int id) const { return Controls().IsChecked(id); }
  // The gate of the page: the working style is custom and the section switch is on.
  static bool Gate(ReportField sectionSwitch);
  // The toggle-all caption and enabling.
  void ShowToggleAll(bool allChecked, bool gate);
  void LoadChecks(const std::vector<std::pair<int, ReportField>>& boxes);
  void SaveChecks(const std::vector<std::pair<int, ReportField>>& boxes);
  void UpdateSetAsDefault();

 private:
  PropertyPageBase& base_;
  int dialogId_;
};

// The label of a page's control in the language's tables, without its mnemonic.
std::string PageControlLabel(int dialogId, int controlId);

} // namespace vantrel::ui
