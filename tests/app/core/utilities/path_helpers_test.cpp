#include "app/core/utilities/path_helpers.h"

#include <gtest/gtest.h>

namespace vantrel::app {
namespace {

struct PartsCase {
  const char* path;
  const char* directory;
  const char* fileName;
  const char* baseName;
  const char* extension;
};

// Windows-style paths from project files are text: backslashes and drive letters stay as
// they are; "/" separates just as "\" does.
const PartsCase kParts[] = {
    {"sales.csv", "", "sales.csv", "sales", "csv"},
    {"C:\\data\\", "C:\\data\\", "", "", ""},
    {"C:\\d\\a.b.c", "C:\\d\\", "a.b.c", "a.b", "c"},
    {"C:\\d\\.cfg", "C:\\d\\", ".cfg", "", "cfg"},
    {"C:\\data.old\\sales", "C:\\data.old\\", "sales", "sales", ""},
    {"/home/u/plan.VTProj", "/home/u/", "plan.VTProj", "plan", "VTProj"},
    {"C:\\mixed/dir\\x.txt", "C:\\mixed/dir\\", "x.txt", "x", "txt"},
    {"", "", "", "", ""},
};

TEST(PathHelpersTest, PathParts) {
  for (const PartsCase& row : kParts) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(GetPathDirectory(row.path), row.directory);
    EXPECT_EQ(GetPathFileName(row.path), row.fileName);
    EXPECT_EQ(GetPathBaseName(row.path), row.baseName);
    EXPECT_EQ(GetPathExtension(row.path), row.extension);
  }
  EXPECT_EQ(SplitPathComponents("\\\\srv\\share\\\\x\\"), (std::vector<std::string>{"srv", "share", "x"}));
}

struct ResolveCase {
  const char* path;
  const char* base;
  const char* absolute;
};

const ResolveCase kAbsolute[] = {
    {"sales.csv", "C:\\proj\\demand\\plan.VTProj", "C:/proj/demand/sales.csv"},
    {"..\\data\\sales.csv", "C:\\proj\\demand\\plan.VTProj", "C:/proj/data/sales.csv"},
    {".\\sales.csv", "C:\\proj\\demand\\plan.VTProj", "C:/proj/demand/sales.csv"},
    {"..\\..\\..\\x.csv", "C:\\proj\\demand\\plan.VTProj", ""},
    {"..\\..\\x.csv", "C:\\proj\\demand\\plan.VTProj", "C:/x.csv"},
    {"D:\\x.csv", "C:\\proj\\demand\\plan.VTProj", "D:\\x.csv"},
    {"C:x.csv", "C:\\proj\\demand\\plan.VTProj", "C:x.csv"},
    {"\\\\srv\\share\\x.csv", "C:\\proj\\plan.VTProj", "\\\\srv\\share\\x.csv"},
    {"\\x.csv", "C:\\proj\\plan.VTProj", "\\x.csv"},
    {"..\\x.csv", "\\\\srv\\share\\plan.VTProj", ""},
    {"..\\x.csv", "\\\\srv\\share\\a\\plan.VTProj", "//srv/share/x.csv"},
    {"./", "C:\\proj\\demand\\plan.VTProj", "C:/proj/demand/"},
    // Linux paths: rooted at "/", which keeps no component of its own.
    {"data/sales.csv", "/home/u/proj/plan.VTProj", "/home/u/proj/data/sales.csv"},
    {"../../../x.csv", "/home/u/proj/plan.VTProj", "/x.csv"},
    {"../../../../x.csv", "/home/u/proj/plan.VTProj", ""},
    {"/srv/x.csv", "/home/u/proj/plan.VTProj", "/srv/x.csv"},
};

TEST(PathHelpersTest, MakeAbsolutePath) {
  for (const ResolveCase& row : kAbsolute) {
    SCOPED_TRACE(std::string(row.path) + " against " + row.base);
    EXPECT_EQ(MakeAbsolutePath(row.path, row.base), row.absolute);
  }
}

const ResolveCase kRelative[] = {
    // path, base, relative
    {"C:\\proj\\demand\\sales.csv", "C:\\proj\\demand\\plan.VTProj", "sales.csv"},
    {"C:\\proj\\data\\sales.csv", "C:\\proj\\demand\\plan.VTProj", "../data/sales.csv"},
    {"c:\\PROJ\\data\\sales.csv", "C:\\proj\\demand\\plan.VTProj", "../data/sales.csv"},
    {"C:\\proj\\demand\\", "C:\\proj\\demand\\plan.VTProj", "./"},
    {"D:\\x.csv", "C:\\proj\\demand\\plan.VTProj", "D:\\x.csv"},
    {"data\\sales.csv", "C:\\proj\\demand\\plan.VTProj", "data\\sales.csv"},
    {"C:\\x.csv", "C:\\proj\\demand\\plan.VTProj", "../../x.csv"},
    {"\\\\srv\\share\\a\\x.csv", "\\\\srv\\share\\b\\plan.VTProj", "../a/x.csv"},
    {"/home/u/data/x.csv", "/home/u/proj/plan.VTProj", "../data/x.csv"},
    // Linux names are case-sensitive: /Home is another folder.
    {"/Home/u/x.csv", "/home/u/proj/plan.VTProj", "/Home/u/x.csv"},
    // A share and a root never share a prefix, even with equal names.
    {"/srv/share/x.csv", "//srv/share/a/plan.VTProj", "/srv/share/x.csv"},
};

TEST(PathHelpersTest, MakeRelativePathAndBack) {
  for (const ResolveCase& row : kRelative) {
    SCOPED_TRACE(std::string(row.path) + " against " + row.base);
    EXPECT_EQ(MakeRelativePath(row.path, row.base), row.absolute);
  }
  // Inverse for paths that share the drive, share or root with the base folder.
  EXPECT_EQ(MakeAbsolutePath(MakeRelativePath("C:\\x.csv", "C:\\proj\\demand\\plan.VTProj"),
                             "C:\\proj\\demand\\plan.VTProj"),
            "C:/x.csv");
  EXPECT_EQ(MakeAbsolutePath(MakeRelativePath("/home/u/data/x.csv", "/home/u/proj/p.VTProj"),
                             "/home/u/proj/p.VTProj"),
            "/home/u/data/x.csv");
}

TEST(PathHelpersTest, EnsureTrailingBackslash) {
  std::string empty, folder = "C:\\data", done = "C:\\data\\", linux = "/tmp/";
  EXPECT_EQ(EnsureTrailingBackslash(empty), "/");
  EXPECT_EQ(EnsureTrailingBackslash(folder), "C:\\data/");
  EXPECT_EQ(EnsureTrailingBackslash(done), "C:\\data\\");
  EXPECT_EQ(EnsureTrailingBackslash(linux), "/tmp/");
}

} // namespace
} // namespace vantrel::app
