// What the editors and command groups ask of the editor around them. The shell implements it; tests fake
// it, so that the deciding code runs without widgets.
#pragma once

#include "editing/command_sender.h"
#include "editing/editor_dialog.h"

#include <string>

class EditorHost : public CommandSender {
public:
    // Repaints the capture view (the refresh command).
    virtual void RefreshView() = 0;
    // Brings the region, image and font editors back to their empty slot (the reset-editors command).
    virtual void ResetEditors() = 0;
    // Shows the modeless dialog; nothing before the windows are made on the first tick.
    virtual void ShowEditor(EditorDialog editor) = 0;
    // Writes the main window's status pane.
    virtual void SetStatusText(const std::string& text) = 0;
};
