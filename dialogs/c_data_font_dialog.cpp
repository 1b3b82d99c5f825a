/*
 * Builds the font editor's window: a pixel picture, code and character fields, command buttons, a
 * tab bar of font groups and a wrapping list of entries. Each control is bound to a CDataFont
 * control id, and each user action goes to the matching CDataFont handler. The logic answers
 * through RefreshState, the callback handed to EditorDialog, which pulls the title, group, entries
 * and picture back from CDataFont. Signals are blocked while a refresh writes the tabs and list,
 * so redrawing never comes back as a user action.
 */
#include "dialogs/c_data_font_dialog.h"

#include "dialogs/fixed_pitch_font.h"
#include "dialogs/pixel_picture.h"
#include "dialogs/qt_text.h"
#include "editing/c_data_font.h"
#include "editing/ui_text.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QVBoxLayout>
#include <optional>
#include <utility>

namespace {

// Hands a committed label to the logic instead of writing it into the item: the logic decides what the
// entry shows. It is handed over once the view has closed the editor (Deliver, on closeEditor), since what
// the logic then shows may rebuild the list. A cancelled edit (Escape) commits nothing.
class LabelDelegate : public QStyledItemDelegate {
public:
    LabelDelegate(std::function<void(int, const QString&)> commit, QObject* parent)
        : QStyledItemDelegate(parent), commit_(std::move(commit)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // Drops text left from an earlier edit, so a cancelled edit, which never reaches
        // setModelData, delivers nothing.
        pending_.reset();
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        // Records the row and text instead of writing the model; the item keeps its old text until
        // the logic refreshes the list. An editor that is not a QLineEdit leaves nothing pending.
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) pending_.emplace(index.row(), edit->text());
    }

    void Deliver() {
        if (!pending_) return;
        // std::exchange empties pending_ before commit_ runs, so a commit that rebuilds the list,
        // or a second closeEditor, cannot deliver the same edit twice.
        const auto [row, text] = *std::exchange(pending_, std::nullopt);
        commit_(row, text);
    }

private:
    std::function<void(int, const QString&)> commit_;
    mutable std::optional<std::pair<int, QString>> pending_;
};

} // namespace

CDataFontDialog::CDataFontDialog(CDataFont& font, QWidget* mainFrame)
    : EditorDialog(font, mainFrame, [this] { RefreshState(); }), font_(font) {
    setWindowTitle(ToQString(CDataFont::kCaption));
    SetLongestTitle(ToQString(CDataFont::LongestTitle()));
    setFont(FixedPitchFont(10));
    BuildControls();

    // Called only after every control is created and bound to its id.
    font_.OnInitDialog();
}

void CDataFontDialog::BuildControls() {
    // Only Save, the default button, answers Enter.
    auto button = [this](int id, const QString& text) {
        return Fields().BindButton(id, text, this, [this, id] { font_.OnButton(id); });
    };

    picture_ = new PixelPicture(CDataFont::kPictureWidth, CDataFont::kPictureHeight, this);
    Fields().Bind(CDataFont::kPicture, picture_);

    auto* code = new QLabel(this);
    code->setAlignment(Qt::AlignCenter);
    Fields().Bind(CDataFont::kCodeText, code);
    auto* character = new QLineEdit(this);
    character->setMaxLength(1);
    character->setAlignment(Qt::AlignCenter);
    // Two M widths plus a margin, though the field takes a single character.
    character->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 12);
    Fields().Bind(CDataFont::kCharText, character);
    QPushButton* save = button(CDataFont::kSave, QStringLiteral("&Save"));
    save->setDefault(true);

    auto* controls = new QGridLayout;
    controls->addWidget(button(CDataFont::kErase, QStringLiteral("&Erase")), 0, 0);
    controls->addWidget(button(CDataFont::kRefresh, QStringLiteral("&Refresh")), 0, 1);
    controls->addWidget(button(CDataFont::kSort, QStringLiteral("Sort")), 1, 0);
    controls->addWidget(button(CDataFont::kSortAscii, QStringLiteral("Sort Ascii")), 2, 0, 1, 2);
    controls->addWidget(code, 3, 0);
    controls->addWidget(character, 4, 0, Qt::AlignHCenter);
    controls->addWidget(save, 4, 1);
    controls->setRowStretch(5, 1);

    tabs_ = new QTabBar(this);
    for (int group = 0; group < CDataFont::kGroupCount; ++group)
        tabs_->addTab(ToQString(CDataFont::TabText(group)));
    tabs_->setExpanding(false);
    Fields().Bind(CDataFont::kTabs, tabs_);
    connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) { font_.OnTabSelChange(tab); });

    list_ = new QListWidget(this);
    list_->setViewMode(QListView::ListMode);
    list_->setFlow(QListView::LeftToRight);
    list_->setWrapping(true);
    list_->setResizeMode(QListView::Adjust);
    list_->setUniformItemSizes(true);
    // Each cell is 16 pixels wide and one text line plus 4 tall; with uniform sizes and wrapping,
    // the entries flow left to right in rows.
    list_->setGridSize(QSize(16, fontMetrics().height() + 4));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSortingEnabled(false);
    // Editing starts on a click into an already selected item or on the platform's edit key, not
    // on a double click.
    list_->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    auto* labels = new LabelDelegate(
        [this](int row, const QString& text) { font_.OnEndLabelEdit(row, FromQString(text)); }, list_);
    list_->setItemDelegate(labels);
    // After the view's own handler of the same signal, which lets go of the editor.
    connect(labels, &QAbstractItemDelegate::closeEditor, this, [labels] { labels->Deliver(); });
    list_->setMinimumHeight(list_->gridSize().height() * 5);
    Fields().Bind(CDataFont::kList, list_);
    connect(list_, &QListWidget::itemSelectionChanged, this, &CDataFontDialog::OnListSelectionChanged);

    auto* top = new QHBoxLayout;
    top->addWidget(picture_, 0, Qt::AlignTop);
    top->addLayout(controls, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabs_);
    layout->addWidget(list_, 1);
}

void CDataFontDialog::RefreshState() {
    setWindowTitle(ToQString(font_.Title()));
    {
        const QSignalBlocker blocker(tabs_);
        // Blocked so that setting the group from the logic does not call OnTabSelChange back.
        tabs_->setCurrentIndex(font_.FontGroup());
    }
    RefreshList();
    picture_->SetPixels(font_.Picture().data());
}

void CDataFontDialog::RefreshList() {
    const std::vector<CDataFont::Entry>& entries = font_.ListEntries();
    // The blocker lasts through the rebuild and setCurrentRow, so no itemSelectionChanged reaches
    // OnItemChanged from here.
    const QSignalBlocker blocker(list_);
    const int count = static_cast<int>(entries.size());
    // Rebuilt only when the number changed: a label edit rewrites one text while its editor closes.
    if (list_->count() != count) {
        list_->clear();
        for (const CDataFont::Entry& entry : entries) {
            // Entry texts are Latin-1 and are converted to UTF-8 before they become a QString.
            auto* item = new QListWidgetItem(ToQString(Latin1ToUtf8(entry.text)), list_);
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
    } else {
        for (int i = 0; i < count; ++i) {
            const QString text = ToQString(Latin1ToUtf8(entries[static_cast<std::size_t>(i)].text));
            if (list_->item(i)->text() != text) list_->item(i)->setText(text);
        }
    }
    const int selected = font_.SelectedEntry();
    // A negative or out-of-range selection clears the current row: with 5 entries, a selection of
    // 7 gives -1.
    list_->setCurrentRow(selected >= 0 && selected < count ? selected : -1);
}

void CDataFontDialog::OnListSelectionChanged() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    // Reports the row of the single selected item, or -1 when nothing is selected.
    font_.OnItemChanged(selected.isEmpty() ? -1 : list_->row(selected.first()));
}

void CDataFontDialog::Shown() {
    font_.OnShowWindow(true);
}

void CDataFontDialog::Hidden() {
    font_.OnShowWindow(false);
}
