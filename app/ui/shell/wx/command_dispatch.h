// The document's dispatcher in the desktop program: a sent command runs at once, a posted one
// after the current event, both through the main window's command registry.
#pragma once

#include <functional>
#include <memory>

#include "app/document/document/document_services.h"

namespace vantrel::ui {

class WxCommandDispatcher final : public CommandDispatcher,
                                  public std::enable_shared_from_this<WxCommandDispatcher> {
 public:
  using Route = std::function<void(const CommandMessage&)>;
  explicit WxCommandDispatcher(Route route) : route_(std::move(route)) {}
  void Post(const CommandMessage& message) override;
  void Send(const CommandMessage& message) override { route_(message); }
  // The window goes: commands still queued do nothing.
  void Detach() {
    route_ = [](const CommandMessage&) {};
  }

 private:
  Route route_;
};

} // namespace vantrel::ui
