// What the editor says after a capture that did not give a new frame: a failed capture keeps the previous
// frame, which must not pass for a live one; nor must a frame that may still show what covered the window.
#pragma once

#include <string>

class FrameGrabber;

// Empty after a capture that succeeded (FrameGrabber::Capture gave 1); otherwise why it failed and what
// is shown instead, or what the new frame may show that is not the window's, for the status bar and the
// result windows.
std::string CaptureFailureText(int captureResult, const FrameGrabber& grabber);
