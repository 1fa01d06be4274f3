// Navigator labels, state images and detail texts, computed from the items and the display
// options; the desktop window only draws what the tree model holds. Every operation here
// does nothing while the document suppresses navigator updates (many items changing at once).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vantrel {

class CScriptDoc;

// Bases of the navigator's groups of four images (closed, selected, expanded, expanded and
// selected).
inline constexpr int kImagePlain = 0;
inline constexpr int kImageMemberOverrides = 4;
inline constexpr int kImageOverrides = 8;
inline constexpr int kImageSetAside = 12;
inline constexpr int kImageReconcilePending = 16;
inline constexpr int kImageOverridesEdited = 20;
inline constexpr int kImageMappedHistory = 24; // added to the others
inline constexpr int kImageAboveLevelLimit = 48;

// The image base of a main item (`main`) or a helper index.
int GetNavigatorImage(CScriptDoc& doc, int index, bool main);

// Redraws one entry: label, images, the bar's name, tooltip and index, and (with the
// modifiers switch on) its detail text. A discontinued item keeps its label while the
// navigator hides discontinued items.
void RefreshItemLabel(CScriptDoc& doc, int index, bool main);
// Every displayable entry of both collections.
void RefreshItemLabels(CScriptDoc& doc);
// The main items of the set, in order.
void RefreshItemLabelsOfSet(CScriptDoc& doc, const std::set<int>& items);
// The main item and all its ancestors, in ascending index order.
void RefreshItemLabelWithAncestors(CScriptDoc& doc, int index);

// Detail texts of the document-wide indexes, built from the display switches in the order
// name, description, modifiers, attribute values, comments; none in a run without windows.
void UpdateNavigatorDetails(CScriptDoc& doc, const std::vector<int>& indexes);
// Detail texts of every displayable main entry, and of the helpers when they show details.
void RefreshNavigatorDetails(CScriptDoc& doc);
// Main item -> its in-process overrides' distinct comments, sorted, each written " %s".
void CollectOverrideCommentTexts(CScriptDoc& doc, std::map<int, std::string>& out);

} // namespace vantrel
