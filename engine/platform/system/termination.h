#pragma once
// SIGINT and SIGTERM end the program the way the quit message does: the
// handler only records the request, and the main loop takes it on its next
// turn, so the program shuts down on its own thread (shut-down callback,
// settings written back) without asking the player.

namespace Platform
{

// Installs the handlers; later calls change nothing.
void installTerminationHandlers();
// True once for each request that arrived since the last call.
bool takeTerminationRequest();

}  // namespace Platform
