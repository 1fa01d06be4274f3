// SeldomText: unset and emptied texts hold nothing and read as the one shared empty string;
// copies share a set text until one is assigned, moves hand over the allocation, and texts
// compare as std::string does.

#include "app/core/utilities/seldom_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace vantrel {
namespace {

// The address every unset text reads from: a text whose c_str() is this holds nothing.
const char* SharedEmpty() {
  // Static, so the object behind the returned pointer lives until the program ends and the address
  // stays valid for later comparisons.
  static const SeldomText kUnset;
  return kUnset.c_str();
}

TEST(SeldomText, CostsOnePointer) { EXPECT_EQ(sizeof(SeldomText), sizeof(void*)); }

TEST(SeldomText, UnsetReadsAsTheSharedEmptyString) {
  const SeldomText a;
  const SeldomText b;
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(a.size(), 0u);
  EXPECT_STREQ(a.c_str(), "");
  EXPECT_EQ(&a.str(), &b.str());
  // EXPECT_EQ compares two char pointers by address, while the EXPECT_STREQ above compares
  // characters. The address is what tells the shared empty string from some other empty one.
  EXPECT_EQ(a.c_str(), SharedEmpty());
  // Binding a reference through the conversion must not create a temporary string, or the address
  // below would differ.
  const std::string& read = a;
  EXPECT_EQ(&read, &b.str());
}

TEST(SeldomText, SetHoldsItsOwnCopy) {
  std::string source = "PROMO";
  SeldomText text;
  text = source;
  // Changing the source after the assignment shows that the text does not refer to the caller's
  // buffer.
  source[0] = 'X';
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text.size(), 5u);
  EXPECT_EQ(text.str(), "PROMO");
  EXPECT_NE(text.c_str(), SharedEmpty());
  EXPECT_EQ(std::string_view(text), "PROMO");
}

TEST(SeldomText, EveryKindOfAssignmentTakesTheText) {
  SeldomText text;
  // One object is reused, so each assignment from here on must also replace the text set before
  // it.
  text = "a";
  EXPECT_EQ(text.str(), "a");
  text = std::string_view("bc");
  EXPECT_EQ(text.str(), "bc");
  text = std::string("def");
  EXPECT_EQ(text.str(), "def");
  const std::string lvalue = "ghij";
  text = lvalue;
  EXPECT_EQ(text.str(), "ghij");
  EXPECT_EQ(SeldomText("k").str(), "k");
  EXPECT_EQ(SeldomText(std::string("lm")).str(), "lm");
}

TEST(SeldomText, AssigningAnEmptyTextOrClearingReleasesIt) {
  SeldomText text = "W1";
  text = "";
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text.c_str(), SharedEmpty());
  text = "W1";
  text = std::string();
  EXPECT_EQ(text.c_str(), SharedEmpty());
  text = "W1";
  // A default string_view has a null data pointer, so this covers empty input with no characters
  // to point at, unlike the literal "" above.
  text = std::string_view();
  EXPECT_EQ(text.c_str(), SharedEmpty());
  text = "W1";
  text = SeldomText();
  EXPECT_EQ(text.c_str(), SharedEmpty());
  text = "W1";
  text.clear();
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text.c_str(), SharedEmpty());
}

TEST(SeldomText, CopiesShareTheTextAndAnAssignmentGivesAHolderItsOwn) {
  SeldomText original = "EVENTS";
  SeldomText copy(original);
  EXPECT_EQ(copy, original);
  // Equal addresses prove that copying shared the allocation instead of duplicating the
  // characters.
  EXPECT_EQ(copy.c_str(), original.c_str());
  copy = "OTHER";
  EXPECT_EQ(original.str(), "EVENTS");
  EXPECT_EQ(copy.str(), "OTHER");
  SeldomText assigned;
  assigned = original;
  EXPECT_EQ(assigned.c_str(), original.c_str());
  // The text is held by two objects here, so writing into it in place would change the original as
  // well.
  assigned = std::string("CHANGED");
  EXPECT_EQ(original.str(), "EVENTS");
  // Shares the text again, so that clear() is tried on a holder that is not the last one; it may
  // drop its own hold but not the text.
  assigned = original;
  assigned.clear();
  EXPECT_EQ(original.str(), "EVENTS");
  { const SeldomText scoped(original); } // a holder that goes leaves the text to the others
  EXPECT_EQ(original.str(), "EVENTS");
  const SeldomText unset;
  SeldomText fromUnset(unset);
  EXPECT_EQ(fromUnset.c_str(), SharedEmpty());
  assigned = unset;
  EXPECT_EQ(assigned.c_str(), SharedEmpty());
  assigned = original;
  // Self-assignment, made through a reference. The text must still be there afterwards.
  const SeldomText& alias = assigned;
  assigned = alias;
  EXPECT_EQ(assigned.str(), "EVENTS");
  // The last holder of a text is the one left: it outlives the holder it was copied from.
  SeldomText survivor;
  {
    // This holder is destroyed at the closing brace, which leaves survivor as the sole owner
    // before its text is read.
    const SeldomText first = "A LONGER NAME THAN ANY SHORT STRING HOLDS";
    survivor = first;
  }
  EXPECT_EQ(survivor.str(), "A LONGER NAME THAN ANY SHORT STRING HOLDS");
}

TEST(SeldomText, HoldersOnSeveralThreadsCopyAndDropOneText) {
  const SeldomText shared = "A LONGER NAME THAN ANY SHORT STRING HOLDS";
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&shared] {
      // Each thread keeps its own vector, so the text behind shared is the one thing that the
      // threads use together.
      std::vector<SeldomText> copies;
      for (int round = 0; round < 2000; ++round) {
        copies.push_back(shared);
        // At 17 copies the oldest is dropped, bringing the count back to 16. Copies are therefore
        // made and released throughout the 2000 rounds, while other threads do the same.
        if (copies.size() > 16) copies.erase(copies.begin());
      }
    });
  // The threads hold a reference to shared, so they must finish before it is read for the last
  // time and destroyed. Destroying a thread that is still joinable would also end the program.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(shared.str(), "A LONGER NAME THAN ANY SHORT STRING HOLDS");
}

TEST(SeldomText, MovesHandOverTheAllocation) {
  SeldomText source = "A LONGER NAME THAN ANY SHORT STRING HOLDS";
  const char* held = source.c_str();
  SeldomText moved(std::move(source));
  EXPECT_EQ(moved.c_str(), held);
  EXPECT_TRUE(source.empty()); // NOLINT(bugprone-use-after-move): a moved-from text is unset
  // The target starts with a text of its own, so the move has to replace a held text, not just
  // fill an unset object.
  SeldomText target = "x";
  target = std::move(moved);
  EXPECT_EQ(target.c_str(), held);
  EXPECT_EQ(target.str(), "A LONGER NAME THAN ANY SHORT STRING HOLDS");
}

TEST(SeldomText, ComparesAsStdStringDoes) {
  const SeldomText promo = "Promo";
  EXPECT_TRUE(promo == std::string("Promo"));
  EXPECT_TRUE(std::string("Promo") == promo);
  EXPECT_TRUE(promo == "Promo");
  EXPECT_TRUE("Promo" == promo);
  EXPECT_TRUE(promo == std::string_view("Promo"));
  EXPECT_FALSE(promo == "PROMO"); // case counts, as for std::string
  EXPECT_FALSE(promo == "Prom");
  EXPECT_TRUE(promo != "Promos");
  EXPECT_TRUE(promo == SeldomText("Promo"));
  EXPECT_FALSE(promo == SeldomText());
  EXPECT_TRUE(SeldomText() == SeldomText());
  const SeldomText unset;
  const std::string noText;
  EXPECT_TRUE(unset == noText);
  EXPECT_FALSE(unset == std::string("x"));
}

TEST(SeldomText, IteratesAndPrintsItsText) {
  const SeldomText text = "abc";
  EXPECT_EQ(std::string(text.begin(), text.end()), "abc");
  std::ostringstream out;
  // The unset text prints nothing, so the output ends at the bar.
  out << text << '|' << SeldomText();
  EXPECT_EQ(out.str(), "abc|");
}

} // namespace
} // namespace vantrel
