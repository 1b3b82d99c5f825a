/*
 * Shared behaviour of the result dialogs. The constructor binds the result field to text_ and the
 * notice to notice_, and every change to either is pushed to the window. ReScrape captures,
 * recomputes through the derived class's OnReCalc, then sets the notice and tells the host.
 */
#include "editing/result_dialog_logic.h"

#include "editing/capture_report.h"
#include "editing/editor_host.h"
#include "engine/pelmariter.h"

#include <utility>

ResultDialogLogic::ResultDialogLogic(pelmariter& engine, UiServices& ui, EditorHost& host, Controls controls)
    : FieldEditor(ui), engine_(engine), host_(host), controls_(controls) {
    // The program's own texts, only ever shown.
    Exchange().Shown(controls_.notice, notice_);
    Exchange().Text(controls_.result, text_);
}

void ResultDialogLogic::OnReScrape() {
    const int captured = engine_.grabber.Capture();
    OnReCalc();
    // OnReCalc shows its text without a notice, so the capture's outcome is set only after
    // OnReCalc has run.
    notice_ = CaptureFailureText(captured, engine_.grabber);
    Push();
    host_.CaptureOutcome(notice_);
    host_.TablesChanged(kFrameChanged);
}

bool ResultDialogLogic::OnButton(int control) {
    if (control == controls_.reCalc)
        OnReCalc();
    else if (control == controls_.reScrape)
        OnReScrape();
    else
        return false;
    return true;
}

void ResultDialogLogic::Clear() {
    Show(std::string());
}

void ResultDialogLogic::ClearNotice() {
    if (notice_.empty()) return;
    notice_.clear();
    Push();
}

void ResultDialogLogic::Show(std::string text) {
    text_ = std::move(text);
    notice_.clear();
    Push();
}
