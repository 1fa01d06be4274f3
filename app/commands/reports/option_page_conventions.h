// The conventions the option pages of a property sheet share, without any window: check
// rows bound to a column option (and optionally its decimals), the precision-or-width mode
// of their edit boxes, the working copy of the options the pages edit, the saved copies of
// the document's options and the application defaults that Cancel puts back, the ready flag
// that keeps change notifications out while the controls are filled, and the modified and
// Set-as-Default states. The output design pages derive from it; the check rows and their
// list (check_row_list.h) are shared with the desktop's property page base.
//
// A check row keeps the column's width in its working copy as a plain number and the
// column's state in the check box; only writing back gives the document's option the
// complement of the width when the row is off, so switching a column off and on never loses
// its width.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/commands/reports/check_row_list.h"
#include "app/core/settings/inival.h"
#include "app/document/document/view_state/view_slot.h"

namespace vantrel {

class CScriptDoc;
class OptionPageConventions;

inline constexpr int kIdsUnselectAll = 33436; // the select-all button while every row is on
inline constexpr int kIdsSelectAll = 36692;
// The output pages leave a check row's edit box at its number when the text typed is empty
// or no number.
inline constexpr EditTextReading kOutputPageEditReading = EditTextReading::KeepShownNumber;

// A control's tool tip as the page shows it now.
struct ControlTooltip {
  int controlId = 0;
  std::string text;
  bool operator==(const ControlTooltip&) const = default;
};
// The tips of a table of control and string ids, from the language's strings.
std::vector<ControlTooltip> TooltipsOf(const std::vector<std::pair<int, int>>& controlAndStringIds);

// What the pages of one open sheet share. The sheets are modal, so one exists at a time; the
// pages keep a reference to it for their lives.
class OptionPageSheet {
 public:
  explicit OptionPageSheet(CScriptDoc& doc);

  CScriptDoc& Document() const { return doc_; }
  // The application defaults new projects start from (the settings' options record).
  _inivalex& AppDefaults() const;

  // Copies the document's options into the working and saved copies and the application
  // defaults into theirs; precision mode on. Every page does this when it is built.
  void RefillCopies();
  // The saved copies again from the document and the defaults (the end of every apply).
  void RefreshSavedCopies();

  _inivalex working;         // the pages' working values
  _inivalex savedApp;        // the application defaults as of the last apply (or the opening)
  _inivalex savedDoc;        // the document's options as of the last apply (or the opening)
  bool precisionMode = true; // the edit boxes of check rows show decimals, else widths

  // Pages whose controls exist, in the order they were created.
  void NoteCreated(const OptionPageConventions& page);
  bool IsLastCreated(const OptionPageConventions& page) const;
  // The sheet's Apply button: enabled while a created page is modified.
  bool ApplyEnabled() const;

  // The document's options and view records as an apply of the whole sheet found them. Each
  // page's apply refreshes the saved copies, so a later page of the same apply compares
  // with these rather than with what an earlier page already wrote.
  struct ApplyStart {
    _inivalex options;
    ViewRegistry views;
  };
  void BeginApply();
  void EndApply() { applyStart_.reset(); }
  const std::optional<ApplyStart>& ApplyStartState() const { return applyStart_; }

 private:
  CScriptDoc& doc_;
  std::vector<const OptionPageConventions*> created_;
  std::optional<ApplyStart> applyStart_;
};

// What Cancel does for a page: a page that writes the document's options or the application
// defaults before the apply puts back the saved copies; a page that writes only at apply has
// nothing to put back.
enum class PageCancel { kRestoreSavedCopies, kNothingToRestore };

// The toolkit-free half of a property page: its check rows, ready flag, modified state and
// Set-as-Default state, and the base's Cancel. A page's own logic overrides the four added
// operations.
class OptionPageConventions {
 public:
  OptionPageConventions(OptionPageSheet& sheet, int pageId, PageCancel cancel);
  virtual ~OptionPageConventions() = default;
  OptionPageConventions(const OptionPageConventions&) = delete;
  OptionPageConventions& operator=(const OptionPageConventions&) = delete;

  int PageId() const { return pageId_; }
  CScriptDoc& Document() const { return sheet_.Document(); }
  OptionPageSheet& Sheet() const { return sheet_; }

  // --- Framework steps ------------------------------------------------------------------------
  // Fills the controls; the page's controls exist from then on.
  virtual bool OnInitDialog() = 0;
  virtual bool OnApply() = 0;
  // Cancel: the application defaults and the document's options from the saved copies, for a
  // page that restores them.
  void OnCancel();
  virtual bool OnSetActive() = 0;
  virtual bool OnKillActive() = 0;

  // --- Operations every page overrides --------------------------------------------------------
  // Enables Set as Default when a value the page's Set as Default stores differs from the
  // application defaults.
  virtual void OnPageModified() = 0;
  // A control changed (ignored until the page is ready).
  virtual void SetModifiedIfReady() = 0;
  // Enables and disables the controls by the current values.
  virtual void OnRowsChanged() = 0;
  // Copies the page's values into the application defaults.
  virtual void OnSetAsDefault() = 0;
  // The tool tips of the page's controls as its values stand.
  virtual std::vector<ControlTooltip> Tooltips() const = 0;

  // --- Check rows -----------------------------------------------------------------------------
  // The working copy gets the option's width, the precision copy its precision; the row's
  // check box the option's state.
  CheckRow& AddCheckRow(int checkId, std::int32_t& option, std::int32_t& working,
                        std::int32_t* precisionOption = nullptr, std::int32_t* precisionWorking = nullptr);
  std::vector<CheckRow>& Rows() { return rows_.Rows(); }
  const std::vector<CheckRow>& Rows() const { return rows_.Rows(); }
  CheckRow* FindRow(int checkId);
  virtual void ReadCheckRows(bool precisionMode);
  void WriteCheckRows();
  void WriteBackCheckRows() const;
  bool AreAllRowsChecked() const;
  // The text of the select-all button: unselect all while every row is on.
  int SelectAllTextId() const { return AreAllRowsChecked() ? kIdsUnselectAll : kIdsSelectAll; }
  // Select all when some row is off, else unselect all; each row's controls follow.
  void CheckAllRows(bool checked);

  // The precision and width radios (1004, 1005): the page's values read as the mode showed
  // them, then every control shown in the new mode. False, the mode kept, when the page
  // refuses to give up its values.
  bool SwitchPrecisionMode(bool precision);

  bool Ready() const { return ready_; }
  bool Modified() const { return modified_; }
  bool Created() const { return created_; }
  bool SetAsDefaultEnabled() const { return setAsDefaultEnabled_; }

 protected:
  void SetReady(bool ready) { ready_ = ready; }
  void SetModified(bool modified) { modified_ = modified; }
  void SetSetAsDefaultEnabled(bool enabled) { setAsDefaultEnabled_ = enabled; }
  void NoteCreated();
  // The page's plain controls to and from its values.
  virtual void LoadControls() = 0;
  virtual void SaveControls() = 0;
  // Activation: with the ready flag off, the controls from the page's values and every row
  // written; then ready, the enabling and the Set-as-Default test.
  void RefreshControls();

 private:
  OptionPageSheet& sheet_;
  int pageId_;
  PageCancel cancel_;
  CheckRowList rows_;
  bool ready_ = false;
  bool modified_ = false;
  bool created_ = false;
  bool setAsDefaultEnabled_ = false;
};

// The layout and column options of one report section of the options record: the numeric
// output's or the item report's.
ReportOptions& SectionOf(_inivalex& options, bool itemReport);
const ReportOptions& SectionOf(const _inivalex& options, bool itemReport);
OutputColumnOptions& ColumnsOf(_inivalex& options, bool itemReport);

// A field of a report section: in its 248-integer layout record or among the output columns
// beside it.
struct SectionField {
  std::int32_t ReportOptions::*layout = nullptr;
  std::int32_t OutputColumnOptions::*columns = nullptr;
  std::int32_t& Of(_inivalex& options, bool itemReport) const;
};

} // namespace vantrel
