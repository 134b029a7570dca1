// The sanitizers' allowances for programs that load the plug-in. The plug-in's drawing layer brings in
// fontconfig, which keeps a little of every configuration file it parses (the module's own allowance for
// that is hidden inside the module).
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
