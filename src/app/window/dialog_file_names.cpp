/*
 * Asks the user for a file name suited to each purpose through a QFileDialog and remembers the
 * folder of the last chosen file. SetupFor maps a purpose to save or open mode, a default
 * extension and a filter, and QtFilter turns that filter into the form QFileDialog shows. The last
 * folder is read from the INI file in the constructor and written back after each accepted dialog.
 * StartFolder opens the dialog there, or in the home folder when no usable folder is stored.
 */
#include "app/window/dialog_file_names.h"

#include "app/run/run_recording.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <utility>

namespace {

struct DialogSetup
{
    bool Save;
    const char *Extension;
    const char *Filter;
};

DialogSetup SetupFor(FileNameSource::Purpose purpose)
{
    using P = FileNameSource::Purpose;
    switch (purpose) {
    case P::SaveBitmap:
        return {true, "bmp", QT_TRANSLATE_NOOP("DialogFileNames", "Graphic Files (*.bmp)|*.BMP")};
    case P::SaveFastDisplay:
        return {true, "vnx", QT_TRANSLATE_NOOP("DialogFileNames", "Vantor Files (*.vnx)|*.VNX")};
    case P::LoadFastDisplay:
        return {false, "vnx", QT_TRANSLATE_NOOP("DialogFileNames", "Vantor Files (*.vnx)|*.VNX")};
    case P::ExportCsv:
        return {true, "csv", QT_TRANSLATE_NOOP("DialogFileNames", "Vantor Files (*.csv)|*.CSV")};
    case P::SaveSlowDisplay:
        return {true, "vns", QT_TRANSLATE_NOOP("DialogFileNames", "Vantor Files (*.vns)|*.VNs")};
    case P::LoadSlowDisplay:
        return {false, "vns", QT_TRANSLATE_NOOP("DialogFileNames", "Vantor Files (*.vns)|*.VNs")};
    case P::Record:
        return {true, "csv", QT_TRANSLATE_NOOP("DialogFileNames", "CSV Files (*.csv)|*.CSV")};
    case P::OpenRecording:
        return {false, "csv", QT_TRANSLATE_NOOP("DialogFileNames", "CSV Files (*.csv)|*.CSV")};
    }
    // Reached only for a value outside the enum: open mode, with no extension and no filter.
    return {false, "", ""};
}

// "Text|*.EXT" as the dialog shows it: "Text (*.EXT)", matched without regard to case.
QString QtFilter(const char *filter)
{
    const QString text = QCoreApplication::translate("DialogFileNames", filter);
    // Keeps the part before the first '|': "CSV Files (*.csv)|*.CSV" becomes "CSV Files (*.csv)".
    return text.section(QLatin1Char('|'), 0, 0);
}

const QString LastFolderKey = QStringLiteral("Dialogs/LastFolder");

// Qt's file dialog writes its history and sidebar to the user's QtProject.conf, which no
// package removes. Vantor keeps no QSettings of its own under the default path (its file is
// named explicitly), so that path points where nothing can be written.
void KeepQtDialogStateNowhere()
{
    // The path is process-wide and affects only QSettings objects opened at their default
    // location; settings opened with an explicit file name, like the INI file here, are not
    // affected.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}

} // namespace

DialogFileNames::DialogFileNames(QString settingsFile)
    : m_settingsFile(std::move(settingsFile))
{
    // Runs before any dialog is created, so Qt's dialog state never goes to the default location.
    KeepQtDialogStateNowhere();
    // With no stored key the value is empty, and StartFolder falls back to the home folder.
    m_lastFolder = QSettings(m_settingsFile, QSettings::IniFormat).value(LastFolderKey).toString();
}

QString DialogFileNames::SettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/vantor.conf");
}

QString DialogFileNames::FileName(Purpose purpose, QWidget *parent)
{
    const DialogSetup setup = SetupFor(purpose);
    QFileDialog dialog(parent, QString(), StartFolder(), QtFilter(setup.Filter));
    dialog.setAcceptMode(setup.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(setup.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QString::fromLatin1(setup.Extension));
    dialog.setOption(QFileDialog::ReadOnly, false);
    // Only a recording starts with a suggested file name.
    if (purpose == Purpose::Record)
        dialog.selectFile(DefaultRecordingName());
    // Cancel, or an accept with nothing selected, returns an empty string and leaves the
    // remembered folder unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString fileName = dialog.selectedFiles().constFirst();
    // The folder is kept in memory and also written to the INI file at once, so the next dialog,
    // and the next start, open there.
    m_lastFolder = QFileInfo(fileName).absolutePath();
    QSettings(m_settingsFile, QSettings::IniFormat).setValue(LastFolderKey, m_lastFolder);
    return fileName;
}

QString DialogFileNames::StartFolder() const
{
    // A stored folder that has since been removed, or is not a directory, is skipped in favour of
    // the home folder.
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir())
        return m_lastFolder;
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}
