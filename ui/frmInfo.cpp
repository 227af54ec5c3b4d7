#include "ui/frmInfo.h"

#include "ui/Twips.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStringList>
#include <QTextCursor>

namespace {

// Where and how large the window opens each time it is created, in twips:
// outer left and top, client width and height.
constexpr int kLeft = 960;
constexpr int kTop = 4350;
constexpr int kClientWidth = 6585;
constexpr int kClientHeight = 1605;

// Every line as it has always read, spaces and spelling included.
constexpr const char *kInfoLines[] = {
    " INFO SCREEN  ",
    "",
    " Observe a Carbon atom-model in the sp3-hybridised state: arranged inside",
    " a regular Tetrahedron are 4 balloon-shaped Orbitals, also called as probability",
    " volumes, in which the free electrons are supposed to be. Classic atom theory ",
    " says that electrons can be at random anywhere within in the orbital volumes.",
    "",
    " Consider hypothetic electron-paths that spiral on the  surface ",
    " of each orbital. A remarkable 3D Curve with four 'arms' appears. ",
    " View this space Curve from different angles ",
    "",
    " -----------------------------------------------------------------------------",
    " The graphic approach:",
    " The center of the terahedron is fixed on the origin of a 3D axis system x,y,z.",
    " One edge of the Tetrahedron (-X,+X) is chosen parallel to x-axis, the ",
    " the opposite edge (-Y,+Y) is then parallel to the y-axis.",
    " The program uses sattelite view, where the observer  flies' around the",
    " object. The view position is set through the angles eye-inclination to z-axis ",
    " and eye-rotation around z-axis. The program starts in automatic (Movie) mode,",
    " but the user can experiment interactively. ",
    "",
    " -----------------------------------------------------------------------------",
    " To print the image, make a screen dump (Prt Sc-key), or you may use a ",
    " TSR memory dump routine. (you may need to update the DOS file Graphics.pro).",
    " Keyboard layouts other than Qwerty require the transposition of some keys",
    " -example: for AZERTY-layout press Q to get A",
};

} // namespace

frmInfo::frmInfo(QWidget *parent)
    // No minimise button; otherwise an ordinary sizable window.
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("InfoText"));
    setAttribute(Qt::WA_DeleteOnClose);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    txtInfo_ = new QPlainTextEdit(this);
    txtInfo_->setObjectName(QStringLiteral("txtInfo"));
    // Locked: the text can be selected and copied but not changed.
    txtInfo_->setReadOnly(true);
    txtInfo_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Both scroll bars, so no line is ever wrapped.
    txtInfo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtInfo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtInfo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    const QScreen *scr = screen();
    move(Twips::toPixelsX(kLeft, scr), Twips::toPixelsY(kTop, scr));
    resize(Twips::toPixelsX(kClientWidth, scr), Twips::toPixelsY(kClientHeight, scr));
    txtInfo_->setGeometry(rect());
}

void frmInfo::setInfoText(const QString &text)
{
    txtInfo_->setPlainText(text);
    txtInfo_->moveCursor(QTextCursor::Start);
    txtInfo_->horizontalScrollBar()->setValue(txtInfo_->horizontalScrollBar()->minimum());
    txtInfo_->verticalScrollBar()->setValue(txtInfo_->verticalScrollBar()->minimum());
}

void frmInfo::resizeEvent(QResizeEvent *event)
{
    // No layout: a layout would give the window a minimum size, and the
    // window may be made as small as the user likes.
    txtInfo_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

QString fnInfoText()
{
    QStringList lines;
    for (const char *line : kInfoLines)
        lines << QString::fromLatin1(line);
    return lines.join(QStringLiteral("\r\n"));
}

void subShowInfo(QPointer<frmInfo> &info, QWidget *parent)
{
    if (!info)
        info = new frmInfo(parent);
    info->setInfoText(fnInfoText());
    info->show();
    info->raise();
    info->activateWindow();
}
