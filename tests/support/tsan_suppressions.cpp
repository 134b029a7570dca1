// What ThreadSanitizer may not report in the programs built under it: the hand-overs of uninstrumented
// libraries.
#if defined(__SANITIZE_THREAD__)
// ThreadSanitizer sees only the accesses of instrumented code. The libraries below are not instrumented and
// hand their work between threads through primitives it cannot see (pango matches fonts on a thread of its
// own; cairo keeps pools of freed objects with atomics of its own), so it would report their hand-overs as
// races. libXau's XauFileName keeps the authority file's name in a static buffer when XAUTHORITY is not set,
// shared by every xcb_connect of the process, the host's own as much as the editors'; nothing of ours can
// guard the host's. Any other report fails the test (exit 66).
extern "C" __attribute__((visibility("default"), used)) const char* __tsan_default_suppressions()
{
    return "race:libcairo.so.2\n"
           "race:libpangoft2-1.0.so\n"
           "race:libpango-1.0.so\n"
           "race:libglib-2.0.so\n"
           "race:libfontconfig.so\n"
           "race:XauFileName\n";
}
#endif
