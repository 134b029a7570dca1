// A plug-in instance: host order for set-up and teardown, in-process objects, failures reported.
#include "fake_plugin.h"

#include "hosting/plugin_instance.h"

#include <gtest/gtest.h>

namespace kiv::host
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;
using test::CallLog;
using test::FakeController;
using test::FakeFactory;
using test::FakeProcessor;

// Takes a plug-in instance through its whole life with fake objects that write their set-up and
// teardown calls to one shared log, so the order can be compared as a list. Construction runs the
// set-up as far as processing, and teardown, called directly or by the destructor, undoes it. The
// objects come from a factory or straight from the caller. Failures show in ok, error and the
// result codes, not as exceptions.
const CallLog kStartOrder = {
    "processor initialize",
    "controller initialize",
    "setComponentHandler",
    "processor connect",
    "controller connect",
    "processor notify hello",
    "getState",
    "setComponentState",
    "setupProcessing 44100",
    "setActive true",
    "setProcessing true",
};
// This reverses the set-up order except at the end: the processor is terminated before the
// controller, although it was also initialized first.
const CallLog kTeardownOrder = {
    "setProcessing false",  "setActive false",     "controller disconnect",
    "processor disconnect", "processor terminate", "controller terminate",
};

CallLog joined(const CallLog& a, const CallLog& b)
{
    CallLog all = a;
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

TEST(HostPluginInstance, FromAFactoryInHostOrder)
{
    // Declared ahead of the objects that write to it through a pointer, so it outlives them and
    // still holds the teardown calls.
    CallLog log;
    FakeFactory factory(&log);
    {
        // The inner scope ends the instance's life, which puts the teardown calls into the log
        // before the last comparison.
        PluginInstance instance(&factory, {.sampleRate = 44100});
        ASSERT_TRUE(instance.ok()) << instance.error();
        EXPECT_EQ(kStartOrder, log);
        ASSERT_NE(nullptr, instance.connection());
        // The one recorded message matches the "processor notify hello" entry, which arrives once
        // both sides are connected and before the state is read.
        EXPECT_EQ(1u, instance.connection()->controllerToProcessor()->messages().size());
        EXPECT_EQ(44100, instance.processSetup().sampleRate);
    }
    EXPECT_EQ(joined(kStartOrder, kTeardownOrder), log);
}

TEST(HostPluginInstance, InProcessObjectsKeepTheCallersReferences)
{
    CallLog log;
    IPtr<FakeProcessor> processor = owned(new FakeProcessor(&log));
    IPtr<FakeController> controller = owned(new FakeController(&log));
    // Has to be set before the instance is built, because the constructor already reads the
    // processor's state and passes it to the controller.
    processor->stateBytes = "chunk";
    {
        PluginInstance instance(static_cast<IAudioProcessor*>(processor.get()),
                                static_cast<IEditController*>(controller.get()), {.sampleRate = 44100});
        ASSERT_TRUE(instance.ok()) << instance.error();
        EXPECT_EQ("chunk", controller->receivedState);
        EXPECT_EQ(kStartOrder, log);

        ProcessBlock block(64);
        block.prepare(64);
        EXPECT_EQ(kResultOk, instance.process(block));
        EXPECT_EQ(1, processor->processCalls);
        EXPECT_LT(0, instance.handler().referenceCount()); // the controller holds the handler
        instance.teardown();
        EXPECT_EQ(0, instance.handler().referenceCount()); // and let it go when terminated
        instance.teardown();                               // a second teardown does nothing
    }
    EXPECT_EQ(joined(kStartOrder, kTeardownOrder), log);
    // Only our own references are left.
    EXPECT_EQ(1u, processor->getRefCount());
    EXPECT_EQ(1u, controller->getRefCount());
}

TEST(HostPluginInstance, StepsCanBeLeftOut)
{
    CallLog log;
    IPtr<FakeProcessor> processor = owned(new FakeProcessor(&log));
    {
        // Without a controller there is nothing to connect and no state to hand over, and with
        // activate off the processing set-up is skipped as well. Teardown then undoes just what
        // was done, so terminate is its only call.
        PluginInstance instance(static_cast<IAudioProcessor*>(processor.get()), nullptr, {.activate = false});
        ASSERT_TRUE(instance.ok()) << instance.error();
        EXPECT_EQ(CallLog{"processor initialize"}, log);
        EXPECT_EQ(nullptr, instance.connection());
    }
    EXPECT_EQ((CallLog{"processor initialize", "processor terminate"}), log);
}

TEST(HostPluginInstance, RestartDeactivatesAroundANewRate)
{
    CallLog log;
    IPtr<FakeProcessor> processor = owned(new FakeProcessor(&log));
    PluginInstance instance(static_cast<IAudioProcessor*>(processor.get()), nullptr, {.sampleRate = 44100});
    // Drops the set-up entries, so the comparison sees only the calls restart makes.
    log.clear();
    // VST 3 allows setupProcessing only while the component is inactive, so processing stops and
    // the component is deactivated first, then both are switched on again in the opposite order.
    // The processor is not initialized a second time.
    ASSERT_EQ(kResultOk, instance.restart(96000));
    EXPECT_EQ((CallLog{"setProcessing false", "setActive false", "setupProcessing 96000", "setActive true",
                       "setProcessing true"}),
              log);
}

TEST(HostPluginInstance, ReportsFailuresWithoutCrashing)
{
    CallLog log;
    FakeFactory noProcessor(&log);
    // Must be set before the instance is built, since its constructor is what asks the factory for
    // a processor.
    noProcessor.withProcessor = false;
    PluginInstance missing(&noProcessor);
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(std::string::npos, missing.error().find("Audio Module Class"));

    PluginInstance none(static_cast<IPluginFactory*>(nullptr));
    EXPECT_FALSE(none.ok());

    HostApplication unrelated;
    // The host context is a valid object but offers no processor, so set-up fails. The call to
    // process below must then answer kNotInitialized instead of reaching for a processor that is
    // not there.
    PluginInstance wrongKind(static_cast<FUnknown*>(static_cast<IHostApplication*>(&unrelated)), nullptr);
    EXPECT_FALSE(wrongKind.ok());
    EXPECT_EQ(kNotInitialized, wrongKind.process(*std::make_unique<ProcessBlock>(16)));
}

TEST(HostPluginInstance, ProcessCatchesWhatThePlugInThrows)
{
    CallLog log;
    IPtr<FakeProcessor> processor = owned(new FakeProcessor(&log));
    PluginInstance instance(static_cast<IAudioProcessor*>(processor.get()), nullptr);
    processor->throwInProcess = true;
    ProcessBlock block(16);
    block.prepare(16);
    // The exception must stop inside process and come back as kInternalError; if it escaped, this
    // test would fail.
    EXPECT_EQ(kInternalError, instance.process(block));
}

} // namespace
} // namespace kiv::host
