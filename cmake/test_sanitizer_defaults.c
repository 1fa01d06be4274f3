/* Sanitizer defaults compiled into every sanitized test program; options given in
 * ASAN_OPTIONS still override each one they name.
 *
 * intercept_tls_get_addr=0: up to GCC 13 the sanitizer runtime's hook on __tls_get_addr
 * takes a dynamic TLS block whose start lies 16 bytes into a page for a block with the
 * header glibc dropped in 2.25, and records the two words before it as the block's range.
 * Blocks come from malloc, so this happens by chance of the heap's layout: a program that
 * loads a driver with thread-local storage (the PostgreSQL ODBC driver and the libraries
 * under it) then ends with the leak checker scanning a garbage range and crashing in its
 * tracer, after every test passed. Without the hook the leak checker still finds those
 * blocks, through the thread's vector of TLS blocks, which is ordinary heap memory. */
const char* __asan_default_options(void);

const char* __asan_default_options(void) { return "intercept_tls_get_addr=0"; }
