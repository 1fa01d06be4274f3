// The override view's form for tests: control texts set beforehand, messages and enabled
// controls recorded, a focus grid and first visible columns the test chooses.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/override/override_form.h"

namespace vantrel::ui::testing {

class RecordingOverrideForm final : public OverrideFormWindow {
 public:
  std::string ControlText(int id) const override {
    const auto hit = texts.find(id);
    return hit == texts.end() ? std::string() : hit->second;
  }
  void SetControlText(int id, const std::string& text) override { texts[id] = text; }
  void SetControlTextColour(int id, Colour colour) override { colours[id] = colour; }
  void EnableControl(int id, bool on) override { enabled[id] = on; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  int FocusedGrid() const override { return focusGrid; }
  bool IsGridShown(int grid) const override { return grid != kGridChangelog; }
  int FirstVisibleColumn(int grid) const override {
    const auto hit = firstColumns.find(grid);
    return hit == firstColumns.end() ? 1 : hit->second;
  }
  void ScrollToColumn(int grid, int column) override { firstColumns[grid] = column; }
  void ShowGrids() override { ++shown; }
  // The changelog.
  void ShowChangelog(bool on) override { changelogShown = on; }
  int GridClientWidth(int) const override { return clientWidth; }
  // Column widths and layout: the fitted width of a (grid, column) the test chose, else 0.
  int FittedColumnWidth(int grid, int column) const override {
    const auto hit = fittedWidths.find({grid, column});
    return hit == fittedWidths.end() ? 0 : hit->second;
  }
  void RequestLayout() override { ++layouts; }
  std::map<std::pair<int, int>, int> fittedWidths;
  int layouts = 0;
  bool changelogShown = false;
  int clientWidth = 900;

  // Controls the view shows or hides.
  void ShowControl(int id, bool on) override { visible[id] = on; }
  std::map<int, bool> visible;
  // Selectors: the entries given and the item data chosen.
  void SetSelectorEntries(int id, const std::vector<std::pair<std::string, int>>& entries) override {
    selectors[id] = entries;
    selected.erase(id);
  }
  void SelectSelectorData(int id, int data) override { selected[id] = data; }
  void SetSpinBeside(int editId, int low, int high, int position) override {
    spins[editId] = {low, high, position};
  }
  std::map<int, std::array<int, 3>> spins; // (low, high, position) by edit box
  std::map<int, std::vector<std::pair<std::string, int>>> selectors;
  std::map<int, int> selected;
  // Bulk edits and selectors.
  int SelectedChoiceData(int id) const override {
    const auto hit = choiceData.find(id);
    return hit == choiceData.end() ? -1 : hit->second;
  }
  std::map<int, int> choiceData;
  // --- Keyboard, formula pointing and the clipboard ----------------------------------
  struct OpenedEditor {
    int grid = 0, row = 0, column = 0;
    std::string text;
  };
  void OpenCellEditor(int grid, int row, int column, const std::string& text) override {
    editors.push_back({grid, row, column, text});
  }
  bool ReadClipboardText(std::string& out) override {
    if (!clipboardHoldsText) return false;
    out = clipboard;
    return true;
  }
  bool WriteClipboardText(const std::string& text) override {
    clipboard = text;
    clipboardHoldsText = !text.empty();
    return clipboardHoldsText;
  }
  // The row commands' windows: the answers queued, the prompts recorded.
  bool AskText(const std::string& prompt, std::string& text) override {
    prompts.push_back(prompt + ": " + text);
    if (textAnswers.empty()) return false;
    text = textAnswers.front();
    textAnswers.erase(textAnswers.begin());
    return true;
  }
  bool AskNewCalculatedRow(const std::string& defaultName, NewCalculatedRowChoice& choice) override {
    prompts.push_back(defaultName);
    if (!calculatedRowAnswer) return false;
    choice = *calculatedRowAnswer;
    return true;
  }
  void ShowRowFormatSheet(const std::string& currentName, int currentKind) override {
    formatSheets.emplace_back(currentName, currentKind);
  }
  std::vector<std::pair<std::string, int>> formatSheets; // (preselected row, its kind)
  std::vector<std::string> prompts;
  std::vector<std::string> textAnswers;
  std::optional<NewCalculatedRowChoice> calculatedRowAnswer;
  std::vector<OpenedEditor> editors;
  std::string clipboard;
  bool clipboardHoldsText = false;

  std::map<int, std::string> texts;
  std::map<int, Colour> colours;
  std::map<int, bool> enabled;
  std::vector<std::string> messages;
  std::map<int, int> firstColumns;
  int focusGrid = 0;
  int shown = 0;
};

} // namespace vantrel::ui::testing
