#include "toolkit/Application.h"

#include "toolkit/Browser.h"
#include "toolkit/Language.h"
#include "toolkit/Zoom.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>

static void InitFontResource() { Q_INIT_RESOURCE(fonts); }

namespace Toolkit {

void PrepareScreenScaling() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    // The style sizes its marks and arrows by the screen's DPI; what is left
    // of a scaling after the rounding is the page's zoom's to give.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
}

void PrepareApplication() {
    // Fonts, style and translations are the application's: once a process.
    static bool done = false;
    if (done) return;
    done = true;
    InitFontResource();
    // The machine's fonts are read first: Qt reads them when a font is first
    // asked for, and a font of the machine with a built-in one's family and
    // style (another version of Liberation) would then take its place.
    (void)QFontDatabase::families();
    for (const char* f : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                          "LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf",
                          "LiberationSerif-Italic.ttf"})
        QFontDatabase::addApplicationFont(QString(":/fonts/") + f);
    // One style everywhere, so the window looks the same on every desktop;
    // its check marks grow with the page's zoom.
    if (QStyle* style = QStyleFactory::create("Fusion")) QApplication::setStyle(Zoom::MakeStyle(style));
    QApplication::setFont(SansFont(11));
    // The window's texts, and Qt's own (the edit fields' menu, shortcut
    // names), in the window's language.
    Language::Use(Language::Current());
    Browser::PrepareInput(QCoreApplication::instance());
}

QFont SansFont(int pixelHeight, bool bold) {
    QFont f(SansFamily);
    f.setPixelSize(pixelHeight);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QFont SerifFont(int pixelHeight, bool bold, bool italic) {
    QFont f(SerifFamily);
    f.setPixelSize(pixelHeight);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // In the browser, nothing is painted and no input arrives until it has
    // control again; it gets it about once a frame (a hand-over costs
    // milliseconds, too much for every pass).
    if (Browser::InBrowser && Browser::FrameDue()) Browser::YieldFrame();
}

bool IsPointerOrKey(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return true;
    default: return false;
    }
}

void WaitForNextEvent() { QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents); }

// The boxes belong to the program's window even when it is not the active
// one, so that closing the window also ends their event loop.
static QWidget* BoxParent() {
    if (QWidget* w = QApplication::activeWindow()) return w->window();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isModal()) return w;
    return nullptr;
}

// Qt wraps a box's text where it is wider than a fixed number of pixels
// (500, and never wider than the screen allows); zoomed, the text wraps
// where it would at the page's own size.
static void WrapAsDesigned(QMessageBox& box) {
    const double z = Zoom::Of(&box);
    auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    if (z <= 1 || !label || !box.screen()) return;
    const int screenLimit = std::min(box.screen()->availableGeometry().width() - 480, 1000) * 4 / 5;
    label->setMinimumWidth(std::min({label->sizeHint().width(), Zoom::Scaled(500, z), screenLimit}));
}

// A modal box with one OK button, for the whole program.
static void ShowBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                    const QString& spoken = QString()) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, BoxParent());
    box.setWindowModality(Qt::ApplicationModal);
    if (!spoken.isEmpty())
        if (auto* label = box.findChild<QLabel*>("qt_msgbox_label")) label->setAccessibleName(spoken);
    WrapAsDesigned(box);
    box.exec();
}

void ShowMessageBox(const QString& text, const QString& title, const QString& spoken) {
    ShowBox(QMessageBox::NoIcon, title, text, spoken);
}

void ShowErrorBox(const QString& text) {
    ShowBox(QMessageBox::Critical, QCoreApplication::applicationName(), text);
}

void ShowWarningBox(const QString& text, const QString& title) { ShowBox(QMessageBox::Warning, title, text); }

}  // namespace Toolkit
