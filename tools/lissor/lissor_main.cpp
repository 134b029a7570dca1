// lissor: renders MIDI files through the CC Lissor plug-in offline, lists it, plots and summarises the
// result, shows and writes its preset files, and runs it live on JACK MIDI.
#include "hosting/class_id_text.h"
#include "hosting/parameter_values.h"
#include "hosting/plugin_instance.h"
#include "hosting/plugin_module.h"
#include "hosting/plugin_preset.h"
#include "hosting/preset_file.h"
#include "lissor/event_summary.h"
#include "lissor/loaded_plugin.h"
#include "lissor/offline_render.h"
#include "lissor/parameter_settings.h"
#include "lissor/plain_parameters.h"
#include "lissor/progress_bar.h"
#include "lissor/smf_file.h"
#include "lissor/value_plot.h"
#include "live/live_app.h"
#include "product/cc_lissor_params.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using namespace kiv::lissor;
using kiv::host::ParameterValue;

// The bundle the build made, else the one installed for the user.
std::string defaultBundle()
{
    std::error_code ec;
    // The error code form does not throw, so a missing or unreadable build folder simply leads to
    // the user's folder.
    if (fs::is_directory(KIV_BUILT_BUNDLE, ec))
        return KIV_BUILT_BUNDLE;
    // Without HOME the result is the relative path ".vst3/qeb_cc_lissor.vst3". Nothing checks here
    // that the bundle exists; loading it does.
    const char* home = std::getenv("HOME");
    return (fs::path(home ? home : "") / ".vst3" / "qeb_cc_lissor.vst3").string();
}

std::string utf8(const Steinberg::Vst::TChar* text)
{
    // Reads up to the terminating zero. Values below 0x80 stay one byte, those below 0x800 take
    // two and the rest three: 0xB5 becomes C2 B5, and 0x2013 becomes E2 80 93.
    std::string s;
    for (; *text; ++text)
    {
        const auto c = static_cast<uint32_t>(*text);
        if (c < 0x80)
            s += static_cast<char>(c);
        else if (c < 0x800)
        {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return s;
}

// A view of the product's own table, not a copy. It is what --set texts are parsed against and
// what printValues walks, so the titles printed are the titles --set is given.
const std::span<const kiv::ParamSpec> kDeclarations(qeb::cc_lissor::kParamTable, qeb::cc_lissor::kParamCount);

// The --set texts in the order given.
std::vector<ParameterValue> parsedSettings(const std::vector<std::string>& settings)
{
    std::vector<ParameterValue> values;
    for (const std::string& text : settings)
        kiv::host::setValue(values, parseSetting(text, kDeclarations));
    return values;
}

std::optional<kiv::host::Preset> presetFrom(const std::string& path)
{
    // An option that was not given leaves its string empty, which here means no preset, not an
    // error.
    if (path.empty())
        return std::nullopt;
    return kiv::host::readPresetFile(path);
}

// The product's parameters as the controller now holds them, in their plain units.
void printValues(Steinberg::Vst::IEditController& controller)
{
    // The values are read back from the controller and turned from normalized into plain units, so
    // callers print after applying a preset or settings to show what the plug-in took.
    for (const kiv::ParamSpec& declaration : kDeclarations)
        std::cout << "  \"" << titleOf(declaration)
                  << "\" = " << kiv::plainValue(declaration, controller.getParamNormalized(declaration.id))
                  << "\n";
}

// What the render command line fills in. The initial values are also the defaults shown in the
// help text, so changing one here changes both.
struct RenderArgs
{
    // An empty plot or preset means it was not asked for. An empty output is replaced in main
    // before render is called.
    std::string input, output, bundle, plot, preset;
    std::vector<std::string> settings;
    // Empty unless the option was given, so that a given 0, as in --instant-window 0, can be told
    // from no option at all.
    std::optional<double> targetCc, ramp, fastWindow, instantWindow;
    double sampleRate = 44100.0, tail = 5.0, maxLength = kDefaultMaxSeconds;
    int blockSize = 512;
    bool summary = false, quiet = false;
};

// The preset first, then the --set values in order, then the named options: a later value wins.
int render(const RenderArgs& a)
{
    // The MIDI file and the preset are read before the plug-in is loaded, so a bad file ends the
    // run early and before any output is written.
    const kiv::host::MidiSequence input = readSmf(a.input, a.maxLength);
    const std::optional<kiv::host::Preset> preset = presetFrom(a.preset);
    RenderOptions options;
    options.sampleRate = a.sampleRate;
    options.blockSize = a.blockSize;
    options.tailSeconds = a.tail;
    // The --set values go into the list first and the named options after them, which gives --ramp
    // 4 the last word over a --set of the same parameter.
    options.parameters = parsedSettings(a.settings);
    const std::pair<const kiv::ParamSpec*, std::optional<double>> named[] = {
        {&qeb::cc_lissor::kTargetCcSpec, a.targetCc},
        {&qeb::cc_lissor::kRampSpec, a.ramp},
        {&qeb::cc_lissor::kFastWindowSpec, a.fastWindow},
        {&qeb::cc_lissor::kInstantWindowSpec, a.instantWindow},
    };
    // The command line speaks in plain units while the plug-in is given normalized values, so each
    // given option is converted with its own declaration.
    for (const auto& [declaration, plain] : named)
        if (plain)
            kiv::host::setValue(options.parameters,
                                {declaration->id, normalizedForPlain(*declaration, *plain)});

    // The plug-in is set up with the same sample rate and block size that renderOffline is told to
    // use; the two must agree, since a block may not exceed the announced maximum.
    kiv::host::InstanceSetup setup;
    setup.sampleRate = a.sampleRate;
    setup.maxSamplesPerBlock = a.blockSize;
    LoadedPlugin plugin(a.bundle, setup);
    // Applied before rendering, while the command line's values travel in the options, so these
    // come after the preset.
    if (preset)
        kiv::host::applyPreset(*plugin.instance, *preset);
    // The bar goes to stderr only when a person watches it there.
    std::optional<ProgressBar> bar;
    if (!a.quiet && ::isatty(STDERR_FILENO))
    {
        // The bar's full length is the input plus the tail: 40 s of music with a tail of 5 s makes
        // 45 s.
        bar.emplace(stderr, input.durationSeconds + a.tail);
        // The callback holds a reference to the local bar and dereferences it, so the bar must
        // stay in place until renderOffline has returned.
        options.progress = [&bar](double seconds, double) { bar->update(seconds); };
    }
    const RenderResult result = renderOffline(*plugin.instance, input, options);
    // Takes the bar down before the report is printed, so the two do not mix on a terminal.
    bar.reset();
    writeSmf(a.output, result.output);

    // The summary and the plot both use the input that the result carries, not the sequence read
    // from the file, so they compare the same pair of sequences.
    const Summary summary = summarize(result.input, result.output);
    std::cout << "rendered " << a.input << " through " << plugin.module.libraryPath() << "\n"
              << "  " << result.samples << " samples at " << a.sampleRate << " Hz in blocks of "
              << a.blockSize << "; " << summary.inputTotal << " events in, " << summary.outputTotal
              << " out, " << summary.ramps.size() << " ramps";
    if (result.unplayable > 0)
        std::cout << "; " << result.unplayable << " input events a VST 3 host cannot deliver were left out";
    std::cout << "\n";
    if (preset)
        std::cout << "  preset: " << a.preset << "\n";
    std::cout << "  output: " << a.output << "\n";
    if (!a.plot.empty())
    {
        writeValuePlot(a.plot, result.input, result.output, {});
        std::cout << "  plot: " << a.plot << "\n";
    }
    if (a.summary)
        std::cout << formatSummary(summary);
    return 0;
}

int list(const std::string& bundle, bool all)
{
    kiv::host::InstanceSetup setup;
    // Listing only asks for descriptions and processes nothing, so the instance is left inactive.
    setup.activate = false;
    LoadedPlugin plugin(bundle, setup);
    Steinberg::IPluginFactory* factory = plugin.module.factory();
    std::cout << "module: " << plugin.module.libraryPath() << "\n";
    Steinberg::PFactoryInfo info{};
    if (factory->getFactoryInfo(&info) == Steinberg::kResultOk)
        std::cout << "vendor: " << info.vendor << "\n";
    // Queries the factory for the newer interface and is null when it has none, in which case the
    // loop below skips every class. Declared after the plug-in, it gives its reference back before
    // the module is closed.
    Steinberg::FUnknownPtr<Steinberg::IPluginFactory2> factory2(factory);
    std::cout << "classes:\n";
    for (Steinberg::int32 i = 0; i < factory->countClasses(); ++i)
    {
        Steinberg::PClassInfo2 c{};
        if (!factory2 || factory2->getClassInfo2(i, &c) != Steinberg::kResultOk)
            continue;
        std::cout << "  " << kiv::host::classIdText(c.cid) << "  " << c.category << "  \"" << c.name << "\"  "
                  << c.version << " (" << c.sdkVersion << ")" << (c.subCategories[0] ? "  " : "")
                  << c.subCategories << "\n";
    }
    Steinberg::Vst::IEditController* controller = plugin.instance->controller();
    const Steinberg::int32 count = controller->getParameterCount();
    int hidden = 0;
    std::cout << "parameters (" << count << "):\n";
    for (Steinberg::int32 i = 0; i < count; ++i)
    {
        Steinberg::Vst::ParameterInfo p{};
        if (controller->getParameterInfo(i, p) != Steinberg::kResultOk)
            continue;
        const bool isHidden = (p.flags & Steinberg::Vst::ParameterInfo::kIsHidden) != 0;
        // Hidden parameters are counted even though they are skipped, because the closing line
        // tells how many were left out.
        hidden += isHidden ? 1 : 0;
        if (isHidden && !all)
            continue;
        // Starts zeroed, so a controller that gives no text for the value prints as an empty
        // string.
        Steinberg::Vst::String128 value{};
        controller->getParamStringByValue(p.id, controller->getParamNormalized(p.id), value);
        // Ids from 0x10000 up are shown in hexadecimal too: 65536 prints as "65536 (0x10000)". The
        // longest text, "4294967295 (0xFFFFFFFF)", has 23 characters and fits.
        char id[32];
        std::snprintf(id, sizeof id, p.id >= 0x10000 ? "%u (0x%X)" : "%u", p.id, p.id);
        std::cout << "  " << id << "  \"" << utf8(p.title) << "\"  steps " << p.stepCount << "  default "
                  << p.defaultNormalizedValue << "  now \"" << utf8(value) << "\""
                  << (isHidden ? "  hidden" : "") << "\n";
    }
    if (!all && hidden > 0)
        std::cout << "  ... and " << hidden << " hidden pass-through parameters (--all lists them)\n";
    return 0;
}

// What the preset sets, read back from the plug-in it was applied to.
int showPreset(const std::string& path, const std::string& bundle)
{
    // Read before the plug-in is loaded, so a damaged preset is reported without starting it.
    const kiv::host::Preset preset = kiv::host::readPresetFile(path);
    kiv::host::InstanceSetup setup;
    setup.activate = false;
    LoadedPlugin plugin(bundle, setup);
    kiv::host::applyPreset(*plugin.instance, preset);
    // The controller's part of a preset is optional: "none" means it is absent, while a part that
    // is present but empty shows as 0 bytes.
    std::cout << path << "\n  class id: " << preset.classId
              << "\n  processor state: " << preset.componentState.size() << " bytes, controller state: "
              << (preset.controllerState ? std::to_string(preset.controllerState->size()) + " bytes" : "none")
              << "\n";
    // The state bytes are not decoded here; the plug-in interprets them, and its controller then
    // tells the resulting values.
    printValues(*plugin.instance->controller());
    return 0;
}

// An empty `from` means the plug-in's own defaults are the starting point.
struct SaveArgs
{
    std::string file, bundle, from;
    std::vector<std::string> settings;
};

// The defaults, or another preset's values, changed by --set and written as a preset.
int savePreset(const SaveArgs& a)
{
    // Settings and source preset are both read before anything is loaded or written, so a mistake
    // in either leaves an existing target file as it was.
    const std::vector<ParameterValue> values = parsedSettings(a.settings);
    const std::optional<kiv::host::Preset> from = presetFrom(a.from);
    LoadedPlugin plugin(a.bundle, {});
    if (from)
        kiv::host::applyPreset(*plugin.instance, *from);
    // Comes after the source preset, so a --set value replaces the preset's value. Capturing must
    // follow both, because it takes the state the plug-in then holds.
    kiv::host::applyValues(*plugin.instance, values);
    kiv::host::Preset saved = kiv::host::capturePreset(*plugin.instance);
    if (from)
        kiv::host::keepDescription(saved, *from); // the description travels with the values
    kiv::host::writePresetFile(a.file, saved);
    std::cout << "wrote " << a.file << "\n";
    // Printed from the same instance that was captured, so the list shows the values behind the
    // file just written.
    printValues(*plugin.instance->controller());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // A file larger than the user's size limit is a write that fails, told in one line and with nothing
    // left half-written, not an end by signal.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App app{"lissor: CC Lissor offline on MIDI files, and live on JACK MIDI."};
    // Exactly one command is needed; running the program with none is a parse error and ends with
    // status 1.
    app.require_subcommand(1);

    // The parser keeps references to the variables bound below and fills them during parse, so
    // they are all declared in main, ahead of the call. Nothing is loaded or opened for reading
    // until a command is dispatched at the end.
    RenderArgs r;
    // Set before the option is added, because capture_default_str records the value for the help
    // text at that moment.
    r.bundle = defaultBundle();
    auto* renderCmd = app.add_subcommand("render", "render a MIDI file through the plug-in");
    renderCmd->add_option("input", r.input, "the Standard MIDI File to play")
        ->required()
        ->check(CLI::ExistingFile);
    // The default depends on the input's name, so it is worked out after parsing.
    renderCmd->add_option("-o,--output", r.output, "the MIDI file to write (default: <input>.lissor.mid)");
    renderCmd->add_option("-b,--bundle", r.bundle, "the plug-in bundle or its .so")->capture_default_str();
    renderCmd->add_option("--target-cc", r.targetCc,
                          "\"Target CC\": the controller number to smooth (0..127)");
    renderCmd->add_option("--ramp", r.ramp, "\"Ramping time (quarters)\": 1..16");
    renderCmd->add_option("--fast-window", r.fastWindow, "\"Fast window (sec)\": 0.5..10 in steps of 0.5");
    renderCmd->add_option("--instant-window", r.instantWindow, "\"Instant window (CC value)\": 0..127");
    // Checks run during parsing, so a block size of 0 is refused before any plug-in code runs.
    renderCmd->add_option("--block-size", r.blockSize, "samples per process call")
        ->capture_default_str()
        ->check(CLI::Range(1, 8192));
    renderCmd->add_option("--sample-rate", r.sampleRate, "samples per second")
        ->capture_default_str()
        ->check(CLI::Range(8000.0, 384000.0));
    renderCmd->add_option("--tail", r.tail, "seconds rendered after the input ends")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 600.0));
    renderCmd->add_option("--max-length", r.maxLength, "seconds of music a render may last at most")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    renderCmd->add_flag("-q,--quiet", r.quiet, "no progress bar on a terminal");
    renderCmd->add_option("--plot", r.plot, "also write a PNG of CC 11 in and out");
    renderCmd->add_flag("--summary", r.summary, "also print the summary");
    renderCmd
        ->add_option("--preset", r.preset, "a .vstpreset file to load first (processor and controller state)")
        ->check(CLI::ExistingFile);
    // A list option would otherwise take the bare words after it as further values. With extra
    // arguments off, each --set takes one text, and in `--set "A=1" song.mid` the second word
    // remains the input file.
    renderCmd
        ->add_option(
            "--set", r.settings,
            "\"TITLE=VALUE\": a parameter by its title in its plain unit, after the preset; repeatable")
        ->allow_extra_args(false);

    auto* presetCmd = app.add_subcommand("preset", "VST 3 preset files (.vstpreset)");
    // The preset command needs show or save after it; alone it is refused.
    presetCmd->require_subcommand(1);
    std::string showFile, showBundle = defaultBundle();
    auto* showCmd = presetCmd->add_subcommand("show", "the class id and the four values a preset sets");
    showCmd->add_option("file", showFile, "the .vstpreset file")->required()->check(CLI::ExistingFile);
    showCmd->add_option("-b,--bundle", showBundle, "the plug-in bundle or its .so")->capture_default_str();
    SaveArgs save;
    save.bundle = defaultBundle();
    auto* saveCmd =
        presetCmd->add_subcommand("save", "write a preset of the default values changed by --set");
    saveCmd->add_option("file", save.file, "the .vstpreset file to write")->required();
    // As in render, one text for each --set, so that the file name may follow it.
    saveCmd
        ->add_option("--set", save.settings,
                     "\"TITLE=VALUE\": a parameter by its title in its plain unit; repeatable")
        ->allow_extra_args(false);
    saveCmd->add_option("--from", save.from, "start from this preset's values instead of the defaults")
        ->check(CLI::ExistingFile);
    saveCmd->add_option("-b,--bundle", save.bundle, "the plug-in bundle or its .so")->capture_default_str();

    std::string listBundle = defaultBundle();
    bool listAll = false;
    auto* listCmd = app.add_subcommand("list", "list the plug-in's classes and parameters");
    listCmd->add_option("-b,--bundle", listBundle, "the plug-in bundle or its .so")->capture_default_str();
    listCmd->add_flag("--all", listAll, "list the hidden pass-through parameters too");

    // The picture has a fixed default name in the current folder, unlike the render output, which
    // is named after its input.
    std::string plotInput, plotOutput, plotFile = "lissor.png";
    PlotOptions plotOptions;
    auto* plotCmd =
        app.add_subcommand("plot", "draw a controller's input and output values, channels 1 and 2");
    plotCmd->add_option("input", plotInput, "the MIDI file that was played")
        ->required()
        ->check(CLI::ExistingFile);
    plotCmd->add_option("output", plotOutput, "the MIDI file that was rendered")
        ->required()
        ->check(CLI::ExistingFile);
    plotCmd->add_option("-o,--png", plotFile, "the picture to write")->capture_default_str();
    plotCmd->add_option("--cc", plotOptions.controller, "the controller number")
        ->capture_default_str()
        ->check(CLI::Range(0, 127));
    plotCmd->add_option("--width", plotOptions.width, "pixels")
        ->capture_default_str()
        ->check(CLI::Range(400, 8000));
    plotCmd->add_option("--height", plotOptions.height, "pixels")
        ->capture_default_str()
        ->check(CLI::Range(300, 8000));

    std::string summaryInput, summaryOutput;
    int minSteps = 3;
    auto* summaryCmd = app.add_subcommand("summary", "events in and out per kind and channel, and the ramps");
    summaryCmd->add_option("input", summaryInput, "the MIDI file that was played")
        ->required()
        ->check(CLI::ExistingFile);
    summaryCmd->add_option("output", summaryOutput, "the MIDI file that was rendered")
        ->required()
        ->check(CLI::ExistingFile);
    // The lower limit is 2 because a single message has no direction and no spacing.
    summaryCmd->add_option("--min-steps", minSteps, "the fewest one-value steps that make a ramp")
        ->capture_default_str()
        ->check(CLI::Range(2, 1000));

    kiv::live::LiveOptions live;
    live.bundle = defaultBundle();
    bool listPorts = false;
    auto* liveCmd = app.add_subcommand("live", "run the plug-in in real time on JACK MIDI");
    liveCmd->add_option("-b,--bundle", live.bundle, "the plug-in bundle or its .so")->capture_default_str();
    liveCmd->add_option("--name", live.name, "the JACK client's name")->capture_default_str();
    liveCmd->add_option("--connect-in", live.connectIn, "a MIDI output port to take input from (repeatable)");
    liveCmd->add_option("--connect-out", live.connectOut,
                        "a MIDI input port to send the output to (repeatable)");
    liveCmd->add_option("--tempo", live.tempo, "BPM when no JACK timebase master gives a tempo")
        ->capture_default_str()
        ->check(CLI::Range(10.0, 999.0));
    liveCmd->add_flag("--editor", live.editor, "show the plug-in's editor in a window");
    liveCmd->add_flag("--list-ports", listPorts, "list the JACK MIDI ports and stop");
    // Kept as plain text during parsing. The preset file is opened and the settings are parsed
    // only when the live command is dispatched, where their errors are caught.
    std::string livePreset;
    std::vector<std::string> liveSettings;
    liveCmd
        ->add_option("--preset", livePreset,
                     "a .vstpreset file to load first (processor and controller state)")
        ->check(CLI::ExistingFile);
    liveCmd
        ->add_option(
            "--set", liveSettings,
            "\"TITLE=VALUE\": a parameter by its title in its plain unit, after the preset; repeatable")
        ->allow_extra_args(false);
    liveCmd->add_option("--save-preset", live.savePreset,
                        "write the plug-in's state as a .vstpreset at the end");

    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::ParseError& e)
    {
        // Help arrives as an exception as well, with exit code 0; app.exit prints the text and
        // returns that code.
        if (e.get_exit_code() == 0)
            return app.exit(e); // --help
        // One status for every refusal, the parser's among them.
        std::cerr << "lissor: " << e.what() << "\n";
        return 1;
    }
    try
    {
        // A command object tests true when it was given on the command line. Each branch returns,
        // so the first match decides.
        if (*renderCmd)
        {
            // "songs/a.mid" becomes "songs/a.lissor.mid" beside the input. Only the last extension
            // is dropped, so "a.b.mid" gives "a.b.lissor.mid".
            if (r.output.empty())
                r.output =
                    (fs::path(r.input).parent_path() / fs::path(r.input).stem()).string() + ".lissor.mid";
            return render(r);
        }
        if (*listCmd)
            return list(listBundle, listAll);
        // Must stand before the general live branch, which would otherwise start a session
        // although only the list of ports was wanted.
        if (*liveCmd && listPorts)
            return kiv::live::listLivePorts();
        if (*liveCmd)
        {
            // The preset and the values are prepared before runLive, so a mistake in them ends the
            // program before the live session begins.
            live.preset = presetFrom(livePreset);
            live.values = parsedSettings(liveSettings);
            return kiv::live::runLive(live);
        }
        // The two preset commands are tested directly; their parent is also true then, but it does
        // nothing by itself.
        if (*showCmd)
            return showPreset(showFile, showBundle);
        if (*saveCmd)
            return savePreset(save);
        if (*plotCmd)
        {
            // C++ leaves the order of evaluating arguments open, so when both MIDI files are
            // unreadable, either may be the one named in the error.
            writeValuePlot(plotFile, readSmf(plotInput), readSmf(plotOutput), plotOptions);
            std::cout << plotFile << "\n";
            return 0;
        }
        if (*summaryCmd)
        {
            std::cout << formatSummary(summarize(readSmf(summaryInput), readSmf(summaryOutput), minSteps));
            return 0;
        }
    }
    catch (const std::exception& e)
    {
        // By now the stack is unwound: a progress bar and a loaded plug-in have been destroyed, so
        // the message stands on its own and the module is already closed.
        std::cerr << "lissor: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
