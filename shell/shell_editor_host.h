// The editor host of the running editor: the main frame's command route, status pane and capture view.
#pragma once

#include "editing/editor_host.h"

#include <QPointer>

class CMainFrame;
class CPelmariteView;

class ShellEditorHost : public EditorHost {
public:
    ShellEditorHost(CMainFrame& frame, CPelmariteView& view);

    void RefreshView() override;
    void ResetEditors() override;
    void ShowEditor(EditorDialog editor) override;
    void SetStatusText(const std::string& text) override;
    void SendCommand(CommandId id) override;
    void PostCommand(CommandId id) override;

private:
    // The frame owns the view and may close first; a call after that does nothing.
    QPointer<CMainFrame> frame_;
    QPointer<CPelmariteView> view_;
};
