// An editor's buttons by control id, each running one handler of the editor: one table per editor in place
// of a switch, so that a button is added in one row.
#pragma once

#include <cstddef>

template <class Editor> struct EditorButton {
    int control;
    void (Editor::*handler)();
};

// Runs the handler of the button with that control id; false when the id is no button's.
template <class Editor, std::size_t N>
bool PressButton(Editor& editor, const EditorButton<Editor> (&buttons)[N], int control) {
    for (const EditorButton<Editor>& button : buttons) {
        if (button.control != control) continue;
        (editor.*button.handler)();
        return true;
    }
    return false;
}
