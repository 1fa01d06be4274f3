// The two output design sheets as data: the numeric output's (layout, time series, model and
// statistics, format) and the item report's (the first three in item-report mode), with the
// sheet's page switching, Apply, OK and Cancel over the pages; and the document commands
// that show them through the window seam and finish after OK.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/commands/registry/command_registry.h"
#include "app/commands/reports/option_page_conventions.h"

namespace vantrel {

class CScriptDoc;

inline constexpr int ID_ITEM_REPORT_DESIGN = 2576;
inline constexpr int ID_NUMERIC_OUTPUT_DESIGN = 2578;
inline constexpr int kIdsNumericOutputFormat = 33656;
inline constexpr int kIdsItemReportFormat = 33561;

class OutputDesignSheet {
 public:
  // The pages are built in order; the first is shown (its controls created) at once.
  OutputDesignSheet(CScriptDoc& doc, bool itemReport);

  int CaptionId() const { return itemReport_ ? kIdsItemReportFormat : kIdsNumericOutputFormat; }
  std::size_t PageCount() const { return pages_.size(); }
  OptionPageConventions& Page(std::size_t index) { return *pages_.at(index); }
  template <class PageType>
  PageType& PageAs(std::size_t index) {
    return dynamic_cast<PageType&>(Page(index));
  }
  std::size_t ActivePage() const { return active_; }
  OptionPageSheet& Shared() { return shared_; }

  // Leaves the active page (which may refuse) and shows the other, creating its controls the
  // first time. False when the active page refused.
  bool Activate(std::size_t index);
  // The active page left, then every created page applied in order. False when a page refused.
  bool Apply();
  bool Ok() { return Apply(); }
  // Every created page's Cancel.
  void Cancel();

 private:
  bool itemReport_;
  OptionPageSheet shared_;
  std::vector<std::unique_ptr<OptionPageConventions>> pages_;
  std::size_t active_ = 0;
};

// The desktop's window for a design sheet. Batch runs have none.
class OutputDesignWindow {
 public:
  virtual ~OutputDesignWindow() = default;
  virtual bool CanShow() const = 0;
  // Shows the sheet modally; true for OK (the window has called the sheet's Ok), false for
  // Cancel (it has called Cancel).
  virtual bool ShowModal(OutputDesignSheet& sheet) = 0;
};

// The window of a run without windows: nothing can be shown.
class NoOutputDesignWindow final : public OutputDesignWindow {
 public:
  bool CanShow() const override { return false; }
  bool ShowModal(OutputDesignSheet&) override { return false; } // never asked: CanShow is false
};

struct OutputDesignHost {
  std::shared_ptr<OutputDesignWindow> window;
  // Writes the settings file (the application defaults the pages' Set as Default changed);
  // false, the user told, when it could not be written.
  std::function<bool()> saveSettings;
};

// 2578: the numeric output sheet; after OK the settings file is written and, unless the data
// mode writes to a database (13, 18 or the old 5), the output connection text is emptied.
// The layout selector is refreshed after OK and Cancel alike.
// False, with a message naming the command, when no window can show it.
bool OnNumericOutputDesign(CScriptDoc& doc, const OutputDesignHost& host);
// 2576: the item report sheet; nothing follows it.
bool OnItemReportDesign(CScriptDoc& doc, const OutputDesignHost& host);

// Both commands for the document; a command that cannot show its sheet records the run's
// failure. Throws std::invalid_argument when the host lacks its window or its settings save.
void RegisterOutputDesignCommands(CommandRegistry& registry, CScriptDoc& doc, OutputDesignHost host);

} // namespace vantrel
