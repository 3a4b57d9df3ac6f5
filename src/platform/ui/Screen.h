#pragma once

// The display's pixel ratio (device pixels per logical unit), process-wide. The host sets it
// from the screen the main window is on; image lists render their pictures at it. 1.0 until set.
float DisplayPixelRatio();
void SetDisplayPixelRatio(float ARatio);
