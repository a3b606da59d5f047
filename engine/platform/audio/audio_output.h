#pragma once
// Where SQUALL_Init sends the mix. By default it opens the system's default
// output device; a device can be named instead, or a loopback device chosen
// whose mix is rendered only when asked (tests read the mix back that way).
// The choice holds for every later SQUALL_Init.

#include <cstdint>

namespace Platform::Audio
{

// A device by its name, or the default device for none.
void selectOutputDevice(const char* _name);
// A loopback device at the initialisation record's rate, 16-bit stereo.
void selectLoopbackOutput();

// Renders the next frames of the loopback mix into _frames (interleaved
// left and right). Answers SE_OK, or an error when the library is not
// started on a loopback device.
int renderLoopbackMix(std::int16_t* _frames, int _frame_count);

}  // namespace Platform::Audio
