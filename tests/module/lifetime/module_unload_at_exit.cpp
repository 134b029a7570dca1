// A host that unloads the module from its own exit-time clean-up, as hosts do that keep their modules in an
// object at namespace scope: an exit handler registered before the module is loaded calls the module's exit
// and unloads it, after the library's own static destructors have run. With "--editor" an editor is opened
// and closed first. Exit status 0 when the module's exit answered true and nothing crashed.
#include "editor_session.h"
#include "hosting/module_library.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

kiv::host::ModuleLibrary* library = nullptr;

void unloadAtExit()
{
    const bool answered = library->exit();
    delete library;
    library = nullptr;
    std::printf("the module's exit answered %s; unloaded\n", answered ? "true" : "false");
    std::fflush(stdout);
    if (!answered)
        std::_Exit(4);
}

} // namespace

int main(int argc, char** argv)
{
    const bool withEditor = argc > 1 && std::strcmp(argv[1], "--editor") == 0;
    // Before the module is loaded, so that it runs after every destructor the module registers.
    std::atexit(unloadAtExit);
    library = new kiv::host::ModuleLibrary(KIV_MODULE_PATH);
    if (!library->ok() || !library->enter())
    {
        std::printf("cannot enter the module: %s\n", library->error().c_str());
        return 2;
    }
    if (withEditor)
    {
        using GetFactory = Steinberg::IPluginFactory* (*)();
        auto getFactory = reinterpret_cast<GetFactory>(library->symbol("GetPluginFactory"));
        if (!kiv::windowhost::displayAvailable())
        {
            std::printf("no display: the editor is left out\n");
        }
        else if (const std::string failure = kiv::test::runEditorSession(getFactory(), 0, 0);
                 !failure.empty())
        {
            std::printf("the editor: %s\n", failure.c_str());
            return 3;
        }
    }
    std::printf("leaving main with the module entered\n");
    return 0;
}
