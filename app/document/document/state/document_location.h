// Where the document's project lives: the file the document is (a zipped project's archive,
// else its definition), the title and project name shown for it, the folder it is saved in,
// the definition and snapshot files last read or written, the folder its data sources are
// looked for in, and whether it is still untitled, zipped, or on a database the first save
// has yet to name.
#pragma once

#include <string>
#include <utility>

namespace vantrel {

class DocumentLocation {
 public:
  // --- The file the document is: a zipped project's archive, else the definition -----------
  // Empty until the project is opened or saved.
  const std::string& PathName() const { return pathName_; }
  void SetPathName(std::string path) { pathName_ = std::move(path); }

  // --- The document's title (the file's base name once it has one) and the project's name --
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  const std::string& ProjectName() const { return projectName_; }
  void NameProject(std::string name) { projectName_ = std::move(name); }
  // A document named before it has a file: the name is its title too.
  void NameProjectAndTitle(const std::string& name) {
    projectName_ = name;
    title_ = name;
  }

  // --- The folder the project is saved in --------------------------------------------------
  const std::string& ProjectFolder() const { return projectFolder_; }
  void MoveToFolder(std::string folder) { projectFolder_ = std::move(folder); }

  // --- The definition file last read or written, and the project file it names -------------
  // The project file is the definition as the log, the imports and the child projects name
  // the project; the definition path is the file the last write went to.
  const std::string& ProjectFilePath() const { return projectFilePath_; }
  const std::string& DefinitionPath() const { return definitionPath_; }
  // A definition read from or written to the path: both name it.
  void TakeDefinitionAt(std::string path) {
    definitionPath_ = path;
    projectFilePath_ = std::move(path);
  }
  // The project file alone (a document made in memory that names its file).
  void SetProjectFilePath(std::string path) { projectFilePath_ = std::move(path); }

  // --- The snapshot file the project's items were last read from or written to -------------
  const std::string& SnapshotPath() const { return snapshotPath_; }
  void TakeSnapshotAt(std::string path) { snapshotPath_ = std::move(path); }

  // --- The folder the data sources are looked for in when their own path has gone ----------
  const std::string& DataFolder() const { return dataFolder_; }
  void UseDataFolder(std::string folder) { dataFolder_ = std::move(folder); }

  // --- A project not yet saved under a name of its own --------------------------------------
  bool IsUntitled() const { return untitled_; }
  void MarkUntitled() { untitled_ = true; }
  void MarkNamed() { untitled_ = false; }

  // --- A zipped project: kept in an archive, worked on in a work folder ---------------------
  bool IsZipped() const { return zipped_; }
  void SetZipped(bool zipped) { zipped_ = zipped; }

  // --- The project database was made under a temporary name the first save replaces --------
  bool HasTemporaryDatabase() const { return temporaryDatabase_; }
  void UseTemporaryDatabase() { temporaryDatabase_ = true; }
  void DatabaseNamed() { temporaryDatabase_ = false; }

 private:
  std::string pathName_;
  std::string title_;
  std::string projectName_;
  std::string projectFolder_;
  std::string projectFilePath_;
  std::string definitionPath_;
  std::string snapshotPath_;
  std::string dataFolder_;
  bool untitled_ = false;
  bool zipped_ = false;
  bool temporaryDatabase_ = false;
};

} // namespace vantrel
