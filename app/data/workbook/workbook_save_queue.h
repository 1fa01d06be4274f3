// Workbooks saved on threads of their own while the caller goes on.
//
// Saving a large workbook is mostly deflating its sheet's text, which needs nothing but the
// workbook: a batch run's numeric output of 100,000 items takes about a second and a half
// to save, and the run's archive step, which follows it, can go on meanwhile. Each workbook
// is released on its save's thread as soon as it is written, so its memory goes back while
// the caller is still busy, not when the caller collects the results.
#pragma once

#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "app/data/workbook/kit_workbook.h"

namespace vantrel::app {

class WorkbookSaveQueue {
 public:
  WorkbookSaveQueue() = default;
  // Waits for the saves still running. Their results are the caller's to collect with
  // Finish first: a save left to the destructor is never reported.
  ~WorkbookSaveQueue() = default;
  WorkbookSaveQueue(const WorkbookSaveQueue&) = delete;
  WorkbookSaveQueue& operator=(const WorkbookSaveQueue&) = delete;

  // Saves the holder's workbook to the path on a thread of its own, once the save started
  // before it has ended; where no thread can start, saves it before returning.
  void Start(KitWorkbook holder, std::filesystem::path path);
  // Waits for every save started since the last Finish; the paths of those that failed, in
  // the order they were started.
  [[nodiscard]] std::vector<std::filesystem::path> Finish();
  bool HasSaves() const { return !saves_.empty(); }

 private:
  struct Save {
    std::filesystem::path path;
    KitWorkbook holder;
    bool written = false; // set by the save's thread, read once it has been joined
    std::jthread thread;
  };
  // Each save stays where its thread reaches it.
  std::vector<std::unique_ptr<Save>> saves_;
};

} // namespace vantrel::app
