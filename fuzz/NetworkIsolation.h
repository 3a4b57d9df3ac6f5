#pragma once

// Moves the whole process into a network namespace of its own, where the only interface is
// loopback and nothing listens: whatever address a fuzzed input names, no packet can leave
// the machine, and no service of the machine can be reached. Call it before any thread starts.
// When the process cannot be isolated (neither root nor user namespaces) it refuses to go on:
// it prints why and aborts.
void IsolateNetwork();

// A TCP port on 127.0.0.1 that stays closed for the life of the process: a socket holds it
// bound without listening, so a connection to it is refused at once.
int ClosedLoopbackPort();
