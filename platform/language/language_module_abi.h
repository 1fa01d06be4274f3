/* The record a language module (libVantrel<LANG>.so) hands out: its texts in tables keyed
 * by number, all UTF-8. The layout is fixed by abiVersion: a module whose record carries
 * another version is not used. Plain C, so that outside readers can take it too.
 *
 * Table kinds: 1 strings (id = string id), 2 dialog texts (id = dialog, sub = control),
 * 3 menu texts (id = menu, sub = command), 4 ribbon labels, 5 ribbon descriptions,
 * 6 ribbon tooltips (id = element), 7 edition names (id = product code). */
#ifndef VANTREL_LANGUAGE_MODULE_ABI_H
#define VANTREL_LANGUAGE_MODULE_ABI_H

#ifdef __cplusplus
extern "C" {
#endif

#define VANTREL_RESOURCES_ABI_VERSION 1
#define VANTREL_RESOURCES_ENTRY_POINT "VantrelGetResources"

struct VantrelResourceEntry {
  int id;
  int sub;
  const char* text;
};

struct VantrelResourceTable {
  int kind;
  int count;
  const struct VantrelResourceEntry* entries;
};

struct VantrelResources {
  int abiVersion;
  const char* language;
  int tableCount;
  const struct VantrelResourceTable* tables;
};

typedef const struct VantrelResources* (*VantrelGetResourcesFunction)(void);

const struct VantrelResources* VantrelGetResources(void);

#ifdef __cplusplus
}
#endif

#endif
