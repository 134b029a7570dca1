// The sanitizers' allowances for programs that load the plug-in, and, built with KIV_ALLOW_PORTSMF, for
// those that also use portsmf. The plug-in's drawing layer brings in fontconfig, which keeps a little of
// every configuration file it parses (the module's own allowance for that is hidden inside the module).
// portsmf frees its attribute-name table at exit with delete where it allocated with new[], and its writer
// keeps a little of each track.
#if defined(KIV_ALLOW_PORTSMF)
#define KIV_PORTSMF_LEAKS "leak:libportSMF.so\n"

extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "alloc_dealloc_mismatch=0";
}
#else
#define KIV_PORTSMF_LEAKS ""
#endif

extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return KIV_PORTSMF_LEAKS "leak:libfontconfig.so\n";
}
