#include "app/data/workbook/workbook_save_queue.h"

#include <system_error>
#include <utility>

#include "platform/workbook/workbook.h"

namespace vantrel::app {
namespace {

// The workbook goes as soon as it is written, on the thread that wrote it.
bool SaveAndRelease(KitWorkbook& holder, const std::filesystem::path& path) {
  const bool written = holder.book != nullptr && holder.book->Save(path);
  holder.book.reset();
  return written;
}

} // namespace

void WorkbookSaveQueue::Start(KitWorkbook holder, std::filesystem::path path) {
  // One save at a time runs aside: a caller that writes several workbooks (the numeric
  // output of each data line) holds at most one besides the one it is making.
  if (!saves_.empty() && saves_.back()->thread.joinable()) saves_.back()->thread.join();
  auto save = std::make_unique<Save>();
  save->path = std::move(path);
  save->holder = std::move(holder);
  Save* running = save.get();
  try {
    save->thread =
        std::jthread([running] { running->written = SaveAndRelease(running->holder, running->path); });
  } catch (const std::system_error&) {
    // No thread to spare: the workbook is saved here.
    save->written = SaveAndRelease(save->holder, save->path);
  }
  saves_.push_back(std::move(save));
}

std::vector<std::filesystem::path> WorkbookSaveQueue::Finish() {
  std::vector<std::filesystem::path> failed;
  for (const std::unique_ptr<Save>& save : saves_) {
    if (save->thread.joinable()) save->thread.join();
    if (!save->written) failed.push_back(save->path);
  }
  saves_.clear();
  return failed;
}

} // namespace vantrel::app
