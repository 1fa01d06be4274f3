/*
 * Keeps a small XML file beside a project that records who holds it. A new object describes the
 * current user, machine and moment; Read replaces those values with the stored ones, and Write
 * stores whatever the fields then hold. Ownership is therefore only meaningful after a successful
 * Read, the order IsProjectLockedByOther follows.
 */
#include "app/document/project_lock_file.h"

#include <ctime>
#include <filesystem>
#include <pugixml.hpp>
#include <system_error>

#include "app/core/utilities/path_helpers.h"
#include "app/core/version/product_version.h"
#include "app/document/project_file/system_info.h"
#include "platform/system/user_account.h"
#include "platform/text/text_case.h"
#include "platform/xml/xml_document.h"

namespace vantrel {
namespace {

std::string LocalTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

} // namespace

// The extension is dropped, so Plan.VTProj and Plan.VTZip in one folder share the lock
// Plan.~TProj.
std::string MakeProjectLockPath(const std::string& projectPath) {
  return app::GetPathDirectory(projectPath) + app::GetPathBaseName(app::GetPathFileName(projectPath)) +
         ".~TProj";
}

ProjectLockFile::ProjectLockFile(const std::string& projectPath)
    : path(MakeProjectLockPath(projectPath)),
      Author(platform::GetCurrentUserName()),
      Machine(platform::GetShortHostName()),
      ProductCode(project_file::kProductCode),
      Version(GetProductVersionString()),
      TimeStamp(LocalTimeStamp()) {}

bool ProjectLockFile::Read() {
  pugi::xml_document xml;
  if (!Exists() || !platform::xml::LoadFile(xml, path)) return false;
  const pugi::xml_node project = platform::xml::FindChild(xml, "Project");
  // A missing attribute reads as an empty text, or as 0 for the product code, and Read still
  // succeeds.
  const auto text = [&](const char* name) {
    return std::string(platform::xml::FindAttribute(project, name).as_string());
  };
  Author = text("Author");
  Machine = text("Machine");
  ProductCode = platform::xml::FindAttribute(project, "ProductCode").as_int();
  Version = text("Version");
  TimeStamp = text("TimeStamp");
  return true;
}

bool ProjectLockFile::Write() {
  pugi::xml_document xml;
  pugi::xml_node declaration = xml.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  // The declared encoding has to match the UTF-16 that SaveFile is told to write below.
  declaration.append_attribute("encoding") = "UTF-16";
  declaration.append_attribute("standalone") = "yes";
  pugi::xml_node project = xml.append_child("Project");
  project.append_attribute("Author") = Author.c_str();
  project.append_attribute("Machine") = Machine.c_str();
  project.append_attribute("ProductCode") = ProductCode;
  project.append_attribute("Version") = Version.c_str();
  project.append_attribute("TimeStamp") = TimeStamp.c_str();
  return platform::xml::SaveFile(xml, path, platform::xml::FileEncoding::Utf16Le);
}

bool ProjectLockFile::Exists() const {
  std::error_code error;
  return !path.empty() && std::filesystem::exists(path, error);
}

bool ProjectLockFile::Delete() const {
  std::error_code error;
  std::filesystem::remove(path, error);
  // The file's absence decides, not the outcome of remove, so deleting a lock that was never there
  // succeeds.
  return !Exists();
}

// User and machine must both match, ignoring case: the same user on another computer is not the
// owner, and an empty Author belongs to nobody.
bool ProjectLockFile::IsOwnedByCurrentUser() const {
  return !Author.empty() && platform::EqualsNoCase(Author, platform::GetCurrentUserName()) &&
         platform::EqualsNoCase(Machine, platform::GetShortHostName());
}

// False also when the lock is missing or cannot be read; author is set only when the result is
// true.
bool IsProjectLockedByOther(const std::string& projectPath, std::string* author) {
  ProjectLockFile lock(projectPath);
  if (!lock.Read() || lock.IsOwnedByCurrentUser()) return false;
  if (author) *author = lock.Author;
  return true;
}

} // namespace vantrel
