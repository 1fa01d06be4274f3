/* Reads a language module from outside, as another program would: loads it, takes its record
 * from VantrelGetResources and checks that it holds every string id of a source table (the
 * English strings.txt). Prints the tables and the time one load and read takes.
 *
 *   read-language-module <libVantrel<LANG>.so> [<strings.txt>] [<rounds>]
 *
 * Exit status 0 when the module is readable and has every id, 1 otherwise. */
#define _POSIX_C_SOURCE 200809L
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "platform/language/language_module_abi.h"

/* Where the reads go, so that the compiler keeps them. */
static volatile size_t g_bytesRead;

static double Seconds(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

static const struct VantrelResourceTable* StringTable(const struct VantrelResources* record) {
  for (int i = 0; i < record->tableCount; ++i) {
    if (record->tables[i].kind == 1) return &record->tables[i];
  }
  return NULL;
}

static int HasString(const struct VantrelResourceTable* strings, int id) {
  for (int i = 0; strings != NULL && i < strings->count; ++i) {
    if (strings->entries[i].id == id && strings->entries[i].text != NULL) return 1;
  }
  return 0;
}

/* Every id of the source table that the module lacks is printed; the number of them. */
static int MissingIds(const struct VantrelResourceTable* strings, const char* tablePath, int* checked) {
  FILE* file = fopen(tablePath, "r");
  if (file == NULL) {
    perror(tablePath);
    return -1;
  }
  char line[8192];
  int missing = 0;
  *checked = 0;
  while (fgets(line, sizeof line, file) != NULL) {
    char* end = NULL;
    const long id = strtol(line, &end, 10);
    if (line[0] == '#' || end == line || *end != '\t') continue;
    ++*checked;
    if (!HasString(strings, (int)id)) {
      printf("missing string %ld\n", id);
      ++missing;
    }
  }
  fclose(file);
  return missing;
}

/* Loads the module, reads every entry's text and unloads it; the number of entries, or -1. */
static long LoadAndRead(const char* path, int keep, void** handleOut) {
  void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (handle == NULL) {
    fprintf(stderr, "%s\n", dlerror());
    return -1;
  }
  VantrelGetResourcesFunction entry;
  *(void**)(&entry) = dlsym(handle, VANTREL_RESOURCES_ENTRY_POINT);
  const struct VantrelResources* record = entry != NULL ? entry() : NULL;
  if (record == NULL || record->abiVersion != VANTREL_RESOURCES_ABI_VERSION) {
    fprintf(stderr, "%s: no record of version %d\n", path, VANTREL_RESOURCES_ABI_VERSION);
    dlclose(handle);
    return -1;
  }
  long entries = 0;
  size_t bytes = 0;
  for (int i = 0; i < record->tableCount; ++i) {
    for (int j = 0; j < record->tables[i].count; ++j) bytes += strlen(record->tables[i].entries[j].text);
    entries += record->tables[i].count;
  }
  g_bytesRead = bytes;
  if (keep) {
    *handleOut = handle;
  } else {
    dlclose(handle);
  }
  return entries;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s <module> [<strings.txt>] [<rounds>]\n", argv[0]);
    return 1;
  }
  const int rounds = argc > 3 ? atoi(argv[3]) : 200;
  void* handle = NULL;
  if (LoadAndRead(argv[1], 1, &handle) < 0) return 1;
  VantrelGetResourcesFunction entry;
  *(void**)(&entry) = dlsym(handle, VANTREL_RESOURCES_ENTRY_POINT);
  const struct VantrelResources* record = entry();
  printf("%s: language %s, ABI %d, %d tables\n", argv[1], record->language, record->abiVersion,
         record->tableCount);
  for (int i = 0; i < record->tableCount; ++i)
    printf("  kind %d: %d texts\n", record->tables[i].kind, record->tables[i].count);
  int status = 0;
  if (argc > 2) {
    int checked = 0;
    const int missing = MissingIds(StringTable(record), argv[2], &checked);
    printf("%d of the %d string ids of %s are missing\n", missing < 0 ? 0 : missing, checked, argv[2]);
    if (missing != 0) status = 1;
  }
  dlclose(handle);

  const double start = Seconds();
  for (int i = 0; i < rounds; ++i) {
    if (LoadAndRead(argv[1], 0, &handle) < 0) return 1;
  }
  printf("load, read and unload: %.3f ms per round (%d rounds)\n", (Seconds() - start) * 1000.0 / rounds,
         rounds);
  return status;
}
