// What both result dialogs share: one read-only field showing the text of the last computation, a notice
// above it after a capture that failed, and a ReScrape that captures the attached window first and then has
// the view repaint the frame.
#pragma once

#include "editing/field_editor.h"

#include <string>

class EditorHost;
class UiServices;
class pelmariter;

class ResultDialogLogic : public FieldEditor {
public:
    // The ids of the field, of the two buttons and of the notice.
    struct Controls {
        int result;
        int reCalc;
        int reScrape;
        int notice;
    };

    // The window's start: it shows the text held.
    void OnInitDialog() { Push(); }

    // Computes the text from the engine's current frame and table map, and shows it without a notice.
    virtual void OnReCalc() = 0;
    // Captures the attached window, ReCalc, then the view repaints. A capture that fails keeps the old frame
    // and says so, in the notice and in the status bar; one that succeeds clears the status bar's message.
    void OnReScrape();
    // Runs the button with that control id; false when it is no button.
    bool OnButton(int control);
    // Another table map: the results of the previous one are not shown any more.
    void Clear();
    // A capture elsewhere gave a new frame: a failure told before is over.
    void ClearNotice();

    // Table-map bytes, "\r\n" after every line.
    const std::string& Text() const { return text_; }
    // Empty unless the last ReScrape could not capture.
    const std::string& Notice() const { return notice_; }
    const Controls& ControlIds() const { return controls_; }

protected:
    // The host hears of the changes and shows the capture's outcome.
    ResultDialogLogic(pelmariter& engine, UiServices& ui, EditorHost& host, Controls controls);

    void Show(std::string text);

    pelmariter& engine_;
    EditorHost& host_;

private:
    Controls controls_;
    std::string text_;
    std::string notice_;
};
