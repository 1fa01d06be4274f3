// The update check's request off the user-interface thread: one GET on a worker thread, its
// reply handed back on the user-interface thread through the application's CallAfter, so the
// window stays responsive while the server is slow or silent (at most the request's
// time-out). Destroying the task cancels a running request and waits for its thread, which
// the cancel ends within a second; a reply that comes after that is dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/ui/about/update_request.h"

namespace vantrel::ui {

class UpdateCheckTask {
 public:
  using Done = std::function<void(const HttpsReply&)>;
  UpdateCheckTask() = default;
  ~UpdateCheckTask();
  UpdateCheckTask(const UpdateCheckTask&) = delete;
  UpdateCheckTask& operator=(const UpdateCheckTask&) = delete;

  // Starts the request unless one runs; false when one runs. `done` runs on the
  // user-interface thread once the reply is in.
  bool Start(UpdateServer server, std::string url, Done done);
  bool Running() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
  std::thread worker_;
};

} // namespace vantrel::ui
