#pragma once

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;
class QResizeEvent;

// The help window: one read-only text box that always fills the window.
class frmInfo : public QWidget {
    Q_OBJECT

public:
    explicit frmInfo(QWidget *parent = nullptr);

    QPlainTextEdit *txtInfo() const { return txtInfo_; }

    // Replaces the whole content and returns the view to its beginning.
    void setInfoText(const QString &text);

protected:
    // Form_Resize: the text box covers the client area at every size.
    void resizeEvent(QResizeEvent *event) override;

private:
    QPlainTextEdit *txtInfo_ = nullptr;
};

// The help text: 26 lines joined by CR LF, no line break after the last.
QString fnInfoText();

// Opens the Info window: creates it in its stored place and size when `info`
// is null (never created, or closed since), puts the text in afresh and shows
// it modeless in front. There is only ever the one window.
void subShowInfo(QPointer<frmInfo> &info, QWidget *parent = nullptr);
