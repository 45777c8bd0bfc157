/*
 * Builds the help window's text from two messages: the general help and the binary frames section.
 * Both are marked with QT_TRANSLATE_NOOP in the "TFormHilfe" context, which only marks them for
 * extraction. They are translated when HelpText runs, so the text follows the language loaded at
 * that moment. Their placeholders take names translated in the settings window's "TForm1" context,
 * so the help uses the same words as the settings page. HelpText joins the two sections with the
 * same gap of two empty lines that the main text leaves between its own sections.
 */
#include "app/tools/help_window.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Five sections, each a heading with a line of hyphens beneath, two empty lines between them. One
// message, so that a translation may break its lines where its own language needs.
const char kHelpText[] = QT_TRANSLATE_NOOP(
        "TFormHilfe",
        "Übersicht\n"
        "---------------\n"
        "Vantor stellt Daten grafisch dar, die über die COM-Schnittstelle des PCs\n"
        "(auch eine virtuelle USB-Schnittstelle) empfangen werden.\n"
        "Das Programm ist als Hilfsmittel bei der Entwicklung von\n"
        "Mikrocontroller-Anwendungen gedacht.\n"
        "Auch Daten aus anderen Quellen lassen sich darstellen, sofern sie die\n"
        "unten beschriebenen Formatierungsvorgaben einhalten.\n"
        "\n"
        "\n"
        "Datenformat / Formatierungsvorgaben\n"
        "---------------------------------------------------------\n"
        "Ein Kanal:\n"
        "Der Messwert wird als Text gesendet, danach folgt\n"
        "CR + LF (ASC 13 und ASC 10) als Endekennung.\n"
        "Beispiel:  12.5 + CR + LF\n"
        "\n"
        "Zwei Kanäle:\n"
        "Die beiden Messwerte werden als Text gesendet und durch ein Semikolon\n"
        "getrennt, danach folgt CR + LF.\n"
        "Beispiel:  12.5;3.75 + CR + LF\n"
        "\n"
        "Drei bis acht Kanäle:\n"
        "Die Messwerte werden wie bei zwei Kanälen durch das gewählte\n"
        "Trennzeichen getrennt. Fehlende Werte zählen als 0, überzählige\n"
        "werden ignoriert. Zum Ausprobieren sendet der Port \"DEMO 8\" acht Kanäle.\n"
        "Beispiel:  1.5;2;-0.25;7 + CR + LF\n"
        "Als Trennzeichen stehen Semikolon, Tab, Leerzeichen und Komma zur Wahl.\n"
        "Beispiel mit Komma:  1.5,2,-0.25 + CR + LF\n"
        "\n"
        "Kopfzeile (Format \"%1\"):\n"
        "Die erste Zeile nach Leerzeilen oder clr darf eine Kopfzeile sein:\n"
        "Felder aus Text, keine Zahlen. Sie benennt die Kanäle und wird nicht\n"
        "gezeichnet, ebenso wenig dieselbe Kopfzeile nach einem Neustart des Geräts.\n"
        "Beispiel:  time,ax,ay,az + CR + LF\n"
        "\n"
        "Benannte Werte (Format \"%2\"):\n"
        "Paare Name:Wert, getrennt durch Komma, Tab oder Leerzeichen. Kanal k\n"
        "ist der k-te verschiedene Name der Erfassung; es gibt höchstens acht,\n"
        "ein neunter Name wird ignoriert. Die Namen erscheinen in der Legende,\n"
        "den Kanaltabellen, der Auswahl der Meter und in der Aufzeichnung.\n"
        "Fehlt ein Name in einer Zeile, behält sein Kanal den letzten Wert\n"
        "(vor dem ersten Wert 0); so wird er gezeichnet und aufgezeichnet.\n"
        "Ein Wert ohne Namen gilt für den Kanal seiner Position in der Zeile.\n"
        "Beispiel:  temp:21.5,hum:40.2 + CR + LF   oder   a:1 b:2 c:3 + CR + LF\n"
        "Der Port \"DEMO LABEL\" sendet drei benannte Kanäle.\n"
        "Mit \"%3\" erkennt Vantor an der ersten Zeile, ob benannte Werte\n"
        "oder Textzeilen kommen.\n"
        "\n"
        "Dezimaltrennzeichen in den Daten ist immer der Punkt.\n"
        "\n"
        "Das Fast Display kann vom Mikrocontroller aus gelöscht werden:\n"
        "Syntax;       clr + CR + LF    oder  CLR + CR + LF     (als ASCI-String senden)\n"
        "\n"
        "\n"
        "X-Achse\n"
        "------------\n"
        "Die X-Achse ist im Slow-Display zeitgesteuert.\n"
        "Im Fast Display ist die X-Achse nicht zeitbezogen: Sie zählt die\n"
        "empfangenen Werte bzw. Wertepaare.\n"
        "\n"
        "\n"
        "Limitierungen \n"
        "--------------------\n"
        "Die zulässigen Datenraten werden abhängig von den Einstellungen oben\n"
        "rechts angezeigt.\n"
        "Ein großer Schnittstellenpuffer und eine dynamische Darstellung sorgen\n"
        "dafür, dass die Grafik auch bei hohen Datenraten funktioniert.\n"
        "Das Aktualisierungsintervall (\"Updates alle ms\") bestimmt, wie schnell\n"
        "die Grafik neue Werte aus dem Puffer übernimmt.\n"
        "Bei sehr hohen Datenraten, besonders mit zwei Kanälen, sollte es\n"
        "mindestens 500 ms oder 1000 ms betragen.\n"
        "\n"
        "\n"
        "Bedienung\n"
        "----------------\n"
        "Die Bedienung ist weitgehend selbsterklärend. Einige Hinweise:\n"
        "Unter Linux braucht der Benutzer Lese- und Schreibrecht auf die serielle\n"
        "Schnittstelle, meist über die Gruppe \"dialout\":\n"
        "    sudo usermod -aG dialout $USER\n"
        "danach ab- und wieder anmelden. Ohne Gerät lässt sich Vantor mit den\n"
        "Ports \"DEMO\", \"DEMO 8\" und \"DEMO LABEL\" ausprobieren.\n"
        "\n"
        "Netzwerk-Ports\n"
        "Statt einer Schnittstelle lässt sich in das Portfeld eintippen:\n"
        "    tcp://HOST:PORT  verbindet mit einem Server, z. B. tcp://192.168.1.20:5000,\n"
        "        eine IPv6-Adresse in eckigen Klammern: tcp://[::1]:5000\n"
        "    udp://:PORT  empfängt UDP-Datagramme auf allen Adressen dieses PCs:\n"
        "        jeder, der den PC im Netz erreicht, kann dann Daten senden.\n"
        "    udp://ADRESSE:PORT  empfängt nur auf dieser eigenen Adresse,\n"
        "        z. B. udp://127.0.0.1:5000 nur von Programmen auf diesem PC.\n"
        "Vantor lauscht nur, solange ein udp://-Port geöffnet ist. Bricht eine\n"
        "TCP-Verbindung ab, verbindet sich Vantor von selbst wieder.\n"
        "\n"
        "Die Bedeutung von Xmax\n"
        "Xmax skaliert die Grafik auf den sichtbaren Bereich. Die Erfassung endet\n"
        "nicht bei Xmax: Weitere Daten werden außerhalb des sichtbaren Bereichs\n"
        "gezeichnet und lassen sich mit Pan und Zoom ins Bild holen.\n"
        "Anders im Trend-Modus: Dort ist Xmax das tatsächlich angezeigte Fenster,\n"
        "und die ältesten Daten werden entfernt.\n"
        "Im Normal-Modus werden mit einem Kanal bis zu 100.000 Punkte erfasst,\n"
        "mit zwei Kanälen bis zu 50.000. Der Trend-Modus läuft ohne Begrenzung.\n"
        "\n"
        "Auto und Follow\n"
        "\"Auto\" (beim Start eingeschaltet) passt die Achsen den Daten an: Y zeigt\n"
        "die sichtbaren Werte mit etwas Rand, wächst sofort mit und schrumpft erst,\n"
        "wenn die Werte eine Weile kleiner geblieben sind. X folgt im Normal-Modus\n"
        "den Daten: alle bisherigen Werte (mindestens Xmax breit) oder, nach einem\n"
        "Zoom, die neuesten in der gezoomten Breite. Jedes Zoomen oder Verschieben\n"
        "hält das Folgen an; \"Follow\" oder ein Doppelklick nimmt es wieder auf.\n"
        "\"Auto\" der Slow Display passt Zeigerinstrumente und Trendachsen an.\n"
        "Ohne \"Auto\" gelten die eingegebenen Bereiche.\n"
        "\n"
        "Grafik Pan und Zoom\n"
        "Mausrad: X um den Mauszeiger zoomen; Strg + Mausrad: Y zoomen.\n"
        "Mit der mittleren Maustaste oder Umschalt + linker Maustaste ziehen:\n"
        "verschieben. Doppelklick: alle Daten ins Bild.\n"
        "Bei gedrückter linker Maustaste lässt sich die Grafik verschieben\n"
        "(Normal) oder zoomen (Zoom).\n"
        "\n"
        "Reset\n"
        "Die Reset-Taste stellt die Achsenskalierung wieder auf die eingegebenen\n"
        "Werte ein und übernimmt zugleich geänderte Werte in die Grafik.\n"
        "\n"
        "Aufzeichnen\n"
        "\"Record\" schreibt jeden empfangenen Wert mit Uhrzeit in eine CSV-Datei,\n"
        "so lange die Erfassung läuft, auch über Stunden. Die Kopfzeile der\n"
        "Datei trägt die Namen, die das Gerät vor dem ersten Wert nennt; später\n"
        "genannte Namen ändern sie nicht mehr.\n"
        "\n"
        "Nach der Datenerfassung\n"
        "Auch nach einer Erfassung lässt sich die Grafik für alle Y- und\n"
        "X-Einstellungen neu skalieren: die Felder ändern und Reset drücken.");

// The binary frames, a section of its own after the others.
const char kBinaryHelpText[] = QT_TRANSLATE_NOOP(
        "TFormHilfe",
        "Binäre Frames\n"
        "---------------------\n"
        "Statt Textzeilen kann das Gerät Frames fester Länge senden:\n"
        "0 bis 4 Sync-Bytes, dann je Kanal ein Wert des gewählten Typs\n"
        "(int8, uint8, int16, uint16, int32, uint32, float32, float64) in der\n"
        "gewählten Byte-Reihenfolge, danach die Prüfsumme über die Bytes der\n"
        "Werte (ohne Sync-Bytes), in derselben Byte-Reihenfolge wie die Werte.\n"
        "Prüfsummen: %1.\n"
        "Skalierung und Offset gelten wie bei Text.\n"
        "Beispiel: Sync A5 5A, zwei Kanäle int16 little endian, CRC-16/CCITT-FALSE.\n"
        "Die Werte 1000 und -2 sendet das Gerät als die 8 Bytes (hex)\n"
        "    A5 5A E8 03 FE FF 87 F2\n"
        "Ein Frame mit falscher Prüfsumme wird verworfen; die Suche geht ein Byte\n"
        "nach seinem Anfang weiter, so dass Sync-Bytes in den Werten kein gutes\n"
        "Frame kosten. Bytes, die zu keinem Frame passen, werden bis zu den\n"
        "nächsten Sync-Bytes übersprungen. Ohne Sync-Bytes beginnt ein Frame mit\n"
        "dem ersten Byte nach dem Start. Die Statusleiste zeigt, wie viele Frames\n"
        "verworfen wurden.\n"
        "\n"
        "Der Port \"DEMO BIN\" sendet solche Frames zum Ausprobieren: Sync A5 5A,\n"
        "vier Kanäle int16 little endian in Tausendsteln (0 bis 10000),\n"
        "CRC-16/CCITT-FALSE, 12 Bytes je Frame; jedes 500. Frame kommt\n"
        "beschädigt an. Passende Einstellungen: %2, Sync A5 5A, int16,\n"
        "little endian, CRC-16/CCITT-FALSE, 4 Kanäle, Skalierung 0.001.\n"
        "Auf der Terminal-Seite zeigt \"Hex\" die empfangenen Bytes hexadezimal,\n"
        "16 je Zeile.");

// A name the settings page shows (a format, a checksum), in the window's language: the help
// names things as the window does.
QString SettingsName(const char *text)
{
    // Looks the text up in the "TForm1" context, the one the settings window's own strings use.
    // When no translation is loaded, QCoreApplication::translate returns the source text, so the
    // help then shows the untranslated setting names. The argument must match the settings
    // window's source string exactly, or the lookup finds nothing and the untranslated name
    // appears even when a translation exists.
    return QCoreApplication::translate("TForm1", text);
}

} // namespace

// The main text takes the names of three format settings in the order of its %1, %2 and %3: text
// lines, labelled, and detect. The binary section takes the checksum list as %1 and the binary
// format's name as %2. The multi-argument QString::arg fills all of these in one pass, so a
// substituted name that happens to contain a percent sign and digit is not expanded again.
QString HelpText()
{
    // Of the seven entries, only "None" is a word that goes through SettingsName. The other six
    // are algorithm names that read the same in any language and are left untranslated. Joined
    // with ", ", the list reads "None, Sum8, XOR8, CRC-8, CRC-16/CCITT-FALSE, CRC-16/MODBUS,
    // CRC-32" when no translation is loaded.
    const QStringList checksums {SettingsName("None"),
                                 QStringLiteral("Sum8"),
                                 QStringLiteral("XOR8"),
                                 QStringLiteral("CRC-8"),
                                 QStringLiteral("CRC-16/CCITT-FALSE"),
                                 QStringLiteral("CRC-16/MODBUS"),
                                 QStringLiteral("CRC-32")};
    // Each message is translated with the same context it was marked with, or the lookup would
    // miss. The "\n\n\n" ends the main text's last line and leaves two empty lines before the
    // binary section's heading, matching the gap between the main text's own sections. Translating
    // the two messages separately lets a translation break each section's lines on its own.
    return QCoreApplication::translate("TFormHilfe", kHelpText)
                   .arg(SettingsName("Text lines"), SettingsName("Labelled (name:value)"),
                        SettingsName("Detect text or labelled"))
            + QStringLiteral("\n\n\n")
            + QCoreApplication::translate("TFormHilfe", kBinaryHelpText)
                      .arg(checksums.join(QStringLiteral(", ")), SettingsName("Binary frames"));
}
