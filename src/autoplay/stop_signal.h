#pragma once
// SIGTERM and SIGINT ask the autoplay tool to stop: the run ends after the
// frame in progress, with a message and a non-zero exit code, instead of
// being cut off in the middle of writing a file.

namespace autoplay {

// Installs handlers for SIGTERM and SIGINT that only note the signal. Call
// before the kit starts: SDL then leaves handlers already in place alone.
void CatchStopSignals();
// The signal that asked to stop, or 0.
int StopSignal();

}  // namespace autoplay
