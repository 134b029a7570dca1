// The sanitizers' allowances for the programs that use portsmf and load the plug-in, compiled into each of
// them. portsmf frees its attribute-name table at exit with delete where it allocated with new[], and its
// writer keeps a little of each track; the plug-in's drawing layer brings in fontconfig, which keeps a little
// of every configuration file it parses (the module's own allowance for that is hidden inside the module).
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "alloc_dealloc_mismatch=0";
}

extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libportSMF.so\nleak:libfontconfig.so\n";
}
