#pragma once

// The program's start after the QApplication exists: the application object on the Qt host with
// the game window as its main form, run until the window is closed. Returns the exit status.
int RunYarvClient();
