#include "shell/shell_editor_host.h"

#include "shell/main_frame.h"
#include "shell/pelmarite_view.h"
#include "shell/update_rules.h"

ShellEditorHost::ShellEditorHost(CMainFrame& frame, CPelmariteView& view) : frame_(&frame), view_(&view) {}

void ShellEditorHost::RefreshView() {
    if (view_) view_->OnRefresh();
}

void ShellEditorHost::ResetEditors() {
    SendCommand(ID_REFRESH_EDITORS);
}

void ShellEditorHost::ShowEditor(EditorDialog editor) {
    SendCommand(ShowCommandOf(editor));
}

void ShellEditorHost::SetStatusText(const std::string& text) {
    if (frame_) frame_->SetStatusText(text);
}

void ShellEditorHost::SendCommand(CommandId id) {
    if (frame_) frame_->SendCommand(id);
}

void ShellEditorHost::PostCommand(CommandId id) {
    if (frame_) frame_->PostCommand(id);
}
