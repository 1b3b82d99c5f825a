// The nine modeless dialogs, in the order their windows are created.
#pragma once

enum EditorDialog : int {
    kRegionEditorDialog,
    kFontEditorDialog,
    kImageEditorDialog,
    kRawResultsDialog,
    kWizardDialog,
    kTableStateDialog,
    kSymbolEditorDialog,
    kSizeEditorDialog,
    kPointEditorDialog,
    kEditorDialogCount
};
