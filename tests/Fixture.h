#pragma once

// The shared fixture: the real window, shown, activated, with the
// simulation-speed slider at its maximum so runs take no pacing delay.

#include "ui/Form1.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

inline std::unique_ptr<TForm1> MakeForm() {
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) form->FormActivate();
    form->ScrollBar1->setValue(1000);
    return form;
}

// Runs `action` once, from inside whatever event processing comes first
// (for example the run loop's).
inline void Soon(std::function<void()> action, int ms = 0) { QTimer::singleShot(ms, action); }

// Clicks OK on the modal message box as soon as it is shown; returns its
// text and title through the given strings.
inline void AnswerMessageBox(QString* text = nullptr, QString* title = nullptr, QMessageBox::Icon* icon = nullptr) {
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(5, *poll);
            return;
        }
        if (text) *text = box->text();
        if (title) *title = box->windowTitle();
        if (icon) *icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    };
    QTimer::singleShot(0, *poll);
}
