// The report grid's push-button cell: a cell drawn as a button that reacts to the mouse and
// the space bar as a button does. A press inside the cell pushes it in; while the button is
// held the face follows whether the pointer is inside the cell; a release inside clicks it
// once. The click posts the main window's add-comment message (32845) for the item of the
// cell's row, when the row shows one.
#pragma once

#include <functional>
#include <map>

#include "app/ui/grid/grid_model.h"

namespace vantrel::ui {

// The control id under which the report grid registers the button cell.
inline constexpr int kSimpleButtonControlId = 37221;
// The main window's message that opens the comment entry for the item in wParam.
inline constexpr int kMsgButtonAddItemComment = 32845;

class CSimpleButton {
 public:
  // `refresh` redraws the cell the button works on; `post` posts a message to the main
  // window (id, wParam, lParam).
  using Refresh = std::function<void()>;
  using Post = std::function<void(int id, long long wParam, long long lParam)>;
  CSimpleButton(Refresh refresh, Post post);

  // The cell the button works on (the grid's current cell) and the row table of the view.
  void SetCell(int row, int column) {
    row_ = row;
    column_ = column;
  }
  int Row() const { return row_; }
  int Column() const { return column_; }

  // Mouse and keys: `inside` tells whether the point lies in the cell's inner rectangle.
  // Each returns true: the button took the event.
  bool LButtonDown();
  bool RButtonDown() { return LButtonDown(); }
  bool MouseMove(bool inside);
  bool LButtonUp(bool inside, const std::map<int, int>& rowItems);
  bool RButtonUp();
  // The space bar: pushed on key down, clicked on key up. False for every other key.
  bool KeyPressed(bool keyDown, int character, const std::map<int, int>& rowItems);
  // Posts the add-comment message for the item of the current row; nothing for a row
  // without an item.
  void OnClickedButton(const std::map<int, int>& rowItems);

  bool Pressed() const { return pressed_; }
  bool MouseDown() const { return mouseDown_; }
  // Drawn pushed in: the cell has the focus look and the button is pressed.
  bool LooksPushed(bool focusLook) const { return focusLook && pressed_; }
  // Where the text goes in the inner rectangle: 1 pixel in on the left and top, 2 on the
  // right and bottom, and 1 pixel right and down while pushed.
  static GridRange TextRect(const GridRange& inner, bool pushed);

 private:
  void Release();

  Refresh refresh_;
  Post post_;
  bool pressed_ = false;
  bool mouseDown_ = false;
  int row_ = 0;
  int column_ = 0;
};

} // namespace vantrel::ui
