// The toolkit-free side of every ordinary dialog of the desktop program: the dialog id (also
// its help topic), the document it works on, a working copy of the project's options, the
// initialised flag that change handlers test, and the rule that centres a dialog on the main
// window.
#pragma once

#include <cstdint>
#include <optional>

#include "app/core/settings/inival.h"
#include "app/core/utilities/view_placement.h"

namespace vantrel {
class CScriptDoc;
} // namespace vantrel

namespace vantrel::ui {

class DialogBase {
 public:
  // With a document: the working copy starts as the document's options. Without one the
  // document and its options stay null and the copy keeps the record's defaults.
  DialogBase(CScriptDoc* document, std::uint32_t dialogId);
  explicit DialogBase(std::uint32_t dialogId) : DialogBase(nullptr, dialogId) {}
  virtual ~DialogBase() = default;

  // A shared dialog may point its help at another topic after construction.
  std::uint32_t DialogId() const { return dialogId_; }
  void SetDialogId(std::uint32_t id) { dialogId_ = id; }

  CScriptDoc* Document() const { return document_; }
  // Shows the document's message list; nothing without a document.
  void ShowDocumentMessages() const;
  _inivalex* DocumentOptions() const { return documentOptions_; }
  _inivalex& OptionsCopy() { return optionsCopy_; }
  const _inivalex& OptionsCopy() const { return optionsCopy_; }

  // False while the controls are being filled; change handlers ignore notifications then.
  bool Initialised() const { return initialised_; }
  void SetInitialised(bool initialised) { initialised_ = initialised; }

 private:
  std::uint32_t dialogId_;
  CScriptDoc* document_;
  _inivalex* documentOptions_;
  _inivalex optionsCopy_;
  bool initialised_ = false;
};

// How the main window was last placed: its normal rectangle and how it was shown.
struct MainWindowPlacement {
  app::Rect normal;
  int showCommand = 1; // 1 normal, 2 minimised, 3 maximised
};

inline constexpr int kShowMinimised = 2;
inline constexpr int kShowMaximised = 3;

// Whether both the top-left and the bottom-right corner lie on the virtual screen (left and
// top edges inside, right and bottom edges outside).
bool IsRectOnVirtualScreen(const app::Rect& rect, const app::Rect& virtualScreen);

// Where a dialog goes when centred on the main window: its rectangle shifted so that its
// centre lies on the centre of the main window's normal rectangle (integer centres). Nothing
// when no placement is stored, the main window is minimised, or maximised while there are
// several monitors, or when a corner of the result is off the virtual screen.
std::optional<app::Rect> CenterOnMainWindow(const std::optional<MainWindowPlacement>& main,
                                            const app::Rect& dialog, int monitors,
                                            const app::Rect& virtualScreen);

} // namespace vantrel::ui
