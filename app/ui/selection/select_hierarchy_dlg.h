// CSelectHierarchyDlg: the logic of the hierarchy order dialog (dialog 181), without a toolkit.
// The list holds one row per level (its name, and its level index in the source data) in the
// order the dialog was opened with; the planner moves the selected row up and down, or back to
// the source data's order (Default), and OK hands back the level indexes in row order. The
// dialog changes nothing in the document.
//
// In a project that takes part in collaboration the top `fixedLevels` levels belong to the
// parent project: a selected row above the last of them can neither move nor be confirmed,
// and no row moves above them.
#pragma once

#include <vector>

#include "app/ui/selection/item_ref_list.h"

namespace vantrel::ui {

inline constexpr int kSelectHierarchyDialogId = 181;

class CSelectHierarchyDlg {
 public:
  // `levelsIn`: text = level name, value = level index, in the current order. `initialRow`
  // is selected (-1 or a row past the list: none). `fixedLevels` is 0 outside collaboration.
  CSelectHierarchyDlg(ItemRefList levelsIn, int initialRow, int fixedLevels);

  const ItemRefList& Rows() const { return rows_; }
  int Selected() const { return selected_; }
  // The level index of the row selected when the dialog opened (-1 for none).
  int InitialLevel() const { return initialLevel_; }

  void OnSelChange(int row);
  void OnMoveUp();
  void OnMoveDown();
  // Back to ascending level index, with the initial level's row selected.
  void OnDefault();

  bool OkEnabled() const;
  bool MoveUpEnabled() const;
  bool MoveDownEnabled() const;
  // Only while some row's level index differs from its row number.
  bool DefaultEnabled() const;

  // The level indexes in row order: what OK hands back.
  std::vector<int> GetOrder() const;

 private:
  bool IsLocked() const;
  ItemRefList levelsIn_;
  ItemRefList rows_;
  int selected_ = -1;
  int initialLevel_ = -1;
  int fixedLevels_ = 0;
};

} // namespace vantrel::ui
