#include "platform/audio/audio_output.h"

#include <vector>

namespace platform {
namespace {

std::vector<AudioOutput*>& living_outputs()
{
    static std::vector<AudioOutput*> outputs;
    return outputs;
}

} // namespace

AudioOutput* AudioOutput::current()
{
    return living_outputs().empty() ? nullptr : living_outputs().back();
}

AudioOutput::AudioOutput()
{
    living_outputs().push_back(this);
}

AudioOutput::~AudioOutput()
{
    std::erase(living_outputs(), this);
}

} // namespace platform
