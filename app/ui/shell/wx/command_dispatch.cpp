#include "app/ui/shell/wx/command_dispatch.h"

#include <wx/app.h>

namespace vantrel::ui {

void WxCommandDispatcher::Post(const CommandMessage& message) {
  // The queued call holds the dispatcher weakly: one that went with its window runs nothing.
  std::weak_ptr<WxCommandDispatcher> self = weak_from_this();
  wxTheApp->CallAfter([self, message] {
    if (const auto dispatcher = self.lock()) dispatcher->route_(message);
  });
}

} // namespace vantrel::ui
