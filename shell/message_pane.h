// The status bar's message pane: the one place that tells of a failed capture, so a message wider than the
// pane is never lost. It shows as much as fits, ended by an ellipsis, and the whole message is its tooltip.
#pragma once

#include <QLabel>

class MessagePane : public QLabel {
public:
    explicit MessagePane(QWidget* parent = nullptr);

    // text() stays the whole message whatever part of it shows.
    void SetMessage(const QString& message);
    // Whether the message is wider than the pane.
    bool Cut() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateToolTip();
};
