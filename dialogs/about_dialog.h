// The modal About box: the application icon, the about text and OK.
#pragma once

#include <QDialog>
#include <QIcon>
#include <string>

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    CAboutDlg(const std::string& text, const QIcon& icon, QWidget* parent = nullptr);
};
