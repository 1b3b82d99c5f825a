#include "shell/modeless_editors.h"

#include "editing/ui_services.h"

#include <QDialog>
#include <QEvent>
#include <QWidget>
#include <cstdio>

namespace {

std::size_t Index(EditorDialog editor) {
    return static_cast<std::size_t>(editor);
}

bool Valid(EditorDialog editor) {
    return editor >= 0 && editor < kEditorDialogCount;
}

} // namespace

ModelessEditors::ModelessEditors(UiServices& ui) : ui_(ui) {}

ModelessEditors::~ModelessEditors() {
    for (Row& row : rows_) {
        if (row.window) row.window->removeEventFilter(this);
    }
}

void ModelessEditors::Register(EditorDialog editor, Factory factory, Reset reset) {
    if (!Valid(editor)) return;
    rows_[Index(editor)].factory = std::move(factory);
    rows_[Index(editor)].reset = std::move(reset);
}

bool ModelessEditors::IsRegistered(EditorDialog editor) const {
    return Valid(editor) && static_cast<bool>(rows_[Index(editor)].factory);
}

void ModelessEditors::CreateEditorDialogs() {
    if (created_) return;
    // Set before the first window: a dialog that cannot be made is never tried again.
    created_ = true;
    for (int i = 0; i < kEditorDialogCount; ++i) {
        const auto editor = static_cast<EditorDialog>(i);
        if (IsRegistered(editor)) CreateEditorDialog(editor);
    }
}

bool ModelessEditors::CreateEditorDialog(EditorDialog editor) {
    Row& row = rows_[Index(editor)];
    QDialog* window = parent_ ? row.factory(parent_) : nullptr;
    if (window == nullptr) {
        char text[64];
        std::snprintf(text, sizeof text, "Error creating %s Dialog", kDisplayNames[Index(editor)]);
        ui_.MessageBox(text);
        return false;
    }
    window->hide();
    window->installEventFilter(this);
    row.window = window;
    return true;
}

void ModelessEditors::Show(EditorDialog editor) {
    if (!Valid(editor)) return;
    QDialog* window = rows_[Index(editor)].window;
    if (window != nullptr && !window->isVisible()) window->show();
}

bool ModelessEditors::IsVisible(EditorDialog editor) const {
    const QDialog* window = Window(editor);
    return window != nullptr && window->isVisible();
}

std::array<bool, kEditorDialogCount> ModelessEditors::Visibility() const {
    std::array<bool, kEditorDialogCount> visible{};
    for (int i = 0; i < kEditorDialogCount; ++i)
        visible[static_cast<std::size_t>(i)] = IsVisible(static_cast<EditorDialog>(i));
    return visible;
}

QDialog* ModelessEditors::Window(EditorDialog editor) const {
    return Valid(editor) ? rows_[Index(editor)].window.data() : nullptr;
}

void ModelessEditors::OnRefreshEditors() {
    if (!created_) return;
    for (const EditorDialog editor : {kRegionEditorDialog, kImageEditorDialog, kFontEditorDialog}) {
        const Row& row = rows_[Index(editor)];
        if (row.reset) row.reset();
    }
}

bool ModelessEditors::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && visibilityChanged_) {
        visibilityChanged_();
    }
    return QObject::eventFilter(watched, event);
}
