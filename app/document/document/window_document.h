// WindowDocument: the document as its windows and their presenters use it.
//
// A window reads and edits the project's options and settings record, the view state and the
// active item, asks its questions through the run's prompt, reaches the main window through the
// services and marks the project changed. It takes this interface instead of the whole
// document, so that it includes this header and the parts it uses, not the document's header.
// CScriptDoc implements it; each function means what the document's function of that name does.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace vantrel::app {
class PeriodLabelStyle;
}

namespace vantrel::platform {
class UserPrompt;
}

namespace vantrel {

class _inivalex;
class CAppSettings;
class CItemHierarchy;
class CScriptDoc;
class CItem;
class DocumentLocation;
class DocumentReadState;
class DocumentViews;
class ItemCollection;
class ProjectDatabase;
class ProjectDefinition;
class ProjectSettingsRecord;
class Session;
struct CViewSlot;
struct DocumentServices;
struct ProjectCalendar;

// Project states (WindowDocument::GetProjectState).
enum DocState : int {
  kStateEmpty = 0,
  kStateScriptDefined = 1,
  kStateDataRead = 2,
  kStateForecastMade = 3,
  kStateForecastWithInPlaceOverrides = 4,
};

class WindowDocument {
 public:
  virtual ~WindowDocument() = default;

  // The project's options and what the project file keeps besides them.
  virtual _inivalex& Options() = 0;
  virtual const _inivalex& Options() const = 0;
  virtual ProjectSettingsRecord& ProjectSettings() = 0;
  virtual const ProjectSettingsRecord& ProjectSettings() const = 0;
  virtual const ProjectCalendar& Calendar() const = 0;
  // What Read Data left besides the items: the level names among them.
  virtual const DocumentReadState& ReadState() const = 0;
  // The attribute filter and ancillary types the project defines, and where the project lives.
  virtual const ProjectDefinition& Definition() const = 0;
  virtual const DocumentLocation& Location() const = 0;
  // How the project writes its period labels.
  virtual const app::PeriodLabelStyle& LabelStyle() const = 0;
  // The application settings the document was made with, or those handed in.
  virtual CAppSettings* Settings() const = 0;

  // The neighbours: the main window's seams and the run (SessionOf), the project database.
  virtual const DocumentServices& Services() const = 0;
  virtual ProjectDatabase& Database() const = 0;

  // The project's state (DocState), its items and the active one (-1 is none).
  virtual int GetProjectState() const = 0;
  virtual ItemCollection& MainItems() = 0;
  // The real hierarchy behind the main items (std::logic_error for a document of stand-ins).
  virtual CItemHierarchy& MainHierarchy() = 0;
  virtual const ItemCollection& MainItems() const = 0;
  virtual CItem* GetItem(int index) const = 0;
  // The index of the item with the level keys, -1 for none.
  virtual int FindItemIndex(const std::vector<std::string>& path) const = 0;
  virtual int GetActiveIndex() const = 0;
  virtual CItem* GetActiveItem() const = 0;
  // The collection of the active item (its index there: ActiveIndexInCollectionOf).
  virtual ItemCollection& GetActiveItemCollection() = 0;
  virtual const std::vector<int>& HotList() const = 0;

  // The view state and the view records.
  virtual DocumentViews& Views() = 0;
  virtual const DocumentViews& Views() const = 0;
  virtual CViewSlot& ShowViewState(int kind) = 0;
  virtual bool IsViewOpen(int kind) = 0;
  virtual void UpdateViews(const std::set<int>& kinds, int hint) = 0;

  // Unsaved changes, and the message list shown (the number of entries shown).
  virtual bool IsModified() const = 0;
  virtual void SetModified(bool modified) = 0;
  virtual int ShowMessages() = 0;
};

// What follows from the interface's functions; each means what the document's function of the
// name without "Of" does.
Session& SessionOf(const WindowDocument& document);
platform::UserPrompt& PromptOf(const WindowDocument& document);
bool IsDebugModeOf(const WindowDocument& document);
int MainItemCountOf(const WindowDocument& document);
int ActiveIndexInCollectionOf(const WindowDocument& document);
// A document-wide item index as the index in its collection: the main items come first, the
// helper series after them.
int IndexInCollection(int index, int mainItemCount);
CViewSlot* FindViewSlotOf(WindowDocument& document, int kind);
std::set<int> VisibleViewKindsOf(const WindowDocument& document);
void UpdateViewOf(WindowDocument& document, int kind, int hint);

// The document as a window uses it, for code that knows the document by its declaration only
// (defined beside CScriptDoc, which derives from WindowDocument).
WindowDocument& WindowSide(CScriptDoc& document);
const WindowDocument& WindowSide(const CScriptDoc& document);

} // namespace vantrel
