#include <QByteArray>
#include <QtGlobal>

// This program's tests run on the test services' X server (the test main
// reads this before it makes the application).
[[maybe_unused]] static const bool kOnDesktop = qputenv("ZV_TEST_DESKTOP", "1");

// The X and D-Bus client libraries keep what they allocate until the
// process ends: not this program's leaks. No quarantine of freed memory:
// a test here measures what a read gives back, which the sanitizer would
// otherwise hold (up to 256 MB) where the program's allocator returns it.
extern "C" const char* __asan_default_options() { return "detect_leaks=0:quarantine_size_mb=0"; }
