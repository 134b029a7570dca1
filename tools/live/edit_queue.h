// EditQueue: parameter edits on their way from the editor's thread to the process callback, without locks.
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

#include <jack/ringbuffer.h>

#include <cstddef>

namespace kiv::live
{

struct ParameterEdit
{
    Steinberg::Vst::ParamID id = 0;
    Steinberg::Vst::ParamValue value = 0;
};

// One writer (the editor's thread) and one reader (the process callback), over JACK's lock-free ring
// buffer; neither side allocates or waits once it is made.
class EditQueue
{
public:
    explicit EditQueue(size_t capacity = 1024);
    ~EditQueue();
    EditQueue(const EditQueue&) = delete;
    EditQueue& operator=(const EditQueue&) = delete;

    // False when the queue is full: the edit is dropped (the next one carries the knob's value anyway).
    bool push(const ParameterEdit& edit) noexcept;
    bool pop(ParameterEdit& edit) noexcept;

private:
    jack_ringbuffer_t* ring;
};

} // namespace kiv::live
