/* Language modules with one fault each, for the loader's tests; FAKE_MODULE picks the fault:
 * 1 a good Russian module, 2 another ABI version, 3 no record, 4 an id twice, 5 a text that
 * is not UTF-8, 6 no entry point at all. */
#include "platform/language/language_module_abi.h"

#ifndef FAKE_MODULE
#error FAKE_MODULE must be defined
#endif

/* 2435 takes one %s as in English; 34186 has %s where English has %d, so the program must
 * keep the English text for it. */
static const struct VantrelResourceEntry kStrings[] = {
    {2435, 0,
     "\xd0\xa4\xd0\xb0\xd0\xb9\xd0\xbb %s \xd0\xbd\xd0\xb5 "
     "\xd0\xbe\xd1\x82\xd0\xba\xd1\x80\xd1\x8b\xd1\x82."},
    {34186, 0, "%s tabs"},
#if FAKE_MODULE == 4
    {2435, 0, "twice"},
#endif
#if FAKE_MODULE == 5
    {2440, 0, "bad \xff\xfe"},
#endif
};
static const struct VantrelResourceEntry kDialogs[] = {
    {209, 1510, "\xd0\x9c\xd0\xb0\xd0\xba\xd0\xb5\xd1\x82"}};

static const struct VantrelResourceTable kTables[] = {
    {1, (int)(sizeof kStrings / sizeof kStrings[0]), kStrings},
    {2, 1, kDialogs},
};

#if FAKE_MODULE == 2
#define FAKE_ABI (VANTREL_RESOURCES_ABI_VERSION + 1)
#else
#define FAKE_ABI VANTREL_RESOURCES_ABI_VERSION
#endif
__attribute__((unused)) static const struct VantrelResources kResources = {FAKE_ABI, "Rus", 2, kTables};

#if FAKE_MODULE != 6
__attribute__((visibility("default"))) const struct VantrelResources* VantrelGetResources(void) {
#if FAKE_MODULE == 3
  return 0;
#else
  return &kResources;
#endif
}
#endif
