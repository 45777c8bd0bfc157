#pragma once

#include <QString>

class QComboBox;
class QImage;
class QWidget;

// Controls and chores the signal views share.

// A combo box of the sample counts a view offers, showing `selected`.
QComboBox *MakeSampleCountBox(QWidget *parent, int selected);
// Asks for an image file name with the file dialog.
QString AskImageFileName(QWidget *parent);
// Writes the image; false, with the message shown, when it cannot.
bool WriteViewImage(const QImage &image, const QString &fileName);
