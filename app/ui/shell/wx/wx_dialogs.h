// The document's questions and choices in the desktop program, through wx's stock dialogs
// until each gets its own window: file choosers, text, password and number entry, lists to
// choose from; the messages, progress and period-range windows of the dialog foundation.
#pragma once

#include <functional>
#include <memory>
#include <set>

#include "app/core/session/session.h"
#include "app/document/document/document_services.h"

class wxWindow;

namespace vantrel::ui {

class WxDialogs final : public Dialogs, public ModalWindows {
 public:
  // `session` is the run the windows belong to (its debug mode shows in the progress window);
  // `showItem` shows an item in the navigator at once, while the messages dialog is still open;
  // `addToHotList` takes the items of the messages the user adds to the hot list from there.
  explicit WxDialogs(std::function<wxWindow*()> parent, std::shared_ptr<const Session> session,
                     std::function<void(int item)> showItem = {},
                     std::function<void(const std::set<int>& items)> addToHotList = {})
      : parent_(std::move(parent)),
        session_(std::move(session)),
        showItem_(std::move(showItem)),
        addToHotList_(std::move(addToHotList)) {}

  int ShowMessages(const std::vector<MessageEntry>& entries) override;
  std::unique_ptr<ProgressWindow> CreateProgressWindow(const std::string& prefix, int maximum,
                                                       bool machineLearning) override;
  bool ChooseOriginRange(const std::string& caption, int& from, int& to, int periodsPerYear,
                         int periodsPerCycle, const app::PeriodLabelStyle& labelStyle) override;
  std::optional<std::string> AskSaveFileName(const SaveFileRequest& request) override;
  std::string ChooseFileToOpen(const std::string& filter, const std::string& defaultExtension,
                               const std::string& initialFolder) override;
  bool ConfirmOutputFiles(const std::vector<std::string>& files, const std::string& folder) override;
  int AskToReplaceFile(const std::string& message) override;
  void ShowFileSaved(const std::string& path) override;
  std::optional<std::string> SelectDataSource() override;
  bool EditConnectString(std::string& connectString) override;
  void ShowSqliteDriverNote(const std::string& text) override;
  std::optional<std::string> ChooseTable(const std::vector<std::string>& tables) override;
  std::optional<std::string> EnterText(const std::string& prompt, const std::string& proposal) override;
  std::optional<NameAndDescription> AskNameAndDescription(const std::string& title, const std::string& name,
                                                          const std::string& description,
                                                          const std::set<std::string>& namesInUse) override;
  std::optional<std::vector<std::string>> ChooseFromList(const std::string& title,
                                                         const std::vector<std::string>& entries,
                                                         bool multiple) override;
  std::string SelectDatabaseFile(const std::string& folder) override;
  std::optional<std::string> AskPassword(const std::string& label) override;
  bool ConfirmOldProject(CScriptDoc& doc) override;
  bool AskRebuildQuestion(CScriptDoc& doc, BatchJobChoices& choices, bool keepAllowed) override;
  std::optional<int> ChooseSimulatedPeriods(const CScriptDoc& doc, int initial, int maximum) override;
  std::optional<int> ChooseDiscontinuePeriod(const CScriptDoc& doc, int index, int initial,
                                             int minimum) override;
  std::optional<FixedAfterChoice> ChooseFixedAfter(const CScriptDoc& doc, int index,
                                                   const FixedAfterChoice& initial,
                                                   const FixedAfterRange& range) override;
  bool ShowArchiveControlPanel(CScriptDoc& doc) override;
  bool ShowOverrideSetImport(CScriptDoc& doc) override;
  bool ShowArchiveOverrideSets(CScriptDoc& doc, OverrideReportSource& archive,
                               int sourceDecimalSeparator) override;
  bool ShowExcelCollaborationManager(CScriptDoc& doc) override;
  bool ShowProjectCollaborationManager(CScriptDoc& doc) override;
  std::optional<std::set<std::string>> ChooseRowTypes(const std::vector<ExtType>& candidates,
                                                      const std::set<std::string>& chosen) override;
  std::optional<int> ChooseListRow(int captionId, const std::vector<ListRow>& rows, bool removable) override;
  bool OpenWithDesktop(const std::string& path) override;
  // The archive windows are not built yet.
  std::string WhyNotShown(Window window) const override;

 private:
  wxWindow* Parent() const { return parent_ ? parent_() : nullptr; }
  std::function<wxWindow*()> parent_;
  std::shared_ptr<const Session> session_;
  std::function<void(int item)> showItem_;
  std::function<void(const std::set<int>& items)> addToHotList_;
};

// The document's "text|mask|...||" filter list in wx's "text|mask|..." form.
std::string ToWxFileFilter(const std::string& filter);

} // namespace vantrel::ui
