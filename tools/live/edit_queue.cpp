// EditQueue over JACK's ring buffer.
#include "live/edit_queue.h"

#include <new>

namespace kiv::live
{

// JACK's ring buffer keeps one byte unused to tell full from empty, so the extra byte makes room
// for capacity whole edits.
EditQueue::EditQueue(size_t capacity) : ring(jack_ringbuffer_create(capacity * sizeof(ParameterEdit) + 1))
{
    if (ring == nullptr)
        throw std::bad_alloc();
    // Locked memory spares the process callback a page fault.
    jack_ringbuffer_mlock(ring);
}

EditQueue::~EditQueue()
{
    jack_ringbuffer_free(ring);
}

bool EditQueue::push(const ParameterEdit& edit) noexcept
{
    // An edit goes in whole or not at all, so pop never meets a partial one.
    if (jack_ringbuffer_write_space(ring) < sizeof edit)
        return false;
    jack_ringbuffer_write(ring, reinterpret_cast<const char*>(&edit), sizeof edit);
    return true;
}

bool EditQueue::pop(ParameterEdit& edit) noexcept
{
    if (jack_ringbuffer_read_space(ring) < sizeof edit)
        return false;
    jack_ringbuffer_read(ring, reinterpret_cast<char*>(&edit), sizeof edit);
    return true;
}

} // namespace kiv::live
