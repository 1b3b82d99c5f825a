// The raw-results dialog's logic: one line per region with its name and the text the scrape engine read,
// computed on demand from the frame already held (ReCalc) or from a fresh capture (ReScrape). It exists
// from start-up; its window, when there is one, is reached through DialogFields. The text shown is that of
// the last ReCalc and is not updated by any other command.
#pragma once

#include "editing/dialog_fields.h"

#include <string>

class EditorHost;
class pelmariter;

// What both result dialogs share: one read-only field showing the text of the last computation, and a
// ReScrape that captures the attached window first and then has the view repaint the new frame.
class ResultDialogLogic {
public:
    // The ids of the field and of the two buttons.
    struct Controls {
        int result;
        int reCalc;
        int reScrape;
    };

    virtual ~ResultDialogLogic() = default;
    ResultDialogLogic(const ResultDialogLogic&) = delete;
    ResultDialogLogic& operator=(const ResultDialogLogic&) = delete;

    // Where ReScrape sends the refresh command; none sends nothing.
    void SetHost(EditorHost* host) { host_ = host; }
    // The window's field; null while there is no window (then only the text is kept).
    void SetFields(DialogFields* fields) { fields_ = fields; }
    // The window's start: it shows the text held.
    void OnInitDialog() { Push(); }

    // Computes the text from the engine's current frame and table map, and shows it.
    virtual void OnReCalc() = 0;
    // Captures the attached window (without one, or when the capture fails, the old frame stays), ReCalc,
    // then the refresh command.
    void OnReScrape();
    // Runs the button with that control id; false when it is no button.
    bool OnButton(int control);

    // Table-map bytes, "\r\n" after every line.
    const std::string& Text() const { return text_; }
    const Controls& ControlIds() const { return controls_; }

protected:
    ResultDialogLogic(pelmariter& engine, Controls controls) : engine_(engine), controls_(controls) {}

    void Show(std::string text);

    pelmariter& engine_;

private:
    void Push();

    Controls controls_;
    EditorHost* host_ = nullptr;
    DialogFields* fields_ = nullptr;
    std::string text_;
};

class CScraper : public ResultDialogLogic {
public:
    enum Control : int {
        kResult = 1067,
        kReCalc = 1068,
        kReScrape = 1069,
    };

    explicit CScraper(pelmariter& engine);

    // Scrapes every region of the engine on the frame held and lists the results. The region table comes
    // out sorted, so the lines run in descending name order.
    void OnReCalc() override;
};
