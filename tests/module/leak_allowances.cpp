// The leak checker's allowances for programs that load the plug-in: its drawing layer brings in fontconfig,
// which keeps a little of every configuration file it parses, and the module's own allowance is hidden in it.
#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif
