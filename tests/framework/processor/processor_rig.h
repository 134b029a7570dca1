// Drives a TestProduct through its VST 3 interfaces, as a host does, with the test host's objects.
#pragma once

#include "test_product.h"

#include "hosting/host_application.h"
#include "hosting/message.h"
#include "hosting/process_block.h"

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace kiv::test
{

using namespace Steinberg;
using namespace Steinberg::Vst;

class ProcessorRig
{
public:
    explicit ProcessorRig(TestProduct* created = new TestProduct(), int32 maxSamples = 512,
                          int32 sampleSize = kSample32, int32 inChannels = 2, int32 outChannels = 2)
        : product(*created), block(maxSamples, sampleSize, inChannels, outChannels)
    {
        FUnknown* unknown = static_cast<IAudioProcessor*>(created);
        component = FUnknownPtr<IComponent>(unknown);
        processor = FUnknownPtr<IAudioProcessor>(unknown);
        connection = FUnknownPtr<IConnectionPoint>(unknown);
        created->release(); // the smart pointers hold it now
    }
    ~ProcessorRig()
    {
        if (started)
        {
            component->setActive(false);
            component->terminate();
        }
    }

    // initialize, setupProcessing, setActive(true), setProcessing(true), as a host starts a plug-in.
    void start(double sampleRate = 48000.0, int32 maxSamples = 512)
    {
        component->initialize(static_cast<IHostApplication*>(&hostApp));
        ProcessSetup setup{kRealtime, kSample32, maxSamples, sampleRate};
        processor->setupProcessing(setup);
        component->setActive(true);
        processor->setProcessing(true);
        started = true;
    }

    // Empties the block's lists and sets its length; add events and points, then call process().
    host::ProcessBlock& next(int32 numSamples)
    {
        block.prepare(numSamples);
        return block;
    }
    tresult process() { return processor->process(block.data()); }
    tresult run(int32 numSamples)
    {
        next(numSamples);
        return process();
    }

    // A "kiv.cc.map" message with the given bytes as its "rows" attribute.
    tresult sendMap(const std::vector<uint8_t>& bytes)
    {
        IPtr<IMessage> message = owned(static_cast<IMessage*>(new host::Message()));
        message->setMessageID("kiv.cc.map");
        message->getAttributes()->setBinary("rows", bytes.data(), static_cast<uint32>(bytes.size()));
        return connection->notify(message);
    }

    std::vector<Event> outputEvents()
    {
        auto all = block.outputEvents().all();
        return {all.begin(), all.end()};
    }

    TestProduct& product;
    host::HostApplication hostApp;
    IPtr<IComponent> component;
    IPtr<IAudioProcessor> processor;
    IPtr<IConnectionPoint> connection;
    host::ProcessBlock block;
    bool started = false;
};

inline std::vector<uint8_t> mapBytes(const std::vector<CcMapRow>& rows)
{
    std::vector<uint8_t> bytes(rows.size() * kMapRowBytes);
    for (size_t i = 0; i < rows.size(); ++i)
        encodeMapRow(rows[i], bytes.data() + i * kMapRowBytes);
    return bytes;
}

} // namespace kiv::test
