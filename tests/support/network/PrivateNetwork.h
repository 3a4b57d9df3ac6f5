#pragma once

#include <string>

// A network of the process's own, for tests of what the client does on a network that is not
// this machine's: the whole process moves into a new network namespace where loopback is the
// only interface, so nothing it sends can leave the machine.

// Enters the namespace and brings loopback up. Call it before any thread starts. Gives "" when
// done, else why it could not be (neither root nor user namespaces), and the process stays
// where it was.
std::string EnterPrivateNetwork();

// Routes the limited broadcast (255.255.255.255) over loopback, as a LAN's interface would
// carry it. Without it a broadcast has no route. Gives "" when done, else why not.
std::string RouteBroadcastOverLoopback();
