#include "app/document/project_lock_file.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "app/core/version/product_version.h"
#include "app/document/project_file/system_info.h"
#include "platform/system/user_account.h"
#include "platform/xml/xml_document.h"

namespace vantrel {
namespace {

std::filesystem::path NormalPath(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return std::filesystem::path(path);
}

std::string LocalTimeText() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32] = {};
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  return buffer;
}

} // namespace

std::filesystem::path GetProjectLockPath(const std::string& projectPath) {
  const std::filesystem::path path = NormalPath(projectPath);
  return path.parent_path() / (path.stem().string() + ".~TProj");
}

ProjectLockFile::ProjectLockFile(const std::string& projectPath)
    : Author(platform::GetCurrentUserName()),
      Machine(platform::GetShortHostName()),
      ProductCode(std::to_string(project_file::kProductCode)),
      Version(GetProductVersionString()),
      TimeStamp(LocalTimeText()),
      path_(GetProjectLockPath(projectPath)) {}

bool ProjectLockFile::Exists() const {
  std::error_code error;
  return std::filesystem::exists(path_, error);
}

bool ProjectLockFile::Read() {
  pugi::xml_document document;
  if (!Exists() || !platform::xml::LoadFile(document, path_)) return false;
  const pugi::xml_node project = platform::xml::FindChild(document, "Project");
  if (!project) return false;
  Author = platform::xml::FindAttribute(project, "Author").as_string();
  Machine = platform::xml::FindAttribute(project, "Machine").as_string();
  ProductCode = platform::xml::FindAttribute(project, "ProductCode").as_string();
  Version = platform::xml::FindAttribute(project, "Version").as_string();
  TimeStamp = platform::xml::FindAttribute(project, "TimeStamp").as_string();
  return true;
}

bool ProjectLockFile::Write() const {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-16";
  declaration.append_attribute("standalone") = "yes";
  pugi::xml_node project = document.append_child("Project");
  project.append_attribute("Author") = Author.c_str();
  project.append_attribute("Machine") = Machine.c_str();
  project.append_attribute("ProductCode") = ProductCode.c_str();
  project.append_attribute("Version") = Version.c_str();
  project.append_attribute("TimeStamp") = TimeStamp.c_str();
  return platform::xml::SaveFile(document, path_, platform::xml::FileEncoding::Utf16Le);
}

bool ProjectLockFile::Remove() const {
  std::error_code error;
  std::filesystem::remove(path_, error);
  return !Exists();
}

} // namespace vantrel
