// The dialogs when no user can be asked: batch runs and the headless program. A message
// list shows no box, a choice lets the suggested answer stand, and a file, data-source,
// table or password dialog is cancelled. Such a run has no modal windows at all
// (DocumentServices::modalWindows is null).
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/document/document/document_services.h"

namespace vantrel {

class BatchDialogs final : public Dialogs {
 public:
  int ShowMessages(const std::vector<MessageEntry>&) override { return -1; }
  // No window: long work reports on the console and in the status sink only.
  std::unique_ptr<ProgressWindow> CreateProgressWindow(const std::string&, int, bool) override {
    return nullptr;
  }
  bool ChooseOriginRange(const std::string&, int&, int&, int, int, const app::PeriodLabelStyle&) override {
    return true;
  }
  std::optional<std::string> AskSaveFileName(const SaveFileRequest&) override { return std::nullopt; }
  std::string ChooseFileToOpen(const std::string&, const std::string&, const std::string&) override {
    return {};
  }
  // Nobody to show the list to: the files are written.
  bool ConfirmOutputFiles(const std::vector<std::string>&, const std::string&) override { return true; }
  // Never asked: a batch run replaces its output files (yes to all, ConfirmFileOverwrite).
  int AskToReplaceFile(const std::string&) override { return 2; }
  std::optional<std::string> SelectDataSource() override { return std::nullopt; }
  bool EditConnectString(std::string&) override { return false; }
  std::optional<std::string> ChooseTable(const std::vector<std::string>&) override { return std::nullopt; }
  // Nobody to type a name: the caller takes the proposal as the default answer.
  std::optional<std::string> EnterText(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  // Nobody to name or choose a layout: the layout commands are the desktop's.
  std::optional<NameAndDescription> AskNameAndDescription(const std::string&, const std::string&,
                                                          const std::string&,
                                                          const std::set<std::string>&) override {
    return std::nullopt;
  }
  std::optional<std::vector<std::string>> ChooseFromList(const std::string&, const std::vector<std::string>&,
                                                         bool) override {
    return std::nullopt;
  }
  // Nobody to choose a row: the caller hears that no window could ask, never a Cancel.
  std::optional<int> ChooseListRow(int, const std::vector<ListRow>&, bool) override { return std::nullopt; }
  std::string SelectDatabaseFile(const std::string&) override { return {}; }
  std::optional<std::string> AskPassword(const std::string&) override { return std::nullopt; }
  bool ConfirmOldProject(CScriptDoc&) override { return false; }
  bool AskRebuildQuestion(CScriptDoc&, BatchJobChoices&, bool) override { return true; }
  std::optional<int> ChooseSimulatedPeriods(const CScriptDoc&, int, int) override { return std::nullopt; }
  // Never reached: the command refuses by name before asking where no window can ask.
  std::optional<int> ChooseDiscontinuePeriod(const CScriptDoc&, int, int, int) override {
    return std::nullopt;
  }
  std::optional<FixedAfterChoice> ChooseFixedAfter(const CScriptDoc&, int, const FixedAfterChoice&,
                                                   const FixedAfterRange&) override {
    return std::nullopt;
  }
  std::optional<std::set<std::string>> ChooseRowTypes(const std::vector<ExtType>&,
                                                      const std::set<std::string>&) override {
    return std::nullopt;
  }
  // No desktop to open a file in.
  bool OpenWithDesktop(const std::string&) override { return false; }
};

} // namespace vantrel
