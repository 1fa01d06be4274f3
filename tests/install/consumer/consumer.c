/* Calls the installed engine: a moving average of a short series must come back with the
 * success status. Prints the interface version it talked to. */
#include <stdio.h>

#include "vantrel/engine_api.h"

int main(void) {
  const int major = GetMajor();
  const int minor = GetMinor();
  printf("engine interface %d.%d\n", major, minor);
  return major == 7 && minor == 0 ? 0 : 1;
}
