// Known folders: where documents, shared data, the running program and temporary files
// live. Each function reads the environment at the time of the call, so tests can point a
// folder elsewhere by setting its variable. No function creates a folder.
#pragma once

#include <filesystem>
#include <string_view>

namespace vantrel::platform {

// The user's home folder: $HOME, else the password database's entry, else "/".
std::filesystem::path HomeFolder();

// The user's documents folder: $XDG_DOCUMENTS_DIR, else ~/Documents.
std::filesystem::path DocumentsFolder();

// The documents folder shared by every user: $VANTREL_COMMON_DOCS, else
// /var/lib/vantrel/Public.
std::filesystem::path CommonDocumentsFolder();

// The full path of the running program (/proc/self/exe); empty when it cannot be read.
std::filesystem::path ProgramPath();

// The folder that holds the running program; empty when the program path cannot be read.
std::filesystem::path ProgramFolder();

// The folder for temporary files: $TMPDIR, else /tmp.
std::filesystem::path TempFolder();

// The folder below which every edition is installed: $VANTREL_INSTALL_ROOT, else
// /opt/vantrel.
std::filesystem::path InstallRoot();

// The installation folder of an edition: the install root, the display name and a
// trailing separator ("/opt/vantrel/Vantrel Zelt V8/"), so a file name can be appended.
std::filesystem::path InstallFolder(std::string_view displayName);

} // namespace vantrel::platform
