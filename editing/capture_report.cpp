/*
 * Turns a capture's result code into the status text. A full copy gives empty text, and a frame
 * that may still show a covering window gets a warning. Anything else gets a failure reason, then
 * a note on whether the previous frame is still shown.
 */
#include "editing/capture_report.h"

#include "engine/frame_grabber.h"

std::string CaptureFailureText(int captureResult, const FrameGrabber& grabber) {
    if (captureResult == platform::kCopyDone) return {};
    if (captureResult == platform::kCopyCoverMayShow)
        return "The part of the window that was covered may still show what lay over it until its program "
               "repaints it. F6 captures again.";
    std::string text = "Capture failed: ";
    // A grabber with no window attached is reported first, whatever code the capture gave.
    if (grabber.Target() == 0)
        text += "no window is attached.";
    else if (captureResult == platform::kCopyNoWindow)
        text += "the window is gone.";
    else if (captureResult == platform::kCopyNoScreen)
        text += "the screen cannot be read.";
    else if (captureResult == platform::kCopyHidden)
        text += "the window is minimised or hidden.";
    else
        text += "the window could not be copied.";
    text += grabber.Bits() != nullptr ? " The last frame is shown." : " There is no frame to show.";
    return text;
}
