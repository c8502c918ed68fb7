// TForm1: creation of the window.
#include "app/form.h"

#include <QPalette>

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Zeziver"));
    resize(575, 310);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
}
