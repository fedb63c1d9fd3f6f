#include "toolkit/Application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleFactory>

static void InitFontResource() { Q_INIT_RESOURCE(fonts); }

namespace Toolkit {

void PrepareApplication() {
    static bool done = false;
    if (done) return;
    done = true;
    InitFontResource();
    for (const char* f : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                          "LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf",
                          "LiberationSerif-Italic.ttf"})
        QFontDatabase::addApplicationFont(QString(":/fonts/") + f);
    // One style everywhere, so the window looks the same on every desktop.
    if (QStyle* style = QStyleFactory::create("Fusion")) QApplication::setStyle(style);
    QApplication::setFont(SansFont(11));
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

void ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void WaitForNextEvent() { QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents); }

// The window a widget is seen in: one embedded in a graphics view (a scaled
// page) is seen in the view's window.
static QWidget* SeenIn(QWidget* w) {
    while (w) {
        const QGraphicsProxyWidget* proxy = w->window()->graphicsProxyWidget();
        if (!proxy || !proxy->scene() || proxy->scene()->views().isEmpty()) return w->window();
        w = proxy->scene()->views().first();
    }
    return nullptr;
}

// The boxes belong to the program's window even when it is not the active
// one, so that closing the window also ends their event loop.
static QWidget* BoxParent() {
    if (QWidget* w = QApplication::activeWindow()) return SeenIn(w);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isModal() && !w->graphicsProxyWidget()) return w;
    return nullptr;
}

void ShowMessageBox(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, BoxParent());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void ShowErrorBox(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok, BoxParent());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace Toolkit
