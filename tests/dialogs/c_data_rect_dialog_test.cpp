/*
 * Tests the region dialog over CDataRect, which holds a region's fields, moves its rectangle with
 * buttons, scrapes the area the rectangle covers and keeps the region table. The fixture pushes
 * values in through EditValues and ApplyRect as the view would, and reads every field back from
 * the widgets through Shown. Pull goes the other way, from the widgets into the editor. The checks
 * cover the round trip of fields, each button's effect, the lock, the list's selection rules, keys
 * that must do nothing, the text picture's paste rules and the preview drawn word for word. The
 * last test builds the editor first and the window after it.
 */
#include "dialogs/c_data_rect_dialog.h"

#include "dialogs/fixed_pitch_font.h"
#include "editing/c_data_rect.h"
#include "engine/pelmariter.h"
#include "model/font_table.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/record_builders.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The controls that hold a field's value, in exchange order.
constexpr int kFieldControls[] = {CDataRect::kName,         CDataRect::kType,     CDataRect::kColor,
                                  CDataRect::kTextPicture,  CDataRect::kTop,      CDataRect::kLeft,
                                  CDataRect::kBottom,       CDataRect::kRight,    CDataRect::kSizeLabel,
                                  CDataRect::kSampledColor, CDataRect::kDistance, CDataRect::kRadius,
                                  CDataRect::kImageName,    CDataRect::kLock,     CDataRect::kResult,
                                  CDataRect::kCaution,      CDataRect::kList};

// The eight move buttons, which the lock must leave enabled.
constexpr int kMoveButtons[] = {CDataRect::kMoveN,  CDataRect::kMoveS,  CDataRect::kMoveE,
                                CDataRect::kMoveW,  CDataRect::kMoveNW, CDataRect::kMoveNE,
                                CDataRect::kMoveSE, CDataRect::kMoveSW};

class RegionDialogTest : public ::testing::Test {
protected:
    // The engine holds a 9 MB table map: never on the stack.
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    FakeUiServices ui;
    FakeEditorHost host;
    CDataRect rect{*engine, ui, host};
    QWidget mainFrame;
    // Declared after mainFrame so it is destroyed before its parent.
    std::unique_ptr<CDataRectDialog> dialog;
    // Each value the visibility handler reports, in order.
    std::vector<bool> visibility;

    void SetUp() override {
        dialog = std::make_unique<CDataRectDialog>(rect, &mainFrame);
        dialog->SetVisibilityHandler([this](bool shown) { visibility.push_back(shown); });
    }

    template <class Widget = QWidget> Widget* Control(int id) const {
        auto* widget = dialog->findChild<Widget*>(QString::number(id));
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }

    // What the control shows, read from the widget itself.
    QString Shown(int id) const {
        // Reads a field by widget kind: the text of edits, combos and labels, "checked" or
        // "unchecked" for buttons, the first selected row for the list, and "?" for any other
        // widget.
        QWidget* widget = Control(id);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) return edit->toPlainText();
        if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
        if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
        if (auto* list = qobject_cast<QListWidget*>(widget))
            return list->selectedItems().isEmpty() ? QString() : list->selectedItems().first()->text();
        return QStringLiteral("?");
    }

    // Keyed by id, so two snapshots compare field by field.
    std::map<int, QString> ShownFields() const {
        std::map<int, QString> shown;
        for (const int id : kFieldControls)
            shown[id] = Shown(id);
        return shown;
    }

    // The region the view would hand the editor: rectangle and type pushed into the fields.
    void Hold(const Rect& held, const std::string& type, const std::string& name = {}) {
        // Type and name are set first so that ApplyRect pushes them to the widgets together with
        // the rectangle.
        CDataRect::Values& values = rect.EditValues();
        values.type = type;
        values.name = name;
        rect.ApplyRect(held);
    }

    // Rect takes left, top, right, bottom in that order, as SameRect and the button table do.
    Rect ShownRect() const {
        return Rect{Shown(CDataRect::kLeft).toInt(), Shown(CDataRect::kTop).toInt(),
                    Shown(CDataRect::kRight).toInt(), Shown(CDataRect::kBottom).toInt()};
    }

    void Click(int id) { QTest::mouseClick(Control(id), Qt::LeftButton); }

    void ClickListRow(int row) {
        auto* list = Control<QListWidget>(CDataRect::kList);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
};

bool SameRect(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(RegionDialogTest, StartsHiddenWithTheCaptionAndNamesEveryControlByItsId) {
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->parentWidget(), &mainFrame);
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Data Region Editor"));
    EXPECT_EQ(Shown(CDataRect::kSizeLabel), QStringLiteral("128x128"));
    auto* type = Control<QComboBox>(CDataRect::kType);
    // The type combo holds exactly kTypeItems in order, cannot be edited and starts with nothing
    // chosen, index -1.
    ASSERT_EQ(type->count(), static_cast<int>(CDataRect::kTypeItems.size()));
    for (int i = 0; i < type->count(); ++i)
        EXPECT_EQ(type->itemText(i).toStdString(), CDataRect::kTypeItems[i]);
    EXPECT_FALSE(type->isEditable());
    EXPECT_EQ(type->currentIndex(), -1);
    for (const int id : {CDataRect::kSampledColor, CDataRect::kDistance, CDataRect::kResult})
        EXPECT_TRUE(Control<QLineEdit>(id)->isReadOnly()) << id;
    for (const int id : {CDataRect::kLock, CDataRect::kCaution})
        EXPECT_TRUE(Control<QAbstractButton>(id)->isCheckable()) << id;
    for (const int id : {CDataRect::kName, CDataRect::kImageName})
        EXPECT_EQ(Control<QLineEdit>(id)->maxLength(), 31) << id;
    // Only looked up: Control fails the test for any of these ids with no widget.
    for (const int id : {CDataRect::kLoad, CDataRect::kSave, CDataRect::kErase, CDataRect::kScrape,
                         CDataRect::kSaveImage, CDataRect::kCollectText, CDataRect::kUseSampledColor,
                         CDataRect::kPreview, CDataRect::kColorSwatch, CDataRect::kSampledSwatch})
        Control(id);

    engine->tableMap.regions.Add(MakeRegion("alpha", 1, 2, 3, 4));
    engine->tableMap.regions.Add(MakeRegion("beta", 1, 2, 3, 4));
    dialog->show();
    // The caption with the count, 2 of 256, is expected after the list holds two regions and a
    // button handler has run.
    Click(CDataRect::kMoveN);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Data Region Editor (2/256 points)");
}

TEST_F(RegionDialogTest, EveryFieldShowsItsValueAndReadsItBack) {
    engine->tableMap.regions.Add(MakeRegion("alpha", 1, 2, 3, 4));
    engine->tableMap.regions.Add(MakeRegion("caf\xE9", 1, 2, 3, 4));
    dialog->show();

    CDataRect::Values sent;
    sent.name = "na\xEFve";
    sent.type = "Hash2";
    sent.color = "00a1b2c3";
    // CRLF line ends show as LF in the widget and come back as CRLF on Pull.
    sent.textPicture = "X X\r\n XX\r\n";
    sent.top = 5;
    sent.left = -3; // from a button or the view: the digits-only edit still shows it
    sent.bottom = 11;
    sent.right = 17;
    sent.sizeLabel = "20x6";
    sent.sampledColor = "00102030";
    sent.distance = 42;
    sent.radius = -7;
    sent.imageName = "chip";
    sent.lock = 1;
    sent.result = "r\xE9sultat";
    sent.caution = 1;
    sent.listSelection = "caf\xE9";
    rect.EditValues() = sent;
    // ApplyRect with the editor's own rectangle pushes all the edited values to the widgets.
    rect.ApplyRect(rect.GetRect());

    const std::map<int, QString> expected = {
        {CDataRect::kName, QString::fromUtf8("naïve")},
        {CDataRect::kType, QStringLiteral("Hash2")},
        {CDataRect::kColor, QStringLiteral("00a1b2c3")},
        {CDataRect::kTextPicture, QStringLiteral("X X\n XX\n")},
        {CDataRect::kTop, QStringLiteral("5")},
        {CDataRect::kLeft, QStringLiteral("-3")},
        {CDataRect::kBottom, QStringLiteral("11")},
        {CDataRect::kRight, QStringLiteral("17")},
        {CDataRect::kSizeLabel, QStringLiteral("20x6")},
        {CDataRect::kSampledColor, QStringLiteral("00102030")},
        {CDataRect::kDistance, QStringLiteral("42")},
        {CDataRect::kRadius, QStringLiteral("-7")},
        {CDataRect::kImageName, QStringLiteral("chip")},
        {CDataRect::kLock, QStringLiteral("checked")},
        {CDataRect::kResult, QString::fromUtf8("résultat")},
        {CDataRect::kCaution, QStringLiteral("checked")},
        {CDataRect::kList, QString::fromUtf8("café")},
    };
    EXPECT_EQ(ShownFields(), expected);

    // The values are cleared first, so every value Pull restores must have come from a widget.
    rect.EditValues() = CDataRect::Values{};
    rect.Pull();
    const CDataRect::Values& got = rect.GetValues();
    EXPECT_EQ(got.name, sent.name);
    EXPECT_EQ(got.type, sent.type);
    EXPECT_EQ(got.color, sent.color);
    EXPECT_EQ(got.textPicture, sent.textPicture);
    EXPECT_EQ(got.top, sent.top);
    EXPECT_EQ(got.left, sent.left);
    EXPECT_EQ(got.bottom, sent.bottom);
    EXPECT_EQ(got.right, sent.right);
    EXPECT_EQ(got.sizeLabel, sent.sizeLabel);
    EXPECT_EQ(got.sampledColor, sent.sampledColor);
    EXPECT_EQ(got.distance, sent.distance);
    EXPECT_EQ(got.radius, sent.radius);
    EXPECT_EQ(got.imageName, sent.imageName);
    EXPECT_EQ(got.lock, sent.lock);
    EXPECT_EQ(got.result, sent.result);
    EXPECT_EQ(got.caution, sent.caution);
    EXPECT_EQ(got.listSelection, sent.listSelection);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RegionDialogTest, TheCoordinateEditsTakeDigitsOnlyAndMayBeEmptied) {
    dialog->show();
    Hold(Rect{10, 20, 30, 40}, "None");
    auto* left = Control<QLineEdit>(CDataRect::kLeft);
    left->setFocus();
    left->selectAll();
    // The edit drops the minus sign, the letter and the blank from "-7a 5", leaving "75", and two
    // backspaces show an empty edit is allowed.
    QTest::keyClicks(left, QStringLiteral("-7a 5"));
    EXPECT_EQ(left->text(), QStringLiteral("75"));
    EXPECT_EQ(left->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QTest::keyClick(left, Qt::Key_Backspace);
    QTest::keyClick(left, Qt::Key_Backspace);
    EXPECT_EQ(left->text(), QString());
}

// A button's caption and what one click of it does to the held rectangle's edges.
struct ButtonCase {
    int id;
    const char* caption;
    int left, top, right, bottom;
};
// Each row's four numbers are added to left, top, right and bottom; for example, GrowAll turns
// {10, 20, 30, 40} into {9, 19, 31, 41}.
const ButtonCase kButtonCases[] = {
    {CDataRect::kShrinkRight, "|", 0, 0, -1, 0},  {CDataRect::kGrowRight, "||", 0, 0, 1, 0},
    {CDataRect::kGrowLeft, "||", -1, 0, 0, 0},    {CDataRect::kShrinkLeft, "|", 1, 0, 0, 0},
    {CDataRect::kShrinkBottom, "-", 0, 0, 0, -1}, {CDataRect::kGrowBottom, "=", 0, 0, 0, 1},
    {CDataRect::kGrowTop, "=", 0, -1, 0, 0},      {CDataRect::kShrinkTop, "-", 0, 1, 0, 0},
    {CDataRect::kGrowAll, "O", -1, -1, 1, 1},     {CDataRect::kShrinkAll, "o", 1, 1, -1, -1},
    {CDataRect::kMoveN, "&N", 0, -1, 0, -1},      {CDataRect::kMoveS, "&S", 0, 1, 0, 1},
    {CDataRect::kMoveE, "&E", 1, 0, 1, 0},        {CDataRect::kMoveW, "&W", -1, 0, -1, 0},
    {CDataRect::kMoveNW, "&NW", -1, -1, -1, -1},  {CDataRect::kMoveNE, "&NE", 1, -1, 1, -1},
    {CDataRect::kMoveSE, "&SE", 1, 1, 1, 1},      {CDataRect::kMoveSW, "&SW", -1, 1, -1, 1},
};

// Each button is checked both in the editor's rectangle and in the four coordinate edits, from the
// same starting rectangle.
TEST_F(RegionDialogTest, EachRectangleButtonMovesItsOwnEdges) {
    dialog->show();
    for (const ButtonCase& c : kButtonCases) {
        SCOPED_TRACE(c.id);
        Hold(Rect{10, 20, 30, 40}, "None");
        EXPECT_EQ(Control<QAbstractButton>(c.id)->text(), QString::fromLatin1(c.caption));
        Click(c.id);
        const Rect expected{10 + c.left, 20 + c.top, 30 + c.right, 40 + c.bottom};
        EXPECT_TRUE(SameRect(rect.GetRect(), expected));
        EXPECT_TRUE(SameRect(ShownRect(), expected));
    }
}

// The lock disables every size control, while moves still shift all four edges: MoveSE turns {10,
// 20, 30, 40} into {11, 21, 31, 41}.
TEST_F(RegionDialogTest, TheLockDisablesTheSizeControlsButNotTheMoves) {
    dialog->show();
    Hold(Rect{10, 20, 30, 40}, "None");
    Click(CDataRect::kLock);
    EXPECT_EQ(Shown(CDataRect::kLock), QStringLiteral("checked"));
    for (const int id : CDataRect::kSizeControls)
        EXPECT_FALSE(Control(id)->isEnabled()) << id;
    for (const int id : kMoveButtons)
        EXPECT_TRUE(Control(id)->isEnabled()) << id;
    EXPECT_TRUE(Control(CDataRect::kLock)->isEnabled());

    Click(CDataRect::kMoveSE);
    EXPECT_TRUE(SameRect(ShownRect(), Rect{11, 21, 31, 41}));

    Click(CDataRect::kLock);
    EXPECT_EQ(Shown(CDataRect::kLock), QStringLiteral("unchecked"));
    for (const int id : CDataRect::kSizeControls)
        EXPECT_TRUE(Control(id)->isEnabled()) << id;
}

TEST_F(RegionDialogTest, CollectTextIsEnabledForTextTypesOnly) {
    dialog->show();
    const struct {
        const char* type;
        bool enabled;
    } cases[] = {{"Text1", true}, {"Color", false}, {"Text3", true}, {"Hash0", false}};
    // The cases alternate text and non-text types, so both enabling and disabling are seen; MoveN
    // is clicked so that a handler runs before each check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Hold(Rect{10, 20, 30, 40}, c.type);
        Click(CDataRect::kMoveN);
        EXPECT_EQ(Control(CDataRect::kCollectText)->isEnabled(), c.enabled);
    }
}

TEST_F(RegionDialogTest, FillingTheListRunsNoHandlerWhileAUserSelectionLoadsThatRegion) {
    engine->tableMap.regions.Add(MakeRegion("alpha", 1, 2, 3, 4));
    engine->tableMap.regions.Add(MakeRegion("beta", 5, 6, 25, 26));
    engine->tableMap.regions.Add(MakeRegion("caf\xE9", 7, 8, 9, 10));
    // A region with a typed name is held before the first show, and host.calls is cleared, so any
    // host call seen afterwards comes from the dialog.
    Hold(Rect{10, 20, 30, 40}, "None", "keep");
    host.calls.clear();

    // The list fill on show must neither load a region nor call the host.
    dialog->show();
    auto* list = Control<QListWidget>(CDataRect::kList);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("alpha"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("beta"));
    EXPECT_EQ(list->item(2)->text(), QString::fromUtf8("café"));
    EXPECT_EQ(Shown(CDataRect::kName), QStringLiteral("keep"));
    EXPECT_TRUE(SameRect(ShownRect(), Rect{10, 20, 30, 40}));
    EXPECT_TRUE(host.calls.empty());

    // A user selection loads the region and asks the host for exactly one refresh, "tables
    // edited".
    const std::vector<std::string> oneRefresh = {"tables edited"};
    ClickListRow(1);
    EXPECT_EQ(Shown(CDataRect::kName), QStringLiteral("beta"));
    EXPECT_TRUE(SameRect(ShownRect(), Rect{5, 6, 25, 26}));
    EXPECT_EQ(host.calls, oneRefresh);

    // Clicking the item already selected loads it again over what was typed.
    Control<QLineEdit>(CDataRect::kLeft)->setText(QStringLiteral("99"));
    host.calls.clear();
    ClickListRow(1);
    EXPECT_EQ(Shown(CDataRect::kLeft), QStringLiteral("5"));
    EXPECT_EQ(host.calls, oneRefresh);

    host.calls.clear();
    // Down moves from row 1 to row 2 and loads that region, as a click does.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(Shown(CDataRect::kName), QString::fromUtf8("café"));
    EXPECT_EQ(rect.GetValues().name, "caf\xE9");
    EXPECT_EQ(host.calls, oneRefresh);
}

// Hiding keeps what was typed, pulls none of it into the editor and calls no host. The handler
// reports false and then true.
TEST_F(RegionDialogTest, EscapeAndTheCloseBoxHideTheWindowAndKeepItsFields) {
    enum Way { kEscape, kCloseBox };
    for (const Way way : {kEscape, kCloseBox}) {
        SCOPED_TRACE(way);
        dialog->show();
        auto* name = Control<QLineEdit>(CDataRect::kName);
        name->setText(QStringLiteral("typed"));
        visibility.clear();
        host.calls.clear();

        if (way == kEscape)
            QTest::keyClick(name, Qt::Key_Escape);
        else
            dialog->close();

        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(visibility, std::vector<bool>{false});
        EXPECT_EQ(name->text(), QStringLiteral("typed"));
        EXPECT_EQ(rect.GetValues().name, ""); // nothing was pulled
        EXPECT_TRUE(host.calls.empty());

        dialog->show();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(visibility, (std::vector<bool>{false, true}));
        EXPECT_EQ(name->text(), QStringLiteral("typed"));
    }
}

// Enter on each of these controls must not save, load, erase, grow, toggle or reselect; after
// every key press all fields are compared with the snapshot.
TEST_F(RegionDialogTest, EnterChangesNothing) {
    engine->tableMap.regions.Add(MakeRegion("alpha", 1, 2, 3, 4));
    dialog->show();
    Hold(Rect{10, 20, 30, 40}, "Color", "alpha");
    // Typed, not saved: a Save pressed by Enter would store it.
    Control<QLineEdit>(CDataRect::kName)->setText(QStringLiteral("fresh"));
    const std::map<int, QString> before = ShownFields();
    host.calls.clear();

    // The text picture is left out: there Enter breaks a line, as in any multi-line edit.
    for (const int id :
         {CDataRect::kName, CDataRect::kLeft, CDataRect::kSave, CDataRect::kLoad, CDataRect::kErase,
          CDataRect::kGrowAll, CDataRect::kLock, CDataRect::kType, CDataRect::kList}) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(id);
            QWidget* target = Control(id);
            target->setFocus();
            QTest::keyClick(target, key);
            EXPECT_EQ(ShownFields(), before);
            EXPECT_TRUE(dialog->isVisible());
        }
    }
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(engine->tableMap.regions.Count(), 1);
    EXPECT_EQ(engine->tableMap.regions.Find("fresh"), 0);
    EXPECT_EQ(rect.GetValues().name, "alpha");
}

// The person splits two glyphs that touch by typing blanks over the column between them: Collect Text reads
// the picture as it stands and stores two glyphs where the drawn picture gave one.
TEST_F(RegionDialogTest, CollectTextReadsThePictureAsTypedOver) {
    // Ink, as the scrape draws it:  "X  " / "XXX" / "XXX".
    std::vector<std::uint32_t> frame(6 * 5, 0);
    static constexpr std::pair<int, int> kInk[] = {{1, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}};
    for (const auto& [x, y] : kInk)
        frame[static_cast<std::size_t>(y * 6 + x)] = 0xFFFFFF;
    ASSERT_TRUE(engine->grabber.InjectFrame(6, 5, frame));
    dialog->show();
    // The region's colour field holds the ink's word.
    rect.EditValues().color = "00ffffff";
    Hold(Rect{0, 0, 6, 5}, "Text0");
    Click(CDataRect::kScrape);
    auto* picture = Control<QPlainTextEdit>(CDataRect::kTextPicture);
    ASSERT_EQ(picture->toPlainText(), QStringLiteral("X  \nXXX\nXXX\n   \n"));
    // Its columns line up.
    EXPECT_TRUE(DrawsFixedPitch(picture->font())) << picture->font().family().toStdString();

    // The middle column of the two lower lines typed over with blanks.
    picture->setFocus();
    // Ctrl+Home goes to the first line. Each pass moves down a line, past its first character,
    // selects the second character and types a blank over it.
    QTest::keyClick(picture, Qt::Key_Home, Qt::ControlModifier);
    for (int line = 0; line < 2; ++line) {
        QTest::keyClick(picture, Qt::Key_Down);
        QTest::keyClick(picture, Qt::Key_Home);
        QTest::keyClick(picture, Qt::Key_Right);
        QTest::keyClick(picture, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClicks(picture, QStringLiteral(" "));
    }
    ASSERT_EQ(picture->toPlainText(), QStringLiteral("X  \nX X\nX X\n   \n"));

    Click(CDataRect::kCollectText);
    const FontTable& font = engine->tableMap.fonts[0];
    // An empty slot 3 means exactly two glyphs were stored, in slots 1 and 2.
    ASSERT_EQ(font.CharAt(3), 0) << "two glyphs, no more";
    EXPECT_EQ(font.Slot(1).width, 1);
    // The left column is inked in three lines and gets three set bits; the right column in two
    // lines and gets two.
    EXPECT_EQ(font.Slot(1).columns[0], 0b111u);
    EXPECT_EQ(font.Slot(2).width, 1);
    EXPECT_EQ(font.Slot(2).columns[0], 0b11u);
    // Storing glyphs ends with the host being asked to refresh the fonts.
    EXPECT_EQ(host.calls.back(), "tables fonts");
    EXPECT_TRUE(ui.messages.empty());
}

// What the clipboard or a drag may offer: data without text changes nothing by any route (Qt's own paste
// of data without any format into an editable text edit ends the program); text goes in.
TEST_F(RegionDialogTest, TheTextPictureTakesTextOnlyByEveryRoute) {
    dialog->show();
    auto* picture = Control<QPlainTextEdit>(CDataRect::kTextPicture);
    const QString drawn = QStringLiteral("X X\n XX\n");
    using Offer = std::function<QMimeData*()>;
    const struct {
        const char* what;
        Offer offer;
        bool pastes;
    } offers[] = {
        {"no format at all", [] { return new QMimeData; }, false},
        {"an image only",
         [] {
             auto* data = new QMimeData;
             data->setImageData(QImage(2, 2, QImage::Format_RGB32));
             return data;
         },
         false},
        {"an empty text",
         [] {
             auto* data = new QMimeData;
             data->setText(QString());
             return data;
         },
         false},
        {"text",
         [] {
             auto* data = new QMimeData;
             data->setText(QStringLiteral("new"));
             return data;
         },
         true},
    };
    // Returns an action that presses the given key with the given modifiers on the picture.
    const auto paste = [picture](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        return [=] { QTest::keyClick(picture, key, modifiers); };
    };
    const struct {
        const char* what;
        std::function<void(const Offer&)> route;
    } routes[] = {
        {"Ctrl+V",
         [&](const Offer& offer) {
             QGuiApplication::clipboard()->setMimeData(offer());
             paste(Qt::Key_V, Qt::ControlModifier)();
         }},
        {"Shift+Insert",
         [&](const Offer& offer) {
             QGuiApplication::clipboard()->setMimeData(offer());
             paste(Qt::Key_Insert, Qt::ShiftModifier)();
         }},
        // The menu was opened while the clipboard held text; another program emptied it before the click.
        {"the context menu's Paste",
         [&](const Offer& offer) {
             auto* text = new QMimeData;
             text->setText(QStringLiteral("earlier"));
             QGuiApplication::clipboard()->setMimeData(text);
             // The menu is built while the clipboard holds text, so its Paste action is enabled;
             // the offer then replaces the clipboard before the action fires.
             std::unique_ptr<QMenu> menu(picture->createStandardContextMenu());
             auto* pasteItem = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
             ASSERT_NE(pasteItem, nullptr);
             ASSERT_TRUE(pasteItem->isEnabled());
             QGuiApplication::clipboard()->setMimeData(offer());
             pasteItem->trigger();
         }},
        {"a drop",
         [&](const Offer& offer) {
             // No clipboard takes this data, so the route keeps ownership itself and frees it
             // after the drop.
             std::unique_ptr<QMimeData> data(offer());
             const QPointF at(2, 2);
             QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(picture->viewport(), &enter);
             QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(picture->viewport(), &drop);
         }},
    };
    // All 16 route and offer pairs start from the same drawn picture, fully selected, so any paste
    // would replace it.
    for (const auto& route : routes) {
        for (const auto& offer : offers) {
            SCOPED_TRACE(std::string(route.what) + ", " + offer.what);
            rect.EditValues().textPicture = "X X\r\n XX\r\n";
            rect.ApplyRect(rect.GetRect());
            ASSERT_EQ(picture->toPlainText(), drawn);
            picture->setFocus();
            picture->selectAll();
            route.route(offer.offer);
            // Only a non-empty text goes in; the other three offers must leave the picture exactly
            // as drawn.
            if (offer.pastes)
                EXPECT_TRUE(picture->toPlainText().contains(QStringLiteral("new")));
            else
                EXPECT_EQ(picture->toPlainText(), drawn);
        }
    }
    EXPECT_TRUE(dialog->isVisible());

    // A pasted text is what the next pull reads.
    QGuiApplication::clipboard()->setText(QStringLiteral("X\nX"));
    picture->selectAll();
    QTest::keyClick(picture, Qt::Key_V, Qt::ControlModifier);
    rect.Pull();
    EXPECT_EQ(rect.GetValues().textPicture, "X\r\nX");
}

TEST_F(RegionDialogTest, ThePreviewAndSwatchesShowTheExactWordsOnePerDevicePixel) {
    // Red, green and blue all differ in every pixel, so a swap of red and blue cannot go unseen.
    std::vector<std::uint32_t> frame;
    for (std::uint32_t y = 0; y < 4; ++y)
        for (std::uint32_t x = 0; x < 8; ++x)
            frame.push_back((0x10 + x) << 16 | (0x40 + y) << 8 | 0xC0);
    ASSERT_TRUE(engine->grabber.InjectFrame(8, 4, frame));
    dialog->show();
    rect.EditValues().color = "00c01040";
    Hold(Rect{0, 0, 8, 4}, "Image");
    Click(CDataRect::kScrape);

    const auto& words = rect.Preview();
    ASSERT_EQ(words[0], 0x1040C0u);
    // Word (7, 3) at row pitch kPreviewWidth has red 0x17, green 0x43 and blue 0xC0, which is
    // 0x1743C0.
    ASSERT_EQ(words[CDataRect::kPreviewWidth * 3 + 7], 0x1743C0u);

    auto* preview = Control<PixelPicture>(CDataRect::kPreview);
    ASSERT_EQ(preview->devicePixelRatioF(), 1.0);
    EXPECT_EQ(preview->contentsRect().size(), QSize(CDataRect::kPreviewWidth, CDataRect::kPreviewHeight));
    const QImage shown = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = preview->contentsRect().topLeft();
    int wrong = 0;
    for (int y = 0; y < CDataRect::kPreviewHeight; ++y)
        for (int x = 0; x < CDataRect::kPreviewWidth; ++x)
            wrong += (shown.pixel(origin + QPoint(x, y)) & 0xFFFFFFu) !=
                     words[static_cast<std::size_t>(y * CDataRect::kPreviewWidth + x)];
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(qRed(shown.pixel(origin)), 0x10);
    EXPECT_EQ(qBlue(shown.pixel(origin)), 0xC0);
    // (127, 63) lies past the 8 x 4 frame, so it shows the grey fill.
    EXPECT_EQ(shown.pixel(origin + QPoint(127, 63)) & 0xFFFFFFu, CDataRect::kPreviewGrey);

    const struct {
        int id;
        std::uint32_t word;
    } swatches[] = {{CDataRect::kColorSwatch, 0xC01040}, {CDataRect::kSampledSwatch, rect.SampledSwatch()}};
    // Non-zero, so a swatch left black cannot pass the check.
    EXPECT_NE(rect.SampledSwatch(), 0u);
    for (const auto& swatch : swatches) {
        SCOPED_TRACE(swatch.id);
        auto* picture = Control<PixelPicture>(swatch.id);
        EXPECT_EQ(picture->contentsRect().size(), QSize(16, 16));
        const QImage swatchShown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint corner = picture->contentsRect().topLeft();
        EXPECT_EQ(swatchShown.pixel(corner) & 0xFFFFFFu, swatch.word);
        EXPECT_EQ(swatchShown.pixel(corner + QPoint(15, 15)) & 0xFFFFFFu, swatch.word);
    }
}

TEST_F(RegionDialogTest, TheEditorOutlivesItsWindow) {
    dialog->show();
    Hold(Rect{10, 20, 30, 40}, "None");
    dialog.reset();
    // MoveE still runs after the window is gone: {10, 20, 30, 40} becomes {11, 20, 31, 40}.
    rect.OnButton(CDataRect::kMoveE);
    EXPECT_TRUE(SameRect(rect.GetRect(), Rect{11, 20, 31, 40}));
}

} // namespace

// A window made after the editor's state changed starts with that state in its fields, so the first pull
// (the reset after a table map is opened) reads it back instead of failing on empty fields.
TEST(RegionDialogStart, TheNewWindowShowsTheStateAndTheFirstResetIsQuiet) {
    auto engine = std::make_unique<pelmariter>();
    engine->tableMap.regions.Add(MakeRegion("p0name", 5, 6, 25, 16));
    FakeUiServices ui;
    FakeEditorHost host;
    CDataRect rect{*engine, ui, host};
    rect.SelectRegion("p0name"); // no window yet: the state only
    QWidget mainFrame;
    CDataRectDialog dialog(rect, &mainFrame);
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QString::number(CDataRect::kName))->text(),
              QStringLiteral("p0name"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QString::number(CDataRect::kRight))->text(), QStringLiteral("25"));

    // The reset reads back the fields filled at construction, raises no message and leaves the
    // name empty.
    rect.Reset();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(rect.GetValues().name, "");
}
