/*
 * Builds the wizard's window of thirteen buttons, each bound by its control id through buttons_ to
 * a lambda that calls wizard_.OnButton with that id, so the dialog holds no logic of its own. The
 * four chair buttons fill the left column of a top grid, the master tools fill its right column,
 * and the chips and cards group boxes stack below the grid. The window keeps a fixed size, and the
 * tab order is chained by hand once every button exists.
 */
#include "dialogs/c_app_bruskavel_dialog.h"

#include "editing/c_app_bruskavel.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

CAppBruskavelDialog::CAppBruskavelDialog(CAppBruskavel& wizard, QWidget* mainFrame)
    : ModelessDialog(mainFrame), wizard_(wizard) {
    setWindowTitle(QStringLiteral("Bruskavel Wizard"));

    // No default button: Enter must not press anything.
    auto button = [&](int id, const char* text) {
        // The id is captured by value, so each button keeps its own command after this lambda has
        // returned.
        return buttons_.BindButton(id, QString::fromLatin1(text), this, [this, id] { wizard_.OnButton(id); });
    };

    // Chair layout on the left, the master tools on the right.
    auto* top = new QGridLayout;
    QPushButton* createAnchors = button(CAppBruskavel::kCreateAnchors, "&Create Anchors");
    QPushButton* createChair0 = button(CAppBruskavel::kCreateChair0, "Create Chair 0");
    QPushButton* cloneChair0 = button(CAppBruskavel::kCloneChair0, "Clone Chair 0");
    QPushButton* collectBalance = button(CAppBruskavel::kCollectBalanceText, "Collect Balance Text");
    top->addWidget(createAnchors, 0, 0);
    top->addWidget(createChair0, 1, 0);
    top->addWidget(cloneChair0, 2, 0);
    top->addWidget(collectBalance, 3, 0);

    auto* chips = new QGroupBox(QStringLiteral("Chips"), this);
    auto* chipsLayout = new QGridLayout(chips);
    QPushButton* calcChips = button(CAppBruskavel::kCalcChipHashPoints, "Calculate Chip Hash Points");
    QPushButton* reHashChips = button(CAppBruskavel::kReHashChips, "ReHash Chips");
    QPushButton* chipsH1 = button(CAppBruskavel::kSetChipRegionsH1, "Set Chip Regions To Hash1 (H1)");
    chipsLayout->addWidget(calcChips, 0, 0);
    chipsLayout->addWidget(reHashChips, 0, 1);
    chipsLayout->addWidget(chipsH1, 1, 0, 1, 2);

    auto* cards = new QGroupBox(QStringLiteral("Cards"), this);
    auto* cardsLayout = new QGridLayout(cards);
    QPushButton* calcCards = button(CAppBruskavel::kCalcCardHashPoints, "Calculate Card Hash Points");
    QPushButton* reHashCards = button(CAppBruskavel::kReHashCards, "ReHash Cards");
    QPushButton* cardsH2 = button(CAppBruskavel::kSetCardRegionsH2, "Set Card Regions To Hash2 (H2)");
    cardsLayout->addWidget(calcCards, 0, 0);
    cardsLayout->addWidget(reHashCards, 0, 1);
    cardsLayout->addWidget(cardsH2, 1, 0, 1, 2);

    QPushButton* exportMasters = button(CAppBruskavel::kExportAllMasters, "Export All Masters");
    QPushButton* collectName = button(CAppBruskavel::kCollectNameText, "Collect Name Text");
    QPushButton* shorterCards = button(CAppBruskavel::kShorterCardImages, "Shorter Card Images");
    auto* masters = new QVBoxLayout;
    // The stretches above and below centre the two master buttons vertically in the span beside
    // the first three left buttons.
    masters->addStretch(1);
    masters->addWidget(exportMasters);
    masters->addWidget(shorterCards);
    masters->addStretch(1);
    // Spans rows 0 to 2 of the right column, leaving row 3 for Collect Name Text beside Collect
    // Balance Text.
    top->addLayout(masters, 0, 1, 3, 1);
    top->addWidget(collectName, 3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(chips);
    layout->addWidget(cards);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The tab order the wizard has always had: the left column and both groups first, then the right
    // column, whatever the layout's reading order.
    QPushButton* const order[] = {createAnchors, createChair0, cloneChair0, collectBalance, calcChips,
                                  reHashChips,   chipsH1,      calcCards,   reHashCards,    cardsH2,
                                  exportMasters, collectName,  shorterCards};
    // Each call puts order[i] right after order[i-1]: twelve links for thirteen buttons, running
    // from Create Anchors to Shorter Card Images.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}
