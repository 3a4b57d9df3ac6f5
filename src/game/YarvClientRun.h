#pragma once

// The card table client from start to end: the application, the host, the game window and the
// event loop. Returns the program's exit status.
int RunYarvClient(int& argc, char** argv);
