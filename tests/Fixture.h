#pragma once

// The shared fixture: the real window, shown, activated, with the
// simulation-speed slider at its maximum so runs take no pacing delay, and
// the page at a fixed zoom whatever the window's size (its own size unless a
// test asks for another; tst_scaling covers the page fitted to the window).

#include "toolkit/Accessibility.h"
#include "ui/Form1.h"
#include "ui/PageScaler.h"
#include "ui/SeriesWindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

inline std::unique_ptr<TForm1> MakeForm(double zoom = 1) {
    auto form = std::make_unique<TForm1>();
    form->Scaler->SetZoom(zoom);
    // The whole page in view, as a fitted window shows it.
    if (zoom > 1) form->resize(form->Page->size().grownBy(QMargins(8, 8, 8, 8)));
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) form->FormActivate();
    form->ScrollBar1->setValue(1000);
    return form;
}

// The zooms the keyboard, focus, menu, box and screen-reader tests run at: the
// page's own size, a maximised 1920 x 1080 window (1.41), and a window a
// little smaller than the page (0.93). A test class runs every test at each
// with `void initTestCase_data() { AddZooms(); }` and makes its window with
// MakeForm(GlobalZoom()).
// The file dialogs open in the user's folders and read what lies there; the
// tests give them an empty home of their own, for the whole test program.
inline bool UseEmptyHome() {
    static QTemporaryDir home;
    return home.isValid() && qputenv("HOME", home.path().toLocal8Bit());
}

inline void AddZooms() {
    QTest::addColumn<double>("zoom");
    QTest::newRow("zoom 1") << 1.0;
    QTest::newRow("zoom 1.41") << 1.41;
    QTest::newRow("zoom 0.93") << 0.93;
}

inline double GlobalZoom() {
    QFETCH_GLOBAL(double, zoom);
    return zoom;
}

// Runs `action` once, from inside whatever event processing comes first
// after `ms` (for example the run loop's). The timer belongs to `context`,
// so an action that refers to a test's locals never outlives them.
inline void Soon(QObject* context, std::function<void()> action, int ms = 0) {
    QTimer::singleShot(ms, context, std::move(action));
}

// Runs `action` once from inside the run loop's event processing, as soon
// as a run is under way (START's own reset processes events before it):
// where the run is then does not depend on how busy the machine is.
inline void WhileRunning(TForm1& form, std::function<void()> action) {
    Soon(&form, [&form, action] {
        if (form.RunDepth == 0)
            WhileRunning(form, action);
        else
            action();
    });
}

// A run of the series as the window records it: protons at `voltage`, the
// reference run's field, frequency and results but for its time and passages.
inline RunRecord Fed(int voltage, int passages = 9, const QString& time = QStringLiteral("1,72")) {
    RunRecord r;
    r.Voltage = voltage;
    r.FieldPosition = 1600;
    r.FrequencyPosition = 24392;
    r.Time = time;
    r.Speed = QStringLiteral("0,951");
    r.Energy = QStringLiteral("4,73");
    r.Radius = QStringLiteral("0,0621");
    r.Passages = passages;
    return r;
}

// Opens the series window by its key and makes it the active window, as a
// window manager would: the offscreen platform leaves the main window active,
// and the series window's keys need it active. Qt 6.5 deprecates the call;
// the offscreen platform has no other way.
inline SeriesWindow* OpenWithKeys(TForm1& form) {
    QTest::keyClick(&form, Qt::Key_M, Qt::ControlModifier);
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    if (form.SeriesView && QApplication::activeWindow() != form.SeriesView) QApplication::setActiveWindow(form.SeriesView);
    QT_WARNING_POP
    return form.SeriesView;
}

// Clicks OK on the next modal message box as soon as it is shown, and
// reports its text, title and icon. The polling timer belongs to `context`.
inline void AnswerMessageBox(QObject* context, QString* text = nullptr, QString* title = nullptr,
                             QMessageBox::Icon* icon = nullptr) {
    auto* timer = new QTimer(context);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (text) *text = box->text();
        if (title) *title = box->windowTitle();
        if (icon) *icon = box->icon();
        timer->stop();
        timer->deleteLater();
        box->button(QMessageBox::Ok)->click();
    });
    timer->start();
}

// Answers the next file dialog as soon as it is shown: reports the file it
// suggests, then types `path` into its file name field and accepts it, or
// cancels it when `path` is empty. The dialog is answered as a user meets
// it, active with the keyboard focus in that field, whenever the platform
// activates it: QFileDialog::selectFile() leaves a focused field alone (so
// as not to overwrite what the user is typing), so the field is filled
// directly. A dialog that refuses the answer is cancelled, so the test fails
// on what it checks instead of waiting for the dialog for ever.
inline void AnswerFileDialog(QObject* context, const QString& path, QString* suggested = nullptr) {
    auto* timer = new QTimer(context);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        timer->stop();
        // The offscreen platform activates a new window later or not at all,
        // where a window manager activates it at once.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        if (QApplication::activeWindow() != dialog) QApplication::setActiveWindow(dialog);
        QT_WARNING_POP
        timer->deleteLater();
        if (suggested && !dialog->selectedFiles().isEmpty()) *suggested = dialog->selectedFiles().first();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (path.isEmpty() || !name) {
            if (!path.isEmpty()) qWarning("AnswerFileDialog: the file dialog has no file name field");
            dialog->reject();
            return;
        }
        name->setText(path);
        // QFileDialog's own accept(), which QDialog's public one calls.
        static_cast<QDialog*>(dialog)->accept();
        if (dialog->isVisible()) {
            qWarning("AnswerFileDialog: the file dialog refused %s", qPrintable(path));
            dialog->reject();
        }
    });
    timer->start();
}

// The sentences told to a screen reader in `window` from now on.
class Heard {
public:
    explicit Heard(QWidget* window) {
        // An announcement makes the notice; one made here is the one it uses.
        if (!Notice(window)) Accessibility::Announce(window, QString());
        spy_ = std::make_unique<QSignalSpy>(Notice(window), SIGNAL(Spoken(QString)));
    }
    QStringList Sentences() const {
        QStringList s;
        for (const QList<QVariant>& args : *spy_) s << args.at(0).toString();
        return s;
    }
    // The window's notice, which speaks the announcements.
    static QWidget* Notice(QWidget* window) {
        return window->findChild<QWidget*>("Ansage", Qt::FindDirectChildrenOnly);
    }

private:
    std::unique_ptr<QSignalSpy> spy_;
};
