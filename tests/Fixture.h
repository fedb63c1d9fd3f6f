#pragma once

// The shared fixture: the real window, shown, activated, with the
// simulation-speed slider at its maximum so runs take no pacing delay, and
// the page at its own size whatever the window's (tst_scaling covers the
// page scaled to fill the window).

#include "ui/Form1.h"
#include "ui/PageScaler.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

inline std::unique_ptr<TForm1> MakeForm() {
    auto form = std::make_unique<TForm1>();
    form->Scaler->SetFitting(false);
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) form->FormActivate();
    form->ScrollBar1->setValue(1000);
    return form;
}

// Runs `action` once, from inside whatever event processing comes first
// after `ms` (for example the run loop's). The timer belongs to `context`,
// so an action that refers to a test's locals never outlives them.
inline void Soon(QObject* context, std::function<void()> action, int ms = 0) {
    QTimer::singleShot(ms, context, std::move(action));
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
