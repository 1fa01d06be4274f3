// The navigator bar's registry: for every tree entry its label, tooltip and detail text (the
// text the navigator search looks in) and the document-wide item index behind it, with the
// reverse map from item index to entry. The document fills it whenever it fills or relabels
// the tree; the search steps through the detail texts from the last hit on.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vantrel {

using NavigatorHandle = std::uint64_t;

class NavigatorRegistry {
 public:
  // Forgets every entry, its texts and both index maps (the document refills the tree).
  void ClearNavigatorItems();
  // Forgets the detail texts only (the document recomputes them all).
  void ClearNavigatorDetails();
  // The detail text slot of the entry, created empty when missing.
  std::string& SetNavigatorDetail(NavigatorHandle entry);
  // Replaces whatever the entry had; the index then names this entry, even when another
  // entry had it before.
  void RegisterNavigatorItem(NavigatorHandle entry, std::string label, std::string tooltip, int itemIndex);
  // Drops the entry's texts and index entries; true when it had a non-negative index.
  bool UnregisterNavigatorItem(NavigatorHandle entry);

  // The first entry after the last hit (from the first index when there is none) whose
  // detail text matches the lower-cased search text anywhere (NavigatorSearchPattern); "*"
  // inside is any run, "?" any one character and "#" a digit. 0 when nothing matches; the
  // search does not wrap around.
  NavigatorHandle FindNavigatorItem(std::string_view lowerText) const;

  // Empty texts, -1 and 0 for what is not registered.
  const std::string& Label(NavigatorHandle entry) const { return TextOf(labels_, entry); }
  const std::string& Tooltip(NavigatorHandle entry) const { return TextOf(tooltips_, entry); }
  const std::string& Detail(NavigatorHandle entry) const { return TextOf(details_, entry); }
  bool HasDetail(NavigatorHandle entry) const { return details_.contains(entry); }
  int DetailCount() const { return static_cast<int>(details_.size()); }
  int ItemIndex(NavigatorHandle entry) const;
  NavigatorHandle EntryOfIndex(int itemIndex) const;
  int Count() const { return static_cast<int>(labels_.size()); }

  // The entry the last navigator search found (0 for none); written by the search box only.
  NavigatorHandle lastFound = 0;

 private:
  static const std::string& TextOf(const std::map<NavigatorHandle, std::string>& texts,
                                   NavigatorHandle entry);

  std::map<NavigatorHandle, std::string> labels_;
  std::map<NavigatorHandle, std::string> tooltips_;
  std::map<NavigatorHandle, std::string> details_;
  std::map<NavigatorHandle, int> indexes_;
  std::map<int, NavigatorHandle> entries_;
};

// The search pattern of a navigator search text: "*" added at each end that has none, so
// "bo*" and "*lt" look anywhere too; an empty text gives an empty pattern. Lower-cased.
std::string NavigatorSearchPattern(std::string_view text);

} // namespace vantrel
