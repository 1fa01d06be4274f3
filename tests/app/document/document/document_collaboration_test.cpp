// The document's collaboration: a run that cannot write child projects counts every child
// it was asked to update as left behind, and the updater put in answers for the rest.
#include "app/document/document/document_collaboration.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(DocumentCollaborationTest, WithoutAnUpdaterEveryChildIsLeftBehind) {
  DocumentCollaboration collaboration;
  collaboration.ChildSets().resize(3);
  std::vector<ProjCollabSet*> sets;
  for (ProjCollabSet& set : collaboration.ChildSets()) sets.push_back(&set);
  EXPECT_FALSE(collaboration.CanUpdateChildProjects());
  EXPECT_EQ(collaboration.UpdateChildProjects(sets), 3);

  std::vector<ProjCollabSet*> handed;
  collaboration.UseChildProjectUpdater([&handed](const std::vector<ProjCollabSet*>& given) {
    handed = given;
    return 1; // one child could not be saved
  });
  EXPECT_TRUE(collaboration.CanUpdateChildProjects());
  EXPECT_EQ(collaboration.UpdateChildProjects(sets), 1);
  EXPECT_EQ(handed, sets);
  collaboration.UseChildProjectUpdater(nullptr);
  EXPECT_FALSE(collaboration.CanUpdateChildProjects());
}

} // namespace
} // namespace vantrel
