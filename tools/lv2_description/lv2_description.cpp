// The LV2 description in Turtle, from the port table and the product's declarations, never kept by hand.
#include "lv2_description/lv2_description.h"

#include "lv2/lv2_ports.h"
#include "product/cc_lissor_identity.h"

#include "framework/gui/default_cc_name.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace kiv::tools
{

using namespace qeb::cc_lissor::lv2;

namespace
{
// Builds two Turtle texts as strings and leaves the writing of files to the caller. The manifest
// names the plug-in and its UI and points to the description file; the description gives the
// details of both. Each control port is read from the port table, once as a port of the plug-in
// and once as a value the UI is notified of. The prefixes here serve the description only, and a
// term used there without one is written as a full URI.
constexpr const char* kPrefixes = "@prefix atom: <http://lv2plug.in/ns/ext/atom#> .\n"
                                  "@prefix bufsz: <http://lv2plug.in/ns/ext/buf-size#> .\n"
                                  "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
                                  "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
                                  "@prefix log: <http://lv2plug.in/ns/ext/log#> .\n"
                                  "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
                                  "@prefix midi: <http://lv2plug.in/ns/ext/midi#> .\n"
                                  "@prefix opts: <http://lv2plug.in/ns/ext/options#> .\n"
                                  "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
                                  "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
                                  "@prefix rsz: <http://lv2plug.in/ns/ext/resize-port#> .\n"
                                  "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
                                  "@prefix time: <http://lv2plug.in/ns/ext/time#> .\n"
                                  "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n"
                                  "@prefix urid: <http://lv2plug.in/ns/ext/urid#> .\n\n";

// A Turtle string literal.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text)
    {
        // The backslash must be escaped as well as the quote, or it would start an escape sequence
        // of its own. Line breaks are not escaped, so the text must hold none.
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// Encodes each 16-bit unit by itself, in one, two or three bytes, so the text must hold no
// surrogate pairs. U+00E9 takes the two-byte branch: 0xC0 | 3 gives C3, 0x80 | 0x29 gives A9.
std::string utf8(const char16_t* text, uint64_t length)
{
    std::string out;
    for (uint64_t i = 0; i < length; ++i)
    {
        const char32_t c = text[i];
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
        {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A decimal number as Turtle reads it: integers without a point, others with one.
std::string number(double value, bool integer)
{
    // Integers are rounded, not cut, so 6.9999 gives 7. Other values keep six significant digits,
    // and a whole one gets ".0" added: 20 becomes 20.0, while 0.5 stays as it is.
    char text[64];
    if (integer)
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(std::llround(value)));
    else
        std::snprintf(text, sizeof text, "%.6g%s", value, std::floor(value) == value ? ".0" : "");
    return text;
}

// The label a controller number has in the editor's picker.
std::string controllerLabel(int cc)
{
    const std::string plain = "CC " + std::to_string(cc);
    const std::string name = kiv::gui::defaultCcName(cc);
    // A controller whose default name is just its number is not labelled twice: "CC 20", not "CC
    // 20 CC 20".
    return name == plain ? plain : plain + " " + name;
}

// Writes only the inside of a port's brackets; the caller opens and closes them. Each optional
// part brings its own leading " ;", so whichever part comes last leaves no separator behind it.
void writeControlPort(std::ostream& out, uint32_t index, const ControlPort& port)
{
    const kiv::ParamSpec& param = *port.param;
    // A step of exactly 1 makes the port an integer one, which decides both how its numbers are
    // written and whether it gets lv2:integer.
    const bool integer = param.stepSize == 1.0;
    out << "    a lv2:InputPort , lv2:ControlPort ;\n"
        << "    lv2:index " << index << " ;\n"
        << "    lv2:symbol " << quoted(port.symbol) << " ;\n"
        << "    lv2:name " << quoted(utf8(param.title, param.titleLength)) << " ;\n"
        << "    lv2:default " << number(param.defaultValue, integer) << " ;\n"
        << "    lv2:minimum " << number(param.minValue, integer) << " ;\n"
        << "    lv2:maximum " << number(param.maxValue, integer);
    if (port.unitUri != nullptr)
        out << " ;\n    <http://lv2plug.in/ns/extensions/units#unit> <" << port.unitUri << ">";
    if (integer && param.kind == kiv::ParamKind::CcNumber)
    {
        out << " ;\n    lv2:portProperty lv2:integer , lv2:enumeration ;\n    lv2:scalePoint";
        // Both ends of the range are included, so a range of 0 to 2 gives three scale points. The
        // first follows the predicate after a space, the others after a comma, as one Turtle
        // object list.
        for (int cc = static_cast<int>(param.minValue); cc <= static_cast<int>(param.maxValue); ++cc)
            out << (cc == static_cast<int>(param.minValue) ? " " : " ,\n        ") << "[ rdfs:label "
                << quoted(controllerLabel(cc)) << " ; rdf:value " << cc << " ]";
    }
    else if (integer)
        out << " ;\n    lv2:portProperty lv2:integer";
    out << "\n";
}
} // namespace

// The manifest refers to this name relative to itself, so the description must be saved under it,
// beside the manifest.
std::string lv2DescriptionFile()
{
    return QEB_CC_LISSOR_BUNDLE_NAME ".ttl";
}

// A host reads this text first to find the plug-in, then follows rdfs:seeAlso. It is a document of
// its own, so it declares the prefixes it uses again.
std::string lv2Manifest()
{
    std::ostringstream out;
    out << "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
        << "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
        << "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n\n"
        << "<" << kPluginUri << ">\n    a lv2:Plugin ;\n    lv2:binary <" << kBinary << "> ;\n"
        << "    rdfs:seeAlso <" << lv2DescriptionFile() << "> .\n\n"
        << "<" << kUiUri << ">\n    a ui:X11UI ;\n    ui:binary <" << kBinary << "> ;\n"
        << "    rdfs:seeAlso <" << lv2DescriptionFile() << "> .\n";
    return out.str();
}

std::string lv2PluginDescription(const Lv2Version& version)
{
    std::ostringstream out;
    out << kPrefixes;
    // The name and vendor are joined into the literals by the compiler and do not pass through
    // quoted, so they must hold no quote or backslash. The last bracket, that of the MIDI output,
    // is left open on purpose for the loop below.
    out << "<" << kPluginUri << ">\n"
        << "    a lv2:Plugin , lv2:MIDIPlugin , doap:Project ;\n"
        << "    doap:name \"" QEB_CC_LISSOR_NAME "\" ;\n"
        << "    doap:license <http://spdx.org/licenses/GPL-3.0-or-later> ;\n"
        << "    doap:maintainer [ foaf:name \"" QEB_CC_LISSOR_VENDOR "\" ] ;\n"
        << "    rdfs:comment \"Smooths one MIDI continuous controller: a glide on channel 1, at once on "
           "channel 2, "
           "everything else passes through.\" ;\n"
        << "    lv2:minorVersion " << version.minor << " ;\n"
        << "    lv2:microVersion " << version.micro << " ;\n"
        << "    lv2:requiredFeature urid:map ;\n"
        << "    lv2:optionalFeature lv2:hardRTCapable , opts:options , log:log ;\n"
        << "    opts:supportedOption bufsz:maxBlockLength , bufsz:nominalBlockLength ;\n"
        << "    lv2:extensionData state:interface ;\n"
        << "    ui:ui <" << kUiUri << "> ;\n"
        << "    lv2:port [\n"
        << "    a lv2:InputPort , atom:AtomPort ;\n"
        << "    atom:bufferType atom:Sequence ;\n"
        << "    atom:supports midi:MidiEvent , time:Position ;\n"
        << "    lv2:designation lv2:control ;\n"
        << "    lv2:index " << kMidiInPort << " ;\n"
        << "    lv2:symbol \"midi_in\" ;\n"
        << "    lv2:name \"MIDI in\"\n"
        << "] , [\n"
        << "    a lv2:OutputPort , atom:AtomPort ;\n"
        << "    atom:bufferType atom:Sequence ;\n"
        << "    atom:supports midi:MidiEvent ;\n"
        << "    rsz:minimumSize " << kMidiOutMinimumSize << " ;\n"
        << "    lv2:index " << kMidiOutPort << " ;\n"
        << "    lv2:symbol \"midi_out\" ;\n"
        << "    lv2:name \"MIDI out\"\n";
    // Each round closes the port before it and opens its own, the first round closing the MIDI
    // output. The index is the table position plus kFirstControlPort, so reordering the table
    // renumbers the ports.
    for (size_t i = 0; i < kControlPortCount; ++i)
    {
        out << "] , [\n";
        writeControlPort(out, kFirstControlPort + static_cast<uint32_t>(i), controlPort(i));
    }
    // Closes the last port, or the MIDI output if the table were empty, and ends the plug-in's
    // statement.
    out << "] .\n\n";
    out << "<" << kUiUri << ">\n"
        << "    a ui:X11UI ;\n"
        << "    lv2:requiredFeature ui:parent , ui:idleInterface ;\n"
        << "    lv2:optionalFeature ui:resize , ui:touch , <http://lv2plug.in/ns/ext/instance-access> ;\n"
        << "    lv2:extensionData ui:idleInterface";
    // Asks the host to tell the UI of changes to each control port as a float. Ports are named
    // here by symbol, from the same table entry as above, so the two cannot drift apart.
    for (size_t i = 0; i < kControlPortCount; ++i)
        out << " ;\n    ui:portNotification [ ui:plugin <" << kPluginUri << "> ; lv2:symbol "
            << quoted(controlPort(i).symbol) << " ; ui:protocol ui:floatProtocol ]";
    out << " .\n";
    return out.str();
}

} // namespace kiv::tools
