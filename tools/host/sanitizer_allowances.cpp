// The sanitizers' allowances for programs that load the plug-in. The plug-in's drawing layer brings in
// fontconfig, which keeps a little of every configuration file it parses, and libXau, whose authority
// file name is allocated on first use without a lock, so that two editors connecting to X on two threads
// at once may leak one copy (the module's own allowance for these is hidden inside the module).
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:XauFileName\n";
}
