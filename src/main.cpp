// Zyklotron: a teaching simulation of a classical cyclotron.

#include "ui/Form1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zyklotron");
    TForm1 form;
    form.showMaximized();
    return app.exec();
}
