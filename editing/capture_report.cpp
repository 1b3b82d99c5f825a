#include "editing/capture_report.h"

#include "engine/frame_grabber.h"

std::string CaptureFailureText(int captureResult, const FrameGrabber& grabber) {
    if (captureResult == 1) return {};
    std::string text = "Capture failed: ";
    if (grabber.Target() == 0)
        text += "no window is attached.";
    else if (captureResult == -1)
        text += "the window is gone.";
    else if (captureResult == -2)
        text += "the screen cannot be read.";
    else
        text += "the window could not be copied.";
    text += grabber.Bits() != nullptr ? " The last frame is shown." : " There is no frame to show.";
    return text;
}
