// The list of names down the left edge of a record editor. Every pick of the person reaches one handler with
// the item's text: a new selection, and also a click on the item already selected, which changes no
// selection yet loads that record again. Fills by the program never reach it.
#pragma once

#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

class PickList : public QListWidget {
    Q_OBJECT

public:
    // `picked` gets the item's text as shown (UTF-8); `minimumLetters` sets the width in letters.
    PickList(QWidget* parent, int minimumLetters, std::function<void(const std::string& text)> picked);

    // The names (table-map bytes) as items, in order, rebuilt without telling the handler.
    void Fill(const std::vector<std::string>& names);
    // The same, only when they differ from the items shown: a refresh also runs inside the list's own click
    // handling, and a rebuild there would pull the items from under it.
    void Update(const std::vector<std::string>& names);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OnSelectionChanged();
    void OnItemClicked(QListWidgetItem* item);

    std::function<void(const std::string&)> picked_;
    int selectedBeforePress_ = -1;
};
