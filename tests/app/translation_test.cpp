// The German and English translations: complete in the repository, chosen from the user's
// languages, and what the window then shows; the "C" locale and languages without a translation
// keep the window's own German and English texts.
#include "app/tools/help_window.h"
#include "app/tools/info_window.h"
#include "app/window/main_window.h"
#include "app/window/translation.h"
#include "chart/rchart.h"
#include "instruments/vmeter.h"
#include "qstring_printer.h"
#include "ui_main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace {

// Source text -> translation, over all contexts, of one .ts file; every message must be finished.
QHash<QString, QString> ReadTranslations(const char *language)
{
    // VANTOR_TS_DIR is a string literal macro that the compiler joins to the pattern, giving
    // <dir>/vantor_<language>.ts.
    QFile file(QStringLiteral(VANTOR_TS_DIR "/vantor_%1.ts").arg(QLatin1String(language)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << language;
    QXmlStreamReader xml(&file);
    QHash<QString, QString> messages;
    QString source;
    // Only start elements matter. A source is remembered until the next translation element, which
    // pairs with it, so each message's source must come before its translation.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("translation")) {
            // A Qt Linguist type attribute such as "unfinished" or "obsolete" marks a message that
            // is not finished, so any type at all fails the check.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            EXPECT_TRUE(type.isEmpty())
                    << language << ' ' << type.toStdString() << ": " << source.toStdString();
            EXPECT_FALSE(text.isEmpty()) << language << ": " << source.toStdString();
            // insert overwrites, so a source text used in several contexts keeps the last
            // translation read.
            messages.insert(source, text);
        }
    }
    EXPECT_FALSE(xml.hasError()) << language << ' ' << xml.errorString().toStdString();
    return messages;
}

TEST(Translation, EveryMessageOfBothFilesIsTranslated)
{
    const auto german = ReadTranslations("de");
    const auto english = ReadTranslations("en");
    // The lower bound guards against an empty or wrong file, which would let the set comparison
    // below pass trivially.
    EXPECT_GT(german.size(), 100);
    // Both files cover the same texts: update_translations refreshes them together.
    EXPECT_EQ(QSet<QString>(german.keyBegin(), german.keyEnd()),
              QSet<QString>(english.keyBegin(), english.keyEnd()));
}

// The translations travel inside the program: no file beside the executable is needed, whatever
// layout the build tree or the installation has.
TEST(Translation, ComeFromTheProgramsOwnResources)
{
    // ":/" is Qt's prefix for paths inside the program's compiled resources.
    EXPECT_TRUE(TranslationsFolder().startsWith(QLatin1String(":/")));
    const QDir besideBinary(QCoreApplication::applicationDirPath());
    EXPECT_FALSE(besideBinary.exists(QStringLiteral("../share/vantor/translations")));
    for (const char *language : {"de", "en"}) {
        const QString name = QStringLiteral("vantor_%1.qm").arg(QLatin1String(language));
        EXPECT_TRUE(QFile::exists(QDir(TranslationsFolder()).filePath(name))) << language;
        EXPECT_FALSE(besideBinary.exists(name)) << language;
    }
    // The returned handle keeps the translation installed while it lives, and HelpText then comes
    // out in German.
    const auto german = InstallTranslation({QStringLiteral("de-DE")}, TranslationsFolder());
    ASSERT_TRUE(german);
    EXPECT_TRUE(HelpText().startsWith(QStringLiteral("Übersicht\n")));
}

TEST(Translation, FirstOfTheUsersLanguagesThatIsTranslatedWins)
{
    struct Case
    {
        QStringList languages;
        const char *language; // of the translation installed, "" for the source texts
        const char *yes; // Qt's own button text
    };
    // Worked rows: de-CH still maps to de. fr-FR alone installs no program translation, yet Qt's
    // own text is French. fr-FR,en picks en, the first listed language that has a translation.
    const Case cases[] = {
            {.languages = {QStringLiteral("de-DE")}, .language = "de", .yes = "&Ja"},
            {.languages = {QStringLiteral("de-CH")}, .language = "de", .yes = "&Ja"},
            {.languages = {QStringLiteral("de-AT"), QStringLiteral("en-US")},
             .language = "de",
             .yes = "&Ja"},
            {.languages = {QStringLiteral("C")}, .language = "", .yes = "&Yes"},
            {.languages = {}, .language = "", .yes = "&Yes"},
            {.languages = {QStringLiteral("fr-FR")}, .language = "", .yes = "&Oui"},
            {.languages = {QStringLiteral("en-US")}, .language = "en", .yes = "&Yes"},
            {.languages = {QStringLiteral("en-GB")}, .language = "en", .yes = "&Yes"},
            {.languages = {QStringLiteral("fr-FR"), QStringLiteral("en")},
             .language = "en",
             .yes = "&Yes"}, // Qt's texts follow Vantor's language
            {.languages = {QStringLiteral("fr-FR"), QStringLiteral("de-DE")},
             .language = "de",
             .yes = "&Ja"},
    };
    const QString overview = QStringLiteral("Übersicht\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.languages.join(',').toStdString());
        const auto translation = InstallTranslation(c.languages, TranslationsFolder());
        const auto qt
                = InstallQtTranslation(c.languages, translation.get(), QtTranslationsFolder());
        EXPECT_EQ(translation ? translation->language() : QString(), QLatin1String(c.language));
        // The help opens with "Übersicht" both in German and in the untranslated source texts;
        // only English differs.
        EXPECT_EQ(HelpText().startsWith(overview), QLatin1String(c.language) != "en");
        // "Slow-Display" appears only in the untranslated help, so it marks that no translation is
        // installed.
        EXPECT_EQ(HelpText().contains(QStringLiteral("Slow-Display")), !translation);
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QLatin1String(c.yes));
    }
    // Each case's handles are destroyed at the end of its iteration, and this shows that their
    // destruction removed both translations.
    EXPECT_TRUE(HelpText().contains(QStringLiteral("Slow-Display"))); // uninstalled again
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

// One text each from the channel group box, the trend label, the hint label, the chart's X scale,
// the meter and the help window, compared as a whole.
struct WindowTexts
{
    QString channel1Group;
    QString interval;
    QString hint;
    QString xCaption;
    QString meterName;
    QString helpTitle;

    bool operator==(const WindowTexts &) const = default;
};

// gtest calls PrintTo to print a WindowTexts in a failure message, one quoted text per line.
void PrintTo(const WindowTexts &t, std::ostream *os)
{
    for (const QString *text :
         {&t.channel1Group, &t.interval, &t.hint, &t.xCaption, &t.meterName, &t.helpTitle})
        *os << "\n  \"" << text->toStdString() << '"';
}

// The hint names the limits of this machine's memory: its numbers become "%1" and "%2".
QString HintPattern(const QString &hint)
{
    // Matches a number of several digits with '.' or ',' inside, or a single digit. Only a hint
    // beginning with "Normal:" is rewritten; any other text comes back unchanged.
    static const QRegularExpression number(QStringLiteral(R"(\d[\d.,]*\d|\d)"));
    QString pattern = hint;
    const QRegularExpressionMatch first = number.match(pattern);
    if (!first.hasMatch() || !pattern.startsWith(QStringLiteral("Normal:")))
        return hint;
    pattern.replace(first.capturedStart(), first.capturedLength(), QStringLiteral("%1"));
    // The search starts just past the inserted "%1" so it cannot match that 1 again. For "max
    // 12.345 Samples (96 MB)" the result is "max %1 Samples (%2 MB)".
    const QRegularExpressionMatch second = number.match(pattern, first.capturedStart() + 2);
    if (second.hasMatch())
        pattern.replace(second.capturedStart(), second.capturedLength(), QStringLiteral("%2"));
    return pattern;
}

WindowTexts TextsOfANewWindow()
{
    TForm1 form;
    form.show(); // the hint under the title follows the channels at show
    Ui::TForm1 &ui = form.Form();
    TFormHilfe help;
    // The help window is built after the main window, so both read the translation installed at
    // that moment.
    return {ui.GroupBox2->title(),
            ui.LabelTrendInterval->text(),
            HintPattern(ui.Label11->text()),
            ui.RChart1->Scale1X().Caption(),
            ui.AbVMeter1->SignalSettings().Name1(),
            help.windowTitle()};
}

TEST(Translation, WindowShowsItsOwnTextsInGermanAndTheTranslationInEnglish)
{
    struct Case
    {
        const char *language;
        WindowTexts texts;
    };
    const Case cases[] = {
            {.language = "de-DE",
             .texts = {.channel1Group = QStringLiteral("  Kanal 1 (blau) "),
                       .interval = QStringLiteral("Intervall"),
                       .hint = QStringLiteral("Normal: max %1 Samples pro Kanal (%2 MB)\r\n"
                                              "Update alle 50 ms oder länger"),
                       .xCaption = QStringLiteral("Anzahl Samples"),
                       .meterName = QStringLiteral("CH1"),
                       .helpTitle = QStringLiteral("     Hilfe")}},
            {.language = "en-US",
             .texts = {.channel1Group = QStringLiteral("  Channel 1 (blue) "),
                       .interval = QStringLiteral("Interval"),
                       .hint = QStringLiteral("Normal: max %1 samples per channel (%2 MB)\r\n"
                                              "Update every 50 ms or longer"),
                       .xCaption = QStringLiteral("Number of samples"),
                       .meterName = QStringLiteral("CH1"),
                       .helpTitle = QStringLiteral("     Help")}},
    };
    for (const Case &c : cases) {
        const auto translation
                = InstallTranslation({QString::fromLatin1(c.language)}, TranslationsFolder());
        EXPECT_EQ(TextsOfANewWindow(), c.texts) << c.language;
    }
}

// The help names the formats and checksums as the settings page does, and the Info window shows
// every line of its text whole, in each language.
TEST(Translation, HelpUsesTheWindowsNamesAndInfoShowsItsLinesWhole)
{
    struct Case
    {
        const char *language;
        std::vector<const char *> foreign; // names the window does not use
    };
    const Case cases[] = {
            {.language = "de-DE",
             .foreign = {"\"Text lines\"", "\"Labelled\"", "\"Detect\"", "Summe (8 Bit)"}},
            {.language = "en-US", .foreign = {"\"Labelled\"", "\"Detect\"", "sum (8 bit)"}},
            {.language = "C", .foreign = {"\"Labelled\"", "\"Detect\"", "Summe (8 Bit)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        const auto translation
                = InstallTranslation({QString::fromLatin1(c.language)}, TranslationsFolder());
        TForm1 form;
        Ui::TForm1 &ui = form.Form();
        const QString help = HelpText();
        for (const QComboBox *box : {ui.FormatComboBox, ui.ChecksumComboBox}) {
            // Every format and checksum name the combo boxes offer must appear verbatim in the
            // help.
            for (int i = 0; i < box->count(); ++i)
                EXPECT_TRUE(help.contains(box->itemText(i))) << box->itemText(i).toStdString();
        }
        for (const char *name : c.foreign)
            EXPECT_FALSE(help.contains(QString::fromUtf8(name))) << name;

        TFormInfo info;
        info.show();
        const QLabel &label = *info.Label3();
        const QRect room = label.contentsRect();
        // The same alignment and wrap flags the label draws with, so that boundingRect breaks the
        // text as the label does before it is fitted into contentsRect.
        const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
        const QRect needed = label.fontMetrics().boundingRect(room, flags, label.text());
        EXPECT_TRUE(room.contains(needed)) << needed.width() << 'x' << needed.height() << " in "
                                           << room.width() << 'x' << room.height();
    }
}

// Every text a person sees on a new main window, line by line: title, menus and their items,
// buttons, labels, group and tab titles, tool tips and the texts drawn by the instruments. The
// meters and readouts name their channels, names the person gives, in no language.
QStringList VisibleTextsOfANewWindow()
{
    TForm1 form;
    form.show();
    Ui::TForm1 &ui = form.Form();
    QStringList texts {form.windowTitle(), ui.RChart1->Scale1X().Caption(),
                       ui.NumLab1->RightText()};
    for (const QMenu *menu : form.findChildren<QMenu *>())
        texts << menu->title();
    for (const QAction *action : form.findChildren<QAction *>())
        texts << action->text() << action->toolTip();
    // findChildren searches recursively, so widgets inside tabs and group boxes count too; empty
    // tool tips are collected as well and dropped below.
    for (const QWidget *widget : form.findChildren<QWidget *>()) {
        texts << widget->toolTip();
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            texts << button->text();
        else if (const auto *label = qobject_cast<const QLabel *>(widget))
            texts << label->text();
        else if (const auto *group = qobject_cast<const QGroupBox *>(widget))
            texts << group->title();
        else if (const auto *tabs = qobject_cast<const QTabWidget *>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i) << tabs->tabToolTip(i);
    }
    QStringList lines;
    // The letter class includes the German umlauts and ß. Lines with no letter, such as bare
    // numbers or empty tool tips, are not texts to check.
    static const QRegularExpression letter(QStringLiteral("[A-Za-zÄÖÜäöüß]"));
    for (const QString &text : texts)
        for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r?\n"))))
            if (line.contains(letter))
                lines << HintPattern(line);
    lines.removeDuplicates();
    return lines;
}

// Lines of the translations' texts, so that texts shown in parts ("...\r\n...") match.
QSet<QString> Lines(const QList<QString> &texts)
{
    QSet<QString> lines;
    for (const QString &text : texts)
        for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r?\n"))))
            lines.insert(line);
    return lines;
}

TEST(Translation, EveryVisibleTextOfTheWindowIsInTheLocalesLanguage)
{
    const auto german = ReadTranslations("de");
    const auto english = ReadTranslations("en");
    // The source texts are the German keys, which equal the English ones, and all three sets hold
    // single lines.
    const QSet<QString> sources = Lines(german.keys());
    const QSet<QString> germanTexts = Lines(german.values());
    const QSet<QString> englishTexts = Lines(english.values());
    struct Case
    {
        const char *locale;
        const QSet<QString> &expected; // every line shown is one of these
        QSet<QString> foreign; // and none of these
    };
    // For de and en, every line must come from that translation and none may be a source line that
    // the translation changed. C and fr have no translation, so their lines must be source texts
    // and none may be a translated line that matches no source.
    const Case cases[] = {
            {.locale = "de_DE", .expected = germanTexts, .foreign = sources - germanTexts},
            {.locale = "en_US", .expected = englishTexts, .foreign = sources - englishTexts},
            {.locale = "C", .expected = sources, .foreign = (germanTexts + englishTexts) - sources},
            {.locale = "fr_FR",
             .expected = sources,
             .foreign = (germanTexts + englishTexts) - sources},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        // The locale's uiLanguages stand in for the user's language list, as they would at
        // start-up.
        const auto translation = InstallTranslation(QLocale(QLatin1String(c.locale)).uiLanguages(),
                                                    TranslationsFolder());
        const QStringList shown = VisibleTextsOfANewWindow();
        // The lower bound makes sure the window shows enough lines for the checks below to mean
        // something.
        EXPECT_GT(shown.size(), 60);
        for (const QString &line : shown) {
            EXPECT_TRUE(c.expected.contains(line))
                    << "not from the translation: \"" << line.toStdString() << '"';
            EXPECT_FALSE(c.foreign.contains(line))
                    << "in another language: \"" << line.toStdString() << '"';
        }
    }
}

} // namespace
