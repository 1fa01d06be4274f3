#include "app/ui/dialogs/dialog_base.h"

#include "app/document/document/window_document.h"

namespace vantrel::ui {

DialogBase::DialogBase(CScriptDoc* document, std::uint32_t dialogId)
    : dialogId_(dialogId),
      document_(document),
      documentOptions_(document ? &WindowSide(*document).Options() : nullptr) {
  if (documentOptions_) optionsCopy_ = *documentOptions_;
}

void DialogBase::ShowDocumentMessages() const {
  if (document_ != nullptr) WindowSide(*document_).ShowMessages();
}

bool IsRectOnVirtualScreen(const app::Rect& rect, const app::Rect& virtualScreen) {
  const auto inside = [&virtualScreen](int x, int y) {
    return x >= virtualScreen.left && x < virtualScreen.right && y >= virtualScreen.top &&
           y < virtualScreen.bottom;
  };
  return inside(rect.left, rect.top) && inside(rect.right, rect.bottom);
}

std::optional<app::Rect> CenterOnMainWindow(const std::optional<MainWindowPlacement>& main,
                                            const app::Rect& dialog, int monitors,
                                            const app::Rect& virtualScreen) {
  if (!main || main->showCommand == kShowMinimised) return std::nullopt;
  if (main->showCommand == kShowMaximised && monitors > 1) return std::nullopt;
  const int dx = (main->normal.left + main->normal.right) / 2 - (dialog.left + dialog.right) / 2;
  const int dy = (main->normal.top + main->normal.bottom) / 2 - (dialog.top + dialog.bottom) / 2;
  const app::Rect shifted{dialog.left + dx, dialog.top + dy, dialog.right + dx, dialog.bottom + dy};
  if (!IsRectOnVirtualScreen(shifted, virtualScreen)) return std::nullopt;
  return shifted;
}

} // namespace vantrel::ui
