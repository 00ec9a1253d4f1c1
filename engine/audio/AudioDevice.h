#pragma once
// Where the mixed sound goes. A device pulls stereo frames from the mixer: on its own thread
// (OpenAL on the desktop) or when the frame loop pumps it with the frame's real time (null
// output, browser). See NullAudioDevice, BufferAudioDevice,
// OpenALAudioDevice, WebAudioDevice.

#include <string>

namespace engine {

class MixerCore;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* name() const = 0;
    // Starts pulling from `mixer`, which outlives the device. False, with *error, when the
    // output cannot be opened.
    virtual bool Open(MixerCore& mixer, std::string* error) = 0;
    // Main thread, once per frame, with the real time the frame took.
    virtual void Pump(double seconds) { (void)seconds; }
    // Stops pulling; after this the mixer is no longer touched.
    virtual void Close() {}
};

}  // namespace engine
