/*
 * Builds the pieces the signal views share: a sample-count combo box whose items carry the count
 * as their data, a save dialog offering PNG and bitmap, and an image writer that reports its own
 * failure.
 */
#include "app/views/view_controls.h"

#include "app/views/plot_view.h"
#include "platform/user_interface.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLocale>

QComboBox *MakeSampleCountBox(QWidget *parent, int selected)
{
    auto *box = new QComboBox(parent);
    for (const int n : ViewSampleCounts())
        box->addItem(QLocale().toString(n), n);
    // findData gives -1 when `selected` is not among the offered counts, and the max turns that
    // into the first item.
    box->setCurrentIndex(std::max(0, box->findData(selected)));
    return box;
}

QString AskImageFileName(QWidget *parent)
{
    return QFileDialog::getSaveFileName(
            parent, QCoreApplication::translate("SignalViews", "Save image"), QString(),
            QCoreApplication::translate("SignalViews", "PNG image (*.png);;Bitmap (*.bmp)"));
}

bool WriteViewImage(const QImage &image, const QString &fileName)
{
    // A name without an extension gets one, so that the format is known.
    const QString name
            = QFileInfo(fileName).suffix().isEmpty() ? fileName + QStringLiteral(".png") : fileName;
    if (image.save(name))
        return true;
    // The message names the file with any added suffix, not the name as given.
    ShowErrorMessage(QCoreApplication::translate("SignalViews", "Could not write the image to %1")
                             .arg(name));
    return false;
}
