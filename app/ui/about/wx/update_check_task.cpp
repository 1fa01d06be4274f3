#include "app/ui/about/wx/update_check_task.h"

#include <wx/app.h>

#include <atomic>
#include <utility>

namespace vantrel::ui {

// Shared by the task and its worker: the worker's reply goes to `done` only while the task
// still wants it (checked on the user-interface thread, where the task lives).
struct UpdateCheckTask::State {
  std::atomic<bool> cancel{false};
  bool running = true; // user-interface thread only
  Done done;
};

UpdateCheckTask::~UpdateCheckTask() {
  if (state_) state_->cancel = true;
  if (worker_.joinable()) worker_.join();
}

bool UpdateCheckTask::Running() const { return state_ && state_->running; }

bool UpdateCheckTask::Start(UpdateServer server, std::string url, Done done) {
  if (Running()) return false;
  if (worker_.joinable()) worker_.join(); // the last request's thread has ended or is ending
  state_ = std::make_shared<State>();
  state_->done = std::move(done);
  worker_ = std::thread([state = state_, server = std::move(server), url = std::move(url)] {
    HttpsReply reply = HttpsGet(server, url, state->cancel);
    if (state->cancel) return;
    wxTheApp->CallAfter([state, reply = std::move(reply)] {
      if (state->cancel || !state->running) return;
      state->running = false;
      state->done(reply);
    });
  });
  return true;
}

} // namespace vantrel::ui
