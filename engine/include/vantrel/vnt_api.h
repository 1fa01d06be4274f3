/* Export marker of the engine library libVantrel.so.
 *
 * The library builds with hidden visibility; VNT_API marks the plain C entry points and
 * the exported classes that callers may use. Entry points are exported by plain name
 * (extern "C"); the ordinal of each is listed in the library's export table. */
#ifndef VANTREL_VNT_API_H
#define VANTREL_VNT_API_H

#define VNT_API __attribute__((visibility("default")))

#endif
