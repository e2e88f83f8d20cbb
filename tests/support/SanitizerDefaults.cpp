// Defaults for the test program when it is built under AddressSanitizer; ASAN_OPTIONS from the
// environment still add to them and override them.
//
// The leak checker scans each thread's dynamically allocated thread-local storage, and with
// Debian 12's glibc it can take a block of the GL driver's (a library loaded at run time) for the
// layout of a far older glibc and read a bogus range: its stop-the-world tracer then crashes at
// exit ("Tracer caught signal 11"), in a test that passed, whenever memory happens to land so.
// Not scanning that storage is the sanitizer's own workaround; leaks are still found everywhere
// else.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
