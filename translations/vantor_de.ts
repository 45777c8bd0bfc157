<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Acquisition</name>
    <message>
        <source>Buffer Overflow</source>
        <translation>Pufferüberlauf</translation>
    </message>
    <message>
        <source>Speicher-/Sample-Maximum erreicht</source>
        <translation>Speicher-/Sample-Maximum erreicht</translation>
    </message>
    <message>
        <source>Port disconnected</source>
        <translation>Port getrennt</translation>
    </message>
    <message>
        <source>Port reconnected</source>
        <translation>Port wieder verbunden</translation>
    </message>
    <message>
        <source>1 frame dropped</source>
        <translation>1 Frame verworfen</translation>
    </message>
    <message>
        <source>%1 frames dropped</source>
        <translation>%1 Frames verworfen</translation>
    </message>
    <message>
        <source>Display full: it keeps its samples, the recording goes on</source>
        <translation>Anzeige voll: sie behält ihre Samples, die Aufzeichnung läuft weiter</translation>
    </message>
    <message>
        <source>Datagrams lost by the system: %1</source>
        <translation>Vom System verworfene Datagramme: %1</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>Verbinde mit %1 ...</translation>
    </message>
    <message>
        <source>Port disconnected: %1</source>
        <translation>Port getrennt: %1</translation>
    </message>
    <message>
        <source>To go on longer, choose a larger MaxSamples, or Trend, which keeps the newest samples without end.</source>
        <translation>Für längere Erfassungen ein größeres MaxSamples wählen oder Trend, der die neuesten Samples ohne Ende behält.</translation>
    </message>
    <message>
        <source>%1 samples, %2 frames/s</source>
        <translation>%1 Samples, %2 Frames/s</translation>
    </message>
    <message>
        <source>%1 samples, %2 lines/s</source>
        <translation>%1 Samples, %2 Zeilen/s</translation>
    </message>
    <message>
        <source>No frame found in the data received (last bytes: %1). Check the sync bytes, value type, channel count and checksum of the packet format.</source>
        <translation>Kein Frame in den empfangenen Daten (letzte Bytes: %1). Sync-Bytes, Werttyp, Kanalzahl und Prüfsumme des Paketformats prüfen.</translation>
    </message>
    <message>
        <source>Lines received, but no values read (last bytes: %1). Check the packet format and the separator.</source>
        <translation>Zeilen empfangen, aber keine Werte gelesen (letzte Bytes: %1). Paketformat und Trennzeichen prüfen.</translation>
    </message>
    <message>
        <source>Data without line end received (last bytes: %1). Lines end with CR, LF or CR LF; for binary data choose the packet format &quot;Binary frames&quot;.</source>
        <translation>Daten ohne Zeilenende empfangen (letzte Bytes: %1). Zeilen enden mit CR, LF oder CR LF; für Binärdaten das Paketformat „Binärrahmen“ wählen.</translation>
    </message>
</context>
<context>
    <name>ChannelTable</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Faktor</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Offset</translation>
    </message>
</context>
<context>
    <name>DialogFileNames</name>
    <message>
        <source>Graphic Files (*.bmp)|*.BMP</source>
        <translation>Grafikdateien (*.bmp)|*.BMP</translation>
    </message>
    <message>
        <source>Vantor Files (*.vnx)|*.VNX</source>
        <translation>Vantor-Dateien (*.vnx)|*.VNX</translation>
    </message>
    <message>
        <source>Vantor Files (*.csv)|*.CSV</source>
        <translation>Vantor-Dateien (*.csv)|*.CSV</translation>
    </message>
    <message>
        <source>Vantor Files (*.vns)|*.VNs</source>
        <translation>Vantor-Dateien (*.vns)|*.VNs</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)|*.CSV</source>
        <translation>CSV-Dateien (*.csv)|*.CSV</translation>
    </message>
</context>
<context>
    <name>FloatEdit</name>
    <message>
        <source>Only digits, a leading minus and one decimal point are allowed here.</source>
        <translation>Hier sind nur Ziffern, ein führendes Minus und ein Dezimaltrennzeichen erlaubt.</translation>
    </message>
    <message>
        <source>Only digits and one decimal point are allowed here.</source>
        <translation>Hier sind nur Ziffern und ein Dezimaltrennzeichen erlaubt.</translation>
    </message>
</context>
<context>
    <name>FastDisplayTrigger</name>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Waiting for trigger</source>
        <translation>Wartet auf Trigger</translation>
    </message>
    <message>
        <source>Held at sample %1</source>
        <translation>Gehalten bei Sample %1</translation>
    </message>
    <message>
        <source>Triggered at sample %1</source>
        <translation>Getriggert bei Sample %1</translation>
    </message>
</context>
<context>
    <name>InOutError</name>
    <message>
        <source>Datei nicht gefunden</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Ungültiger Dateiname</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
    <message>
        <source>Zu viele geöffnete Dateien</source>
        <translation>Zu viele geöffnete Dateien</translation>
    </message>
    <message>
        <source>Dateizugriff verweigert</source>
        <translation>Dateizugriff verweigert</translation>
    </message>
    <message>
        <source>Dateiende gelesen</source>
        <translation>Dateiende gelesen</translation>
    </message>
    <message>
        <source>Disk voll</source>
        <translation>Disk voll</translation>
    </message>
    <message>
        <source>Dateivariable nicht zugeordnet</source>
        <translation>Dateivariable nicht zugeordnet</translation>
    </message>
    <message>
        <source>Datei nicht geöffnet</source>
        <translation>Datei nicht geöffnet</translation>
    </message>
    <message>
        <source>Datei nicht für Eingabe geöffnet</source>
        <translation>Datei nicht für Eingabe geöffnet</translation>
    </message>
    <message>
        <source>Datei nicht für Ausgabe geöffnet</source>
        <translation>Datei nicht für Ausgabe geöffnet</translation>
    </message>
    <message>
        <source>Ungültige Eingabe</source>
        <translation>Ungültige Eingabe</translation>
    </message>
    <message>
        <source>E/A-Fehler %1</source>
        <translation>E/A-Fehler %1</translation>
    </message>
    <message>
        <source>Das Ende von %1 ist abgeschnitten: %2 ganze Datensätze wurden geladen, die letzten %3 Bytes nicht.</source>
        <translation>Das Ende von %1 ist abgeschnitten: %2 ganze Datensätze wurden geladen, die letzten %3 Bytes nicht.</translation>
    </message>
    <message>
        <source>%1 ist ein Ordner, keine Datei</source>
        <translation>%1 ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>%1 ist keine gewöhnliche Datei</source>
        <translation>%1 ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1 ist zu groß zum Laden: %2, höchstens %3 passen in den Arbeitsspeicher</source>
        <translation>%1 ist zu groß zum Laden: %2, höchstens %3 passen in den Arbeitsspeicher</translation>
    </message>
</context>
<context>
    <name>LiveViewWindow</name>
    <message>
        <source>Save image...</source>
        <translation>Bild speichern...</translation>
    </message>
</context>
<context>
    <name>NetworkPort</name>
    <message>
        <source>TCP connection to %1, port %2</source>
        <translation>TCP-Verbindung zu %1, Port %2</translation>
    </message>
    <message>
        <source>Receives UDP datagrams on port %1 from the network, on every local address</source>
        <translation>Empfängt UDP-Datagramme aus dem Netz auf Port %1, an allen Adressen dieses Computers</translation>
    </message>
    <message>
        <source>Receives UDP datagrams on port %2 of the local address %1</source>
        <translation>Empfängt UDP-Datagramme auf Port %2 der eigenen Adresse %1</translation>
    </message>
</context>
<context>
    <name>NumberText</name>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Gleitkommawert</source>
        <translation>&apos;%1&apos; ist kein gültiger Gleitkommawert</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Integerwert</source>
        <translation>&apos;%1&apos; ist kein gültiger Integerwert</translation>
    </message>
</context>
<context>
    <name>PortAccess</name>
    <message>
        <source>Your user may not open %1. Ask the administrator of this computer for read and write access to it.</source>
        <translation>Ihr Benutzer darf %1 nicht öffnen. Bitten Sie den Administrator dieses Rechners um Lese- und Schreibrecht darauf.</translation>
    </message>
    <message>
        <source>Your user may not open %1. The port belongs to the group &quot;%2&quot;: add your user to it with

    sudo usermod -aG %2 $USER

then log out and log in again.</source>
        <translation>Ihr Benutzer darf %1 nicht öffnen. Der Port gehört der Gruppe &quot;%2&quot;: Fügen Sie Ihren Benutzer mit

    sudo usermod -aG %2 $USER

hinzu, melden Sie sich dann ab und wieder an.</translation>
    </message>
    <message>
        <source>%1 is in use by another program. Close the port there, then try again.</source>
        <translation>%1 wird von einem anderen Programm benutzt. Schließen Sie den Port dort und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>%1 (process %2)</source>
        <translation>%1 (Prozess %2)</translation>
    </message>
    <message>
        <source>%1 is in use by another program: %2. Close the port there, then try again.</source>
        <translation>%1 wird von einem anderen Programm benutzt: %2. Schließen Sie den Port dort und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>No port is chosen, and no serial port is found now. Plug the device in and pick its port from the list, or pick %1 to try the program without a device.</source>
        <translation>Es ist kein Port gewählt, und zurzeit wird keine serielle Schnittstelle gefunden. Schließen Sie das Gerät an und wählen Sie seinen Port aus der Liste, oder wählen Sie %1, um das Programm ohne Gerät auszuprobieren.</translation>
    </message>
    <message>
        <source>No port is chosen. Pick one from the list; the ports found now are

%1

or pick %2 to try the program without a device.</source>
        <translation>Es ist kein Port gewählt. Wählen Sie einen aus der Liste; zurzeit gefunden werden

%1

oder wählen Sie %2, um das Programm ohne Gerät auszuprobieren.</translation>
    </message>
    <message>
        <source>No serial port is found now.</source>
        <translation>Zurzeit wird keine serielle Schnittstelle gefunden.</translation>
    </message>
    <message>
        <source>The ports found now are

%1</source>
        <translation>Zurzeit gefundene Ports:

%1</translation>
    </message>
    <message>
        <source>There is no device %1. Is it plugged in and switched on? %2

A USB adapter keeps its name under /dev/serial/by-id/ when it is plugged in again or into another socket; that name can be typed into the port box.</source>
        <translation>Es gibt kein Gerät %1. Ist es angeschlossen und eingeschaltet? %2

Ein USB-Adapter behält seinen Namen unter /dev/serial/by-id/, auch wenn er neu oder an einer anderen Buchse eingesteckt wird; dieser Name kann in das Port-Feld eingegeben werden.</translation>
    </message>
    <message>
        <source>%1 is not a serial device. Pick a port from the list.</source>
        <translation>%1 ist keine serielle Schnittstelle. Wählen Sie einen Port aus der Liste.</translation>
    </message>
    <message>
        <source>%1 reports an input/output error. Check the cable and the adapter: unplug the adapter, plug it in again and retry.</source>
        <translation>%1 meldet einen Ein-/Ausgabefehler. Prüfen Sie Kabel und Adapter: Adapter abziehen, wieder einstecken und erneut versuchen.</translation>
    </message>
    <message>
        <source>The port number in %1 is out of range: it goes from 1 to 65535.</source>
        <translation>Die Portnummer in %1 liegt außerhalb des gültigen Bereichs von 1 bis 65535.</translation>
    </message>
    <message>
        <source>%1 is no network port name. Type tcp://HOST:PORT to connect to a server, udp://:PORT to receive datagrams on every local address or udp://ADDRESS:PORT to receive them on one; an IPv6 address goes in brackets, as in tcp://[::1]:5000.</source>
        <translation>%1 ist kein gültiger Netzwerk-Port. Geben Sie tcp://HOST:PORT ein, um sich mit einem Server zu verbinden, udp://:PORT, um Datagramme an allen eigenen Adressen zu empfangen, oder udp://ADRESSE:PORT, um sie an einer zu empfangen; eine IPv6-Adresse steht in eckigen Klammern, etwa tcp://[::1]:5000.</translation>
    </message>
    <message>
        <source>The host %1 is not known. Check its name, or type its address instead.</source>
        <translation>Der Rechner %1 ist nicht bekannt. Prüfen Sie den Namen, oder geben Sie stattdessen seine Adresse ein.</translation>
    </message>
    <message>
        <source>The name %1 could not be looked up now. Check the network connection, or type the host&apos;s address.</source>
        <translation>Der Name %1 konnte gerade nicht aufgelöst werden. Prüfen Sie die Netzwerkverbindung, oder geben Sie die Adresse des Rechners ein.</translation>
    </message>
    <message>
        <source>%1 refuses connections on port %2: no program listens there. Start the server, or check the port number.</source>
        <translation>%1 lehnt Verbindungen auf Port %2 ab: Dort wartet kein Programm. Starten Sie den Server, oder prüfen Sie die Portnummer.</translation>
    </message>
    <message>
        <source>There is no route to %1. Check the network connection and the address.</source>
        <translation>Es gibt keinen Weg zu %1. Prüfen Sie die Netzwerkverbindung und die Adresse.</translation>
    </message>
    <message>
        <source>%1 did not answer on port %2 within %3 seconds. Check that the host is on and reachable, the address and the port, and whether a firewall drops the connection.</source>
        <translation>%1 hat auf Port %2 nicht innerhalb von %3 Sekunden geantwortet. Prüfen Sie, ob der Rechner eingeschaltet und erreichbar ist, Adresse und Port, und ob eine Firewall die Verbindung verwirft.</translation>
    </message>
    <message>
        <source>Port %1 is in use by another program on this computer. Close that program, or receive on another port and send to that one.</source>
        <translation>Port %1 wird von einem anderen Programm auf diesem Computer benutzt. Beenden Sie das Programm, oder empfangen Sie auf einem anderen Port und senden Sie an diesen.</translation>
    </message>
    <message>
        <source>%1 is no address of this computer. Type one of its own addresses, or udp://:%2 to receive on every local address.</source>
        <translation>%1 ist keine Adresse dieses Computers. Geben Sie eine seiner eigenen Adressen ein, oder udp://:%2, um an allen eigenen Adressen zu empfangen.</translation>
    </message>
    <message>
        <source>Ports below 1024 are reserved for the system. Pick a port from 1024 up.</source>
        <translation>Ports unter 1024 sind dem System vorbehalten. Wählen Sie einen Port ab 1024.</translation>
    </message>
    <message>
        <source>connection refused</source>
        <translation>Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>connection reset by peer</source>
        <translation>Verbindung von der Gegenstelle zurückgesetzt</translation>
    </message>
    <message>
        <source>connection aborted</source>
        <translation>Verbindung abgebrochen</translation>
    </message>
    <message>
        <source>connection closed by peer</source>
        <translation>Verbindung von der Gegenstelle geschlossen</translation>
    </message>
    <message>
        <source>connection timed out</source>
        <translation>Zeitüberschreitung der Verbindung</translation>
    </message>
    <message>
        <source>host unreachable</source>
        <translation>Host nicht erreichbar</translation>
    </message>
    <message>
        <source>host is down</source>
        <translation>Host ist ausgeschaltet</translation>
    </message>
    <message>
        <source>network unreachable</source>
        <translation>Netzwerk nicht erreichbar</translation>
    </message>
    <message>
        <source>network is down</source>
        <translation>Netzwerk ist nicht verfügbar</translation>
    </message>
    <message>
        <source>connection dropped by the network</source>
        <translation>Verbindung vom Netzwerk getrennt</translation>
    </message>
    <message>
        <source>system error %1</source>
        <translation>Systemfehler %1</translation>
    </message>
    <message>
        <source>The connection to %1, port %2, failed: %3.</source>
        <translation>Die Verbindung zu %1, Port %2, ist fehlgeschlagen: %3.</translation>
    </message>
</context>
<context>
    <name>PortList</name>
    <message>
        <source>Manufacturer: </source>
        <translation>Hersteller: </translation>
    </message>
    <message>
        <source>Serial number: </source>
        <translation>Seriennummer: </translation>
    </message>
</context>
<context>
    <name>RecordingReader</name>
    <message>
        <source>%1 is not a file that can be read.</source>
        <translation>%1 ist keine Datei, die gelesen werden kann.</translation>
    </message>
    <message>
        <source>%1 does not fit into the memory.</source>
        <translation>%1 passt nicht in den Speicher.</translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation>%1 ist leer.</translation>
    </message>
    <message>
        <source>The first line of %1 does not name the columns, so it is no recording.</source>
        <translation>Die erste Zeile von %1 benennt die Spalten nicht; die Datei ist keine Aufzeichnung.</translation>
    </message>
    <message>
        <source>%1 has no channel columns.</source>
        <translation>%1 hat keine Kanalspalten.</translation>
    </message>
    <message>
        <source>The first line of %1 is too long for a header.</source>
        <translation>Die erste Zeile von %1 ist zu lang für eine Kopfzeile.</translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) could not be read and were skipped:</source>
        <translation>
            <numerusform>%n Zeile konnte nicht gelesen werden und wurde übersprungen:</numerusform>
            <numerusform>%n Zeilen konnten nicht gelesen werden und wurden übersprungen:</numerusform>
        </translation>
    </message>
    <message>
        <source>Line %1: the number of fields differs from the header.</source>
        <translation>Zeile %1: Die Zahl der Felder weicht von der Kopfzeile ab.</translation>
    </message>
    <message>
        <source>Line %1: a field is not a number.</source>
        <translation>Zeile %1: Ein Feld ist keine Zahl.</translation>
    </message>
    <message>
        <source>Line %1: the line is too long.</source>
        <translation>Zeile %1: Die Zeile ist zu lang.</translation>
    </message>
    <message>
        <source>Line %1: the file ends inside the line.</source>
        <translation>Zeile %1: Die Datei endet mitten in der Zeile.</translation>
    </message>
    <message>
        <source>%1 is not a text file, so it holds no samples.</source>
        <translation>%1 ist keine Textdatei und enthält daher keine Samples.</translation>
    </message>
    <message>
        <source>%1 holds only a header line and no samples.</source>
        <translation>%1 enthält nur eine Kopfzeile und keine Samples.</translation>
    </message>
    <message>
        <source>No numbers found in %1: no line reads as a sample.</source>
        <translation>In %1 wurden keine Zahlen gefunden: keine Zeile lässt sich als Sample lesen.</translation>
    </message>
</context>
<context>
    <name>RunRecording</name>
    <message>
        <source>REC %1 (wartet auf Start)</source>
        <translation>REC %1 (wartet auf Start)</translation>
    </message>
    <message>
        <source>REC %1  %2  %3</source>
        <translation>REC %1  %2  %3</translation>
    </message>
    <message>
        <source>%1 – Aufzeichnung beendet: %2, %3 Samples</source>
        <translation>%1 – Aufzeichnung beendet: %2, %3 Samples</translation>
    </message>
</context>
<context>
    <name>SampleRecorder</name>
    <message>
        <source>Die Aufzeichnung %1 wurde beendet: das Schreiben kam den Daten nicht nach. Sie enthält %2 Samples.</source>
        <translation>Die Aufzeichnung %1 wurde beendet: das Schreiben kam den Daten nicht nach. Sie enthält %2 Samples.</translation>
    </message>
    <message>
        <source>Die Aufzeichnung %1 wurde beendet: %2. Sie enthält %3 Samples.</source>
        <translation>Die Aufzeichnung %1 wurde beendet: %2. Sie enthält %3 Samples.</translation>
    </message>
    <message>
        <source>Die Aufzeichnung %1 kann nicht angelegt werden: %2</source>
        <translation>Die Aufzeichnung %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>kein Programm liest aus der Datei</source>
        <translation>kein Programm liest aus der Datei</translation>
    </message>
    <message>
        <source>das lesende Programm hat die Datei geschlossen</source>
        <translation>das lesende Programm hat die Datei geschlossen</translation>
    </message>
    <message>
        <source>das lesende Programm nimmt nichts mehr an</source>
        <translation>das lesende Programm nimmt nichts mehr an</translation>
    </message>
    <message>
        <source>Die Aufzeichnung %1 wurde beendet: die Datei wurde gelöscht oder ersetzt, nachdem %2 Samples geschrieben waren.</source>
        <translation>Die Aufzeichnung %1 wurde beendet: die Datei wurde gelöscht oder ersetzt, nachdem %2 Samples geschrieben waren.</translation>
    </message>
</context>
<context>
    <name>SignalViews</name>
    <message>
        <source>Save image</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>PNG image (*.png);;Bitmap (*.bmp)</source>
        <translation>PNG-Bild (*.png);;Bitmap (*.bmp)</translation>
    </message>
    <message>
        <source>Could not write the image to %1</source>
        <translation>Das Bild konnte nicht nach %1 geschrieben werden</translation>
    </message>
    <message>
        <source>Spectrum...</source>
        <translation>Spektrum...</translation>
    </message>
    <message>
        <source>XY...</source>
        <translation>XY...</translation>
    </message>
    <message>
        <source>Trigger...</source>
        <translation>Trigger...</translation>
    </message>
    <message>
        <source>Views</source>
        <translation>Ansichten</translation>
    </message>
</context>
<context>
    <name>SpectrumWindow</name>
    <message>
        <source>Spectrum</source>
        <translation>Spektrum</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Samples:</source>
        <translation>Samples:</translation>
    </message>
    <message>
        <source>Window:</source>
        <translation>Fenster:</translation>
    </message>
    <message>
        <source>Hann</source>
        <translation>Hann</translation>
    </message>
    <message>
        <source>Hamming</source>
        <translation>Hamming</translation>
    </message>
    <message>
        <source>Blackman</source>
        <translation>Blackman</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keins</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Pegel:</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>linear</source>
        <translation>linear</translation>
    </message>
    <message>
        <source>Rate (Hz):</source>
        <translation>Rate (Hz):</translation>
    </message>
    <message>
        <source>measured</source>
        <translation>gemessen</translation>
    </message>
    <message>
        <source>%1 Hz measured</source>
        <translation>%1 Hz gemessen</translation>
    </message>
    <message>
        <source>%1: peak %2 Hz, %3</source>
        <translation>%1: Spitze %2 Hz, %3</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequenz (Hz)</translation>
    </message>
    <message>
        <source>Frequency (1/sample)</source>
        <translation>Frequenz (1/Sample)</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>Pegel (dB)</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <source>Cursor: %1 Hz, %2</source>
        <translation>Cursor: %1 Hz, %2</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>      V a n t o r  Vers. 1.0</source>
        <translation>      V a n t o r  Vers. 1.0</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufz.</translation>
    </message>
    <message>
        <source>Record every sample to a CSV file: with the next Start, or at once during a run</source>
        <translation>Jeden Messwert in eine CSV-Datei aufzeichnen: ab dem nächsten Start oder sofort während einer Messung</translation>
    </message>
    <message>
        <source> Clear</source>
        <translation> Löschen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>  Serial Interface </source>
        <translation>  Serielle Schnittstelle </translation>
    </message>
    <message>
        <source>Com</source>
        <translation>Port</translation>
    </message>
    <message>
        <source> Baud</source>
        <translation> Baud</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Semikolon</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tabulator</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leerzeichen</translation>
    </message>
    <message>
        <source> Ch Delim.</source>
        <translation> Trennz.</translation>
    </message>
    <message>
        <source>  Channel  </source>
        <translation>  Kanäle  </translation>
    </message>
    <message>
        <source>1 Ch</source>
        <translation>1 Ch</translation>
    </message>
    <message>
        <source>2 Ch&apos;s</source>
        <translation>2 Ch</translation>
    </message>
    <message>
        <source>3 to 8 channels</source>
        <translation>3 bis 8 Kanäle</translation>
    </message>
    <message>
        <source>  Port </source>
        <translation>  Port </translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>  Graphic </source>
        <translation>  Grafik </translation>
    </message>
    <message>
        <source>Update ms</source>
        <translation>Update ms</translation>
    </message>
    <message>
        <source>MaxSamples</source>
        <translation>MaxSamples</translation>
    </message>
    <message>
        <source>Disp Xmax</source>
        <translation>Anz. Xmax</translation>
    </message>
    <message>
        <source>  Show Port </source>
        <translation>  Port anzeigen </translation>
    </message>
    <message>
        <source>Project Name</source>
        <translation>Projektname</translation>
    </message>
    <message>
        <source>  Kanal 1 (blau) </source>
        <translation>  Kanal 1 (blau) </translation>
    </message>
    <message>
        <source>Scale Factor</source>
        <translation>Skalierfaktor</translation>
    </message>
    <message>
        <source>Offset after Scaling</source>
        <translation>Offset nach Skalierung</translation>
    </message>
    <message>
        <source>Graph Y max</source>
        <translation>Grafik Y max</translation>
    </message>
    <message>
        <source>Graph Y min</source>
        <translation>Grafik Y min</translation>
    </message>
    <message>
        <source>CH 1  Name</source>
        <translation>CH 1  Name</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source> Cursor Time Skale</source>
        <translation> Cursor-Zeitskala</translation>
    </message>
    <message>
        <source>us</source>
        <translation>us</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>MC Sample/Time</source>
        <translation>µC-Samplezeit</translation>
    </message>
    <message>
        <source>  Kanal 2 (rot) </source>
        <translation>  Kanal 2 (rot) </translation>
    </message>
    <message>
        <source>CH 2  Name</source>
        <translation>CH 2  Name</translation>
    </message>
    <message>
        <source>Dezimaltrennung = Komma</source>
        <translation>Dezimaltrennung = Komma</translation>
    </message>
    <message>
        <source>CH 3-8</source>
        <translation>CH 3-8</translation>
    </message>
    <message>
        <source>Channels 3 to 8: tick a channel to show it, double-click a field to change it</source>
        <translation>Kanäle 3 bis 8: einen Kanal anhaken, um ihn anzuzeigen; ein Feld doppelt anklicken, um es zu ändern</translation>
    </message>
    <message>
        <source>  Fast Display  </source>
        <translation>  Schnellanzeige  </translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source> Show Grid</source>
        <translation> Gitter</translation>
    </message>
    <message>
        <source>DoubleTics</source>
        <translation>Feinteilung</translation>
    </message>
    <message>
        <source>Trend (Xmax 2000)</source>
        <translation>Trend (Xmax 2000)</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Follow</source>
        <translation>Folgen</translation>
    </message>
    <message>
        <source>  Slow Display    </source>
        <translation>  Langzeitanzeige    </translation>
    </message>
    <message>
        <source>Flow Trend</source>
        <translation>Laufend</translation>
    </message>
    <message>
        <source>Bold Ch1</source>
        <translation>Ch1 fett</translation>
    </message>
    <message>
        <source>Bold Ch2</source>
        <translation>Ch2 fett</translation>
    </message>
    <message>
        <source>Max. Rec</source>
        <translation>Max. Aufz.</translation>
    </message>
    <message>
        <source>Intervall</source>
        <translation>Intervall</translation>
    </message>
    <message>
        <source> Terminal </source>
        <translation> Terminal </translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>CR/LF</source>
        <translation>CR/LF</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Mathematic</source>
        <translation>Mathematik</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Save Fast Display As Bitmap</source>
        <translation>Schnellanzeige als Bitmap speichern</translation>
    </message>
    <message>
        <source>Save Fast Display</source>
        <translation>Schnellanzeige speichern</translation>
    </message>
    <message>
        <source>Load Fast Display</source>
        <translation>Schnellanzeige laden</translation>
    </message>
    <message>
        <source>Export Fast Display as CSV (txt) Data</source>
        <translation>Schnellanzeige als CSV-Daten (txt) exportieren</translation>
    </message>
    <message>
        <source>Record...</source>
        <translation>Aufzeichnen...</translation>
    </message>
    <message>
        <source>Save Slow Display</source>
        <translation>Langzeitanzeige speichern</translation>
    </message>
    <message>
        <source>Load Slow Display</source>
        <translation>Langzeitanzeige laden</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>FFT</source>
        <translation>FFT</translation>
    </message>
    <message>
        <source>IFFT-Filter</source>
        <translation>IFFT-Filter</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Copy FD To Clipboard</source>
        <translation>Schnellanzeige in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Check for new Version</source>
        <translation>Nach neuer Version suchen</translation>
    </message>
    <message>
        <source>Anzahl Samples</source>
        <translation>Anzahl Samples</translation>
    </message>
    <message>
        <source>Cursor Time</source>
        <translation>Cursorzeit</translation>
    </message>
    <message>
        <source>Update alle 500 ms oder länger</source>
        <translation>Update alle 500 ms oder länger</translation>
    </message>
    <message>
        <source>Update alle 50 ms oder länger</source>
        <translation>Update alle 50 ms oder länger</translation>
    </message>
    <message>
        <source>Wählen Sie einen Ordner, in den Sie schreiben dürfen, und einen Datenträger mit freiem Platz.</source>
        <translation>Wählen Sie einen Ordner, in den Sie schreiben dürfen, und einen Datenträger mit freiem Platz.</translation>
    </message>
    <message>
        <source>Kanal %1</source>
        <translation>Kanal %1</translation>
    </message>
    <message>
        <source>COM</source>
        <translation>COM</translation>
    </message>
    <message>
        <source>CH 1</source>
        <translation>CH 1</translation>
    </message>
    <message>
        <source>CH 2</source>
        <translation>CH 2</translation>
    </message>
    <message>
        <source>The channel that meter 1 and its value under the trend show</source>
        <translation>Der Kanal, den Zeigerinstrument 1 und sein Wert unter dem Trend anzeigen</translation>
    </message>
    <message>
        <source>The channel that meter 2 and its value under the trend show</source>
        <translation>Der Kanal, den Zeigerinstrument 2 und sein Wert unter dem Trend anzeigen</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Komma</translation>
    </message>
    <message>
        <source>  Packet Format </source>
        <translation>  Paketformat </translation>
    </message>
    <message>
        <source>What the device sends: numbers split by the separator, name:value pairs, either of the two told apart by the first lines, or binary frames</source>
        <translation>Was das Gerät sendet: Zahlen mit Trennzeichen, Paare Name:Wert, eines von beiden an den ersten Zeilen erkannt, oder Binärrahmen</translation>
    </message>
    <message>
        <source>Text lines</source>
        <translation>Textzeilen</translation>
    </message>
    <message>
        <source>Labelled (name:value)</source>
        <translation>Benannt (Name:Wert)</translation>
    </message>
    <message>
        <source>Detect text or labelled</source>
        <translation>Text oder benannt erkennen</translation>
    </message>
    <message>
        <source>Binary frames</source>
        <translation>Binärrahmen</translation>
    </message>
    <message>
        <source>Sync (hex)</source>
        <translation>Sync (hex)</translation>
    </message>
    <message>
        <source>The bytes that begin every frame, in hex, e.g. A5 5A; none to four</source>
        <translation>Die Bytes am Anfang jedes Rahmens, hexadezimal, z. B. A5 5A; keines bis vier</translation>
    </message>
    <message>
        <source>Value type</source>
        <translation>Werttyp</translation>
    </message>
    <message>
        <source>Byte order</source>
        <translation>Bytefolge</translation>
    </message>
    <message>
        <source>Little-endian</source>
        <translation>Little-Endian</translation>
    </message>
    <message>
        <source>Big-endian</source>
        <translation>Big-Endian</translation>
    </message>
    <message>
        <source>Checksum</source>
        <translation>Prüfsumme</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Die CSV-Datei schreibt Zahlen mit Dezimalkomma; das Komma kann sie daher nicht trennen. Bitte ein anderes Trennzeichen wählen.</source>
        <translation>Die CSV-Datei schreibt Zahlen mit Dezimalkomma; das Komma kann sie daher nicht trennen. Bitte ein anderes Trennzeichen wählen.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist kein Hex-Byte wie A5</source>
        <translation>&apos;%1&apos; ist kein Hex-Byte wie A5</translation>
    </message>
    <message>
        <source>höchstens vier Sync-Bytes, nicht %1</source>
        <translation>höchstens vier Sync-Bytes, nicht %1</translation>
    </message>
    <message>
        <source>Show the received bytes as hex, 16 to a line</source>
        <translation>Die empfangenen Bytes hexadezimal zeigen, 16 je Zeile</translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>The fast display holds %1 samples per channel, more than a fast display file keeps. Save them with File &gt; Export Fast Display as CSV (txt) Data.</source>
        <translation>Die Schnellanzeige hält %1 Samples pro Kanal, mehr als eine Schnellanzeige-Datei fasst. Speichern Sie sie mit Datei &gt; Schnellanzeige als CSV-Daten (txt) exportieren.</translation>
    </message>
    <message>
        <source>Normal: max %1 Samples per channel (%2 MB)</source>
        <translation>Normal: max %1 Samples pro Kanal (%2 MB)</translation>
    </message>
    <message>
        <source>Open recording...</source>
        <translation>Aufzeichnung öffnen...</translation>
    </message>
    <message>
        <source>Shows a recording, or any CSV file of numbers, on the fast display</source>
        <translation>Zeigt eine Aufzeichnung oder eine beliebige CSV-Datei mit Zahlen in der schnellen Anzeige</translation>
    </message>
    <message>
        <source>Opening %1 ...</source>
        <translation>%1 wird geöffnet ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Opening %1 cancelled</source>
        <translation>Öffnen von %1 abgebrochen</translation>
    </message>
    <message>
        <source>%1: %2 samples</source>
        <translation>%1: %2 Samples</translation>
    </message>
    <message>
        <source>The fast display holds %1 of the %2 samples of %3; it shows the first ones.</source>
        <translation>Die schnelle Anzeige fasst %1 der %2 Samples von %3; sie zeigt die ersten.</translation>
    </message>
    <message>
        <source>%1 has more than eight channels; the first eight are shown.</source>
        <translation>%1 hat mehr als acht Kanäle; die ersten acht werden gezeigt.</translation>
    </message>
    <message>
        <source>&quot;DEMO BIN&quot; sends binary frames. Use its settings: packet format binary frames, sync A5 5A, int16, little endian, CRC-16/CCITT-FALSE, 4 channels, scale 0.001?</source>
        <translation>„DEMO BIN“ sendet Binärrahmen. Seine Einstellungen übernehmen: Paketformat Binärrahmen, Sync A5 5A, int16, little endian, CRC-16/CCITT-FALSE, 4 Kanäle, Skalierung 0.001?</translation>
    </message>
    <message>
        <source>&quot;DEMO LABEL&quot; sends three labelled channels. Use its settings: packet format labelled, 3 channels?</source>
        <translation>„DEMO LABEL“ sendet drei benannte Kanäle. Seine Einstellungen übernehmen: Paketformat benannt, 3 Kanäle?</translation>
    </message>
    <message>
        <source>Save shown samples as recording...</source>
        <translation>Gezeigte Samples als Aufzeichnung speichern...</translation>
    </message>
    <message>
        <source>Writes the fast display&apos;s samples with their channel names and times, as Open recording reads them</source>
        <translation>Schreibt die Samples des Fast Display mit Kanalnamen und Zeiten so, wie „Aufzeichnung öffnen“ sie liest</translation>
    </message>
    <message>
        <source>X in s</source>
        <translation>X in s</translation>
    </message>
    <message>
        <source>Draws the samples over their seconds instead of their number (after a run, or a recording with a seconds column)</source>
        <translation>Zeichnet die Samples über ihren Sekunden statt über ihrer Nummer (nach einem Lauf oder bei einer Aufzeichnung mit Sekundenspalte)</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>Sekunden</translation>
    </message>
</context>
<context>
    <name>TFormHilfe</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>     Hilfe</source>
        <translation>     Hilfe</translation>
    </message>
    <message>
        <source>Übersicht
---------------
Vantor stellt Daten grafisch dar, die über die COM-Schnittstelle des PCs
(auch eine virtuelle USB-Schnittstelle) empfangen werden.
Das Programm ist als Hilfsmittel bei der Entwicklung von
Mikrocontroller-Anwendungen gedacht.
Auch Daten aus anderen Quellen lassen sich darstellen, sofern sie die
unten beschriebenen Formatierungsvorgaben einhalten.


Datenformat / Formatierungsvorgaben
---------------------------------------------------------
Ein Kanal:
Der Messwert wird als Text gesendet, danach folgt
CR + LF (ASC 13 und ASC 10) als Endekennung.
Beispiel:  12.5 + CR + LF
Eine Zeile darf auch nur mit LF (ASC 10) oder nur mit CR (ASC 13)
enden; CR + LF zählt als ein Zeilenende. Was vor dem ersten
Zeilenende nach dem Start kommt, wird verworfen (oft ein Zeilenrest).
Kommen Bytes, aber keine Zeilen, sagt es die Statusleiste nach einer
Sekunde, mit den letzten Bytes. Während einer Erfassung zeigt die
Terminal-Seite, was ankommt.

Zwei Kanäle:
Die beiden Messwerte werden als Text gesendet und durch ein Semikolon
getrennt, danach folgt CR + LF.
Beispiel:  12.5;3.75 + CR + LF

Drei bis acht Kanäle:
Die Messwerte werden wie bei zwei Kanälen durch das gewählte
Trennzeichen getrennt. Fehlende Werte zählen als 0, überzählige
werden ignoriert. Zum Ausprobieren sendet der Port &quot;DEMO 8&quot; acht Kanäle.
Beispiel:  1.5;2;-0.25;7 + CR + LF
Als Trennzeichen stehen Semikolon, Tab, Leerzeichen und Komma zur Wahl.
Beispiel mit Komma:  1.5,2,-0.25 + CR + LF

Kopfzeile (Format &quot;%1&quot;):
Die erste Zeile nach Leerzeilen oder clr darf eine Kopfzeile sein:
Felder aus Text, keine Zahlen. Sie benennt die Kanäle und wird nicht
gezeichnet, ebenso wenig dieselbe Kopfzeile nach einem Neustart des Geräts.
Beispiel:  time,ax,ay,az + CR + LF

Benannte Werte (Format &quot;%2&quot;):
Paare Name:Wert, getrennt durch Komma, Tab oder Leerzeichen. Kanal k
ist der k-te verschiedene Name der Erfassung; es gibt höchstens acht,
ein neunter Name wird ignoriert. Die Namen erscheinen in der Legende,
den Kanaltabellen, der Auswahl der Meter und in der Aufzeichnung.
Fehlt ein Name in einer Zeile, behält sein Kanal den letzten Wert
(vor dem ersten Wert 0); so wird er gezeichnet und aufgezeichnet.
Ein Wert ohne Namen gilt für den Kanal seiner Position in der Zeile.
Beispiel:  temp:21.5,hum:40.2 + CR + LF   oder   a:1 b:2 c:3 + CR + LF
Der Port &quot;DEMO LABEL&quot; sendet drei benannte Kanäle.
Mit &quot;%3&quot; erkennt Vantor an der ersten Zeile, ob benannte Werte
oder Textzeilen kommen.

Dezimaltrennzeichen in den Daten ist immer der Punkt.

Das Fast Display kann vom Mikrocontroller aus gelöscht werden:
Syntax;       clr + CR + LF    oder  CLR + CR + LF     (als ASCI-String senden)


X-Achse
------------
Die X-Achse ist im Slow-Display zeitgesteuert.
Im Fast Display ist die X-Achse nicht zeitbezogen: Sie zählt die
empfangenen Werte bzw. Wertepaare.


Limitierungen 
--------------------
Die zulässigen Datenraten werden abhängig von den Einstellungen oben
rechts angezeigt.
Ein großer Schnittstellenpuffer und eine dynamische Darstellung sorgen
dafür, dass die Grafik auch bei hohen Datenraten funktioniert.
Das Aktualisierungsintervall (&quot;Updates alle ms&quot;) bestimmt, wie schnell
die Grafik neue Werte aus dem Puffer übernimmt.
Bei sehr hohen Datenraten, besonders mit zwei Kanälen, sollte es
mindestens 500 ms oder 1000 ms betragen.


Bedienung
----------------
Die Bedienung ist weitgehend selbsterklärend. Einige Hinweise:
Unter Linux braucht der Benutzer Lese- und Schreibrecht auf die serielle
Schnittstelle, meist über die Gruppe &quot;dialout&quot;:
    sudo usermod -aG dialout $USER
danach ab- und wieder anmelden. Ohne Gerät lässt sich Vantor mit den
Ports &quot;DEMO&quot;, &quot;DEMO 8&quot; und &quot;DEMO LABEL&quot; ausprobieren.

Netzwerk-Ports
Statt einer Schnittstelle lässt sich in das Portfeld eintippen:
    tcp://HOST:PORT  verbindet mit einem Server, z. B. tcp://192.168.1.20:5000,
        eine IPv6-Adresse in eckigen Klammern: tcp://[::1]:5000
    udp://:PORT  empfängt UDP-Datagramme auf allen Adressen dieses PCs:
        jeder, der den PC im Netz erreicht, kann dann Daten senden.
    udp://ADRESSE:PORT  empfängt nur auf dieser eigenen Adresse,
        z. B. udp://127.0.0.1:5000 nur von Programmen auf diesem PC.
Vantor lauscht nur, solange ein udp://-Port geöffnet ist. Bricht eine
TCP-Verbindung ab, verbindet sich Vantor von selbst wieder.

Die Bedeutung von Xmax
Xmax skaliert die Grafik auf den sichtbaren Bereich. Die Erfassung endet
nicht bei Xmax: Weitere Daten werden außerhalb des sichtbaren Bereichs
gezeichnet und lassen sich mit Pan und Zoom ins Bild holen.
Anders im Trend-Modus: Dort ist Xmax das tatsächlich angezeigte Fenster,
und die ältesten Daten werden entfernt.
Im Normal-Modus werden mit einem Kanal bis zu 100.000 Punkte erfasst,
mit zwei Kanälen bis zu 50.000. Der Trend-Modus läuft ohne Begrenzung.

Auto und Follow
&quot;Auto&quot; (beim Start eingeschaltet) passt die Achsen den Daten an: Y zeigt
die sichtbaren Werte mit etwas Rand, wächst sofort mit und schrumpft erst,
wenn die Werte eine Weile kleiner geblieben sind. X folgt im Normal-Modus
den Daten: alle bisherigen Werte (mindestens Xmax breit) oder, nach einem
Zoom, die neuesten in der gezoomten Breite. Jedes Zoomen oder Verschieben
hält das Folgen an; &quot;Follow&quot; oder ein Doppelklick nimmt es wieder auf.
&quot;Auto&quot; der Slow Display passt Zeigerinstrumente und Trendachsen an.
Ohne &quot;Auto&quot; gelten die eingegebenen Bereiche.

Grafik Pan und Zoom
Mausrad: X um den Mauszeiger zoomen; Strg + Mausrad: Y zoomen.
Mit der mittleren Maustaste oder Umschalt + linker Maustaste ziehen:
verschieben. Doppelklick: alle Daten ins Bild.
Bei gedrückter linker Maustaste lässt sich die Grafik verschieben
(Normal) oder zoomen (Zoom).

Reset
Die Reset-Taste stellt die Achsenskalierung wieder auf die eingegebenen
Werte ein und übernimmt zugleich geänderte Werte in die Grafik.

Aufzeichnen
&quot;Record&quot; schreibt jeden empfangenen Wert mit Uhrzeit in eine CSV-Datei,
so lange die Erfassung läuft, auch über Stunden. Die Kopfzeile der
Datei trägt die Namen, die das Gerät vor dem ersten Wert nennt; später
genannte Namen ändern sie nicht mehr.

Nach der Datenerfassung
Auch nach einer Erfassung lässt sich die Grafik für alle Y- und
X-Einstellungen neu skalieren: die Felder ändern und Reset drücken.</source>
        <translation>Übersicht
---------------
Vantor stellt Daten grafisch dar, die über eine serielle Schnittstelle des PCs
(auch eine virtuelle USB-Schnittstelle) empfangen werden.
Das Programm ist als Hilfsmittel bei der Entwicklung von
Mikrocontroller-Anwendungen gedacht.
Auch Daten aus anderen Quellen lassen sich darstellen, sofern sie die
unten beschriebenen Formatierungsvorgaben einhalten.


Datenformat / Formatierungsvorgaben
---------------------------------------------------------
Ein Kanal:
Der Messwert wird als Text gesendet, danach folgt
CR + LF (ASCII 13 und ASCII 10) als Endekennung.
Beispiel:  12.5 + CR + LF
Eine Zeile darf auch nur mit LF (ASCII 10) oder nur mit CR (ASCII 13)
enden; CR + LF zählt als ein Zeilenende. Was vor dem ersten
Zeilenende nach dem Start kommt, wird verworfen (oft ein Zeilenrest).
Kommen Bytes, aber keine Zeilen, sagt es die Statusleiste nach einer
Sekunde, mit den letzten Bytes. Während einer Erfassung zeigt die
Terminal-Seite, was ankommt.

Zwei Kanäle:
Die beiden Messwerte werden als Text gesendet und durch ein Semikolon
getrennt, danach folgt CR + LF.
Beispiel:  12.5;3.75 + CR + LF

Drei bis acht Kanäle:
Die Messwerte werden wie bei zwei Kanälen durch das gewählte
Trennzeichen getrennt. Fehlende Werte zählen als 0, überzählige
werden ignoriert. Zum Ausprobieren sendet der Port &quot;DEMO 8&quot; acht Kanäle.
Beispiel:  1.5;2;-0.25;7 + CR + LF
Als Trennzeichen stehen Semikolon, Tab, Leerzeichen und Komma zur Wahl.
Beispiel mit Komma:  1.5,2,-0.25 + CR + LF

Kopfzeile (Format &quot;%1&quot;):
Die erste Zeile nach Leerzeilen oder clr darf eine Kopfzeile sein:
Felder aus Text, keine Zahlen. Sie benennt die Kanäle und wird nicht
gezeichnet, ebenso wenig dieselbe Kopfzeile nach einem Neustart des Geräts.
Beispiel:  time,ax,ay,az + CR + LF

Benannte Werte (Format &quot;%2&quot;):
Paare Name:Wert, getrennt durch Komma, Tab oder Leerzeichen. Kanal k
ist der k-te verschiedene Name der Erfassung; es gibt höchstens acht,
ein neunter Name wird ignoriert. Die Namen erscheinen in der Legende,
den Kanaltabellen, der Auswahl der Meter und in der Aufzeichnung.
Fehlt ein Name in einer Zeile, behält sein Kanal den letzten Wert
(vor dem ersten Wert 0); so wird er gezeichnet und aufgezeichnet.
Ein Wert ohne Namen gilt für den Kanal seiner Position in der Zeile.
Beispiel:  temp:21.5,hum:40.2 + CR + LF   oder   a:1 b:2 c:3 + CR + LF
Der Port &quot;DEMO LABEL&quot; sendet drei benannte Kanäle.
Mit &quot;%3&quot; erkennt Vantor an der ersten Zeile, ob benannte Werte
oder Textzeilen kommen.

Dezimaltrennzeichen in den Daten ist immer der Punkt.

Die Schnellanzeige kann vom Mikrocontroller aus gelöscht werden:
Syntax:       clr + CR + LF    oder  CLR + CR + LF     (als ASCII-Text senden)


X-Achse
------------
Die X-Achse ist in der Langzeitanzeige zeitgesteuert.
In der Schnellanzeige ist die X-Achse nicht zeitbezogen: Sie zählt die
empfangenen Werte bzw. Wertepaare.


Grenzen
--------------------
Die zulässigen Datenraten werden abhängig von den Einstellungen oben
rechts angezeigt.
Ein großer Schnittstellenpuffer und eine dynamische Darstellung sorgen
dafür, dass die Grafik auch bei hohen Datenraten funktioniert.
Das Aktualisierungsintervall (&quot;Update ms&quot;) bestimmt, wie schnell
die Grafik neue Werte aus dem Puffer übernimmt.
Bei sehr hohen Datenraten, besonders mit zwei Kanälen, sollte es
mindestens 500 ms oder 1000 ms betragen.


Bedienung
----------------
Die Bedienung ist weitgehend selbsterklärend. Einige Hinweise:
Unter Linux braucht der Benutzer Lese- und Schreibrecht auf die serielle
Schnittstelle, meist über die Gruppe &quot;dialout&quot;:
    sudo usermod -aG dialout $USER
danach ab- und wieder anmelden. Ohne Gerät lässt sich Vantor mit den
Ports &quot;DEMO&quot;, &quot;DEMO 8&quot; und &quot;DEMO LABEL&quot; ausprobieren.

Netzwerk-Ports
Statt einer Schnittstelle lässt sich in das Portfeld eintippen:
    tcp://HOST:PORT  verbindet mit einem Server, z. B. tcp://192.168.1.20:5000,
        eine IPv6-Adresse in eckigen Klammern: tcp://[::1]:5000
    udp://:PORT  empfängt UDP-Datagramme auf allen Adressen dieses PCs:
        jeder, der den PC im Netz erreicht, kann dann Daten senden.
    udp://ADRESSE:PORT  empfängt nur auf dieser eigenen Adresse,
        z. B. udp://127.0.0.1:5000 nur von Programmen auf diesem PC.
Vantor lauscht nur, solange ein udp://-Port geöffnet ist. Bricht eine
TCP-Verbindung ab, verbindet sich Vantor von selbst wieder.

Die Bedeutung von Xmax
Xmax skaliert die Grafik auf den sichtbaren Bereich. Die Erfassung endet
nicht bei Xmax: Weitere Daten werden außerhalb des sichtbaren Bereichs
gezeichnet und lassen sich mit Pan und Zoom ins Bild holen.
Anders im Trend-Modus: Dort ist Xmax das tatsächlich angezeigte Fenster,
und die ältesten Daten werden entfernt.
Im Normal-Modus hält die Schnellanzeige so viele Werte je Kanal, wie
&quot;MaxSamples&quot; und der Speicher erlauben; die Hinweiszeile nennt die
Grenze. Der Trend-Modus läuft ohne Begrenzung.

Auto und Folgen
&quot;Auto&quot; (beim Start eingeschaltet) passt die Achsen den Daten an: Y zeigt
die sichtbaren Werte mit etwas Rand, wächst sofort mit und schrumpft erst,
wenn die Werte eine Weile kleiner geblieben sind. X folgt im Normal-Modus
den Daten: alle bisherigen Werte (mindestens Xmax breit) oder, nach einem
Zoom, die neuesten in der gezoomten Breite. Jedes Zoomen oder Verschieben
hält das Folgen an; &quot;Folgen&quot; oder ein Doppelklick nimmt es wieder auf.
&quot;Auto&quot; der Slow Display passt Zeigerinstrumente und Trendachsen an.
Ohne &quot;Auto&quot; gelten die eingegebenen Bereiche.

Grafik Pan und Zoom
Mausrad: X um den Mauszeiger zoomen; Strg + Mausrad: Y zoomen.
Mit der mittleren Maustaste oder Umschalt + linker Maustaste ziehen:
verschieben. Doppelklick: alle Daten ins Bild.
Bei gedrückter linker Maustaste lässt sich die Grafik verschieben
(Normal) oder zoomen (Zoom).

Reset
Die Reset-Taste stellt die Achsenskalierung wieder auf die eingegebenen
Werte ein und übernimmt zugleich geänderte Werte in die Grafik.

Aufzeichnen
&quot;Aufz.&quot; schreibt jeden empfangenen Wert mit Uhrzeit in eine CSV-Datei,
so lange die Erfassung läuft, auch über Stunden. Die Kopfzeile der
Datei trägt die Namen, die das Gerät vor dem ersten Wert nennt; später
genannte Namen ändern sie nicht mehr.

Nach der Datenerfassung
Auch nach einer Erfassung lässt sich die Grafik für alle Y- und
X-Einstellungen neu skalieren: die Felder ändern und Reset drücken.</translation>
    </message>
    <message>
        <source>Binäre Frames
---------------------
Statt Textzeilen kann das Gerät Frames fester Länge senden:
0 bis 4 Sync-Bytes, dann je Kanal ein Wert des gewählten Typs
(int8, uint8, int16, uint16, int32, uint32, float32, float64) in der
gewählten Byte-Reihenfolge, danach die Prüfsumme über die Bytes der
Werte (ohne Sync-Bytes), in derselben Byte-Reihenfolge wie die Werte.
Prüfsummen: %1.
Skalierung und Offset gelten wie bei Text.
Beispiel: Sync A5 5A, zwei Kanäle int16 little endian, CRC-16/CCITT-FALSE.
Die Werte 1000 und -2 sendet das Gerät als die 8 Bytes (hex)
    A5 5A E8 03 FE FF 87 F2
Ein Frame mit falscher Prüfsumme wird verworfen; die Suche geht ein Byte
nach seinem Anfang weiter, so dass Sync-Bytes in den Werten kein gutes
Frame kosten. Bytes, die zu keinem Frame passen, werden bis zu den
nächsten Sync-Bytes übersprungen. Ohne Sync-Bytes beginnt ein Frame mit
dem ersten Byte nach dem Start. Die Statusleiste zeigt, wie viele Frames
verworfen wurden.

Der Port &quot;DEMO BIN&quot; sendet solche Frames zum Ausprobieren: Sync A5 5A,
vier Kanäle int16 little endian in Tausendsteln (0 bis 10000),
CRC-16/CCITT-FALSE, 12 Bytes je Frame; jedes 500. Frame kommt
beschädigt an. Passende Einstellungen: %2, Sync A5 5A, int16,
little endian, CRC-16/CCITT-FALSE, 4 Kanäle, Skalierung 0.001.
Auf der Terminal-Seite zeigt &quot;Hex&quot; die empfangenen Bytes hexadezimal,
16 je Zeile.</source>
        <translation>Binäre Frames
---------------------
Statt Textzeilen kann das Gerät Frames fester Länge senden:
0 bis 4 Sync-Bytes, dann je Kanal ein Wert des gewählten Typs
(int8, uint8, int16, uint16, int32, uint32, float32, float64) in der
gewählten Byte-Reihenfolge, danach die Prüfsumme über die Bytes der
Werte (ohne Sync-Bytes), in derselben Byte-Reihenfolge wie die Werte.
Prüfsummen: %1.
Skalierung und Offset gelten wie bei Text.
Beispiel: Sync A5 5A, zwei Kanäle int16 little endian, CRC-16/CCITT-FALSE.
Die Werte 1000 und -2 sendet das Gerät als die 8 Bytes (hex)
    A5 5A E8 03 FE FF 87 F2
Ein Frame mit falscher Prüfsumme wird verworfen; die Suche geht ein Byte
nach seinem Anfang weiter, so dass Sync-Bytes in den Werten kein gutes
Frame kosten. Bytes, die zu keinem Frame passen, werden bis zu den
nächsten Sync-Bytes übersprungen. Ohne Sync-Bytes beginnt ein Frame mit
dem ersten Byte nach dem Start. Die Statusleiste zeigt, wie viele Frames
verworfen wurden.

Der Port &quot;DEMO BIN&quot; sendet solche Frames zum Ausprobieren: Sync A5 5A,
vier Kanäle int16 little endian in Tausendsteln (0 bis 10000),
CRC-16/CCITT-FALSE, 12 Bytes je Frame; jedes 500. Frame kommt
beschädigt an. Passende Einstellungen: %2, Sync A5 5A, int16,
little endian, CRC-16/CCITT-FALSE, 4 Kanäle, Skalierung 0.001.
Auf der Terminal-Seite zeigt &quot;Hex&quot; die empfangenen Bytes hexadezimal,
16 je Zeile.</translation>
    </message>
    <message>
        <source>Spektrum, XY und Trigger
------------------------------------
Das Menü Ansichten öffnet Fenster, die die Samples des
Fast-Display lesen, während einer Erfassung laufend und auch bei einer
geöffneten Aufzeichnung. Jede Ansicht lässt sich mit &quot;Bild speichern...&quot;
als Bild speichern.

Spektrum...: das Amplitudenspektrum der letzten N Samples (1.024 bis
1.048.576) eines oder mehrerer Kanäle, mit Fensterfunktion (Hann,
Hamming, Blackman, keine), in dB oder linear. Eine Sinusschwingung der
Amplitude A zeigt die Höhe A (A = 1 ergibt 0 dB). Die Frequenzachse folgt
aus der Abtastrate, die Vantor aus den Empfangszeiten misst oder die man
unter &quot;Rate (Hz)&quot; einträgt. Unter dem Bild stehen die Spitze jedes
Kanals und der Wert unter dem Mauszeiger.
Beispiel: Port &quot;DEMO 8&quot;, 8 Kanäle, Start; im Spektrum Kanal 8 wählen.
Der Chirp überstreicht 1/200 bis 1/20 Schwingungen je Sample und zeigt
ein breites Band; Kanal 1 (Sinus, 250 Samples je Periode) zeigt eine
einzelne Spitze, Kanal 3 (Rechteck) die ungeraden Oberwellen.

XY...: ein Kanal über einem anderen (Lissajous-Figuren, Hysterese eines
Sensors) für die letzten N Samples.

Trigger...: hält im Fast-Display ein Fenster fest, sobald ein Kanal den
Pegel steigend oder fallend kreuzt. Pre-Trigger ist der Anteil des
Fensters vor dem Triggerpunkt, die Hysterese der Abstand, den das Signal
vorher auf der anderen Seite des Pegels haben muss (gegen Rauschen).
Normal zeigt jeweils das neueste Fenster, Single hält das erste, bis
erneut Scharf gedrückt wird. Eine gestrichelte Linie markiert den
Triggerpunkt. Die Erfassung und eine Aufzeichnung laufen weiter; Aus
zeigt wieder die laufenden Samples.
Beispiel: &quot;DEMO 8&quot;, Kanal 3 (Rechteck zwischen 2 und 8), Pegel 5,
steigend, Single.</source>
        <translation>Spektrum, XY und Trigger
------------------------------------
Das Menü Ansichten öffnet Fenster, die die Samples des
Fast-Display lesen, während einer Erfassung laufend und auch bei einer
geöffneten Aufzeichnung. Jede Ansicht lässt sich mit &quot;Bild speichern...&quot;
als Bild speichern.

Spektrum...: das Amplitudenspektrum der letzten N Samples (1.024 bis
1.048.576) eines oder mehrerer Kanäle, mit Fensterfunktion (Hann,
Hamming, Blackman, keine), in dB oder linear. Eine Sinusschwingung der
Amplitude A zeigt die Höhe A (A = 1 ergibt 0 dB). Die Frequenzachse folgt
aus der Abtastrate, die Vantor aus den Empfangszeiten misst oder die man
unter &quot;Rate (Hz)&quot; einträgt. Unter dem Bild stehen die Spitze jedes
Kanals und der Wert unter dem Mauszeiger.
Beispiel: Port &quot;DEMO 8&quot;, 8 Kanäle, Start; im Spektrum Kanal 8 wählen.
Der Chirp überstreicht 1/200 bis 1/20 Schwingungen je Sample und zeigt
ein breites Band; Kanal 1 (Sinus, 250 Samples je Periode) zeigt eine
einzelne Spitze, Kanal 3 (Rechteck) die ungeraden Oberwellen.

XY...: ein Kanal über einem anderen (Lissajous-Figuren, Hysterese eines
Sensors) für die letzten N Samples.

Trigger...: hält im Fast-Display ein Fenster fest, sobald ein Kanal den
Pegel steigend oder fallend kreuzt. Pre-Trigger ist der Anteil des
Fensters vor dem Triggerpunkt, die Hysterese der Abstand, den das Signal
vorher auf der anderen Seite des Pegels haben muss (gegen Rauschen).
Normal zeigt jeweils das neueste Fenster, Single hält das erste, bis
erneut Scharf gedrückt wird. Eine gestrichelte Linie markiert den
Triggerpunkt. Die Erfassung und eine Aufzeichnung laufen weiter; Aus
zeigt wieder die laufenden Samples.
Beispiel: &quot;DEMO 8&quot;, Kanal 3 (Rechteck zwischen 2 und 8), Pegel 5,
steigend, Single.</translation>
    </message>
</context>
<context>
    <name>TFormInfo</name>
    <message>
        <source>Version 1.0

Vantor developers

Live charts of serial data
for microcontroller developers

https://vantor.example
info@vantor.example

Free software under the GNU GPL,
version 3 or later. No warranty.</source>
        <translation>Version 1.0

Vantor-Entwickler

Live-Diagramme serieller Daten
für Mikrocontroller-Entwickler

https://vantor.example
info@vantor.example

Freie Software unter der GNU GPL,
Version 3 oder neuer. Ohne Gewährleistung.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>  Info</source>
        <translation>  Info</translation>
    </message>
</context>
<context>
    <name>TFormStatistics</name>
    <message>
        <source>Copy To Clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>  Statistics</source>
        <translation>  Statistik</translation>
    </message>
    <message>
        <source>Min        =  </source>
        <translation>Minimum    =  </translation>
    </message>
    <message>
        <source>Max        =  </source>
        <translation>Maximum    =  </translation>
    </message>
    <message>
        <source>Mean       =  </source>
        <translation>Mittelwert =  </translation>
    </message>
    <message>
        <source>Std Dev    =  </source>
        <translation>Std.-Abw.  =  </translation>
    </message>
    <message>
        <source>Quartile 1 =  </source>
        <translation>Quartil 1  =  </translation>
    </message>
    <message>
        <source>Quartile 2 =  </source>
        <translation>Quartil 2  =  </translation>
    </message>
    <message>
        <source>Quartile 3 =  </source>
        <translation>Quartil 3  =  </translation>
    </message>
    <message>
        <source>Skewness   =  </source>
        <translation>Schiefe    =  </translation>
    </message>
    <message>
        <source>Kurtoisis  =  </source>
        <translation>Wölbung    =  </translation>
    </message>
    <message>
        <source>Analyze Channel %1</source>
        <translation>Kanal %1 analysieren</translation>
    </message>
</context>
<context>
    <name>TriggerPanel</name>
    <message>
        <source>Trigger</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Kanal:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Pegel:</translation>
    </message>
    <message>
        <source>Rising</source>
        <translation>Steigend</translation>
    </message>
    <message>
        <source>Falling</source>
        <translation>Fallend</translation>
    </message>
    <message>
        <source>Edge:</source>
        <translation>Flanke:</translation>
    </message>
    <message>
        <source>How far the signal must first lie on the other side of the level</source>
        <translation>Wie weit das Signal zuvor auf der anderen Seite des Pegels liegen muss</translation>
    </message>
    <message>
        <source>Hysteresis:</source>
        <translation>Hysterese:</translation>
    </message>
    <message>
        <source>Pre-trigger:</source>
        <translation>Pre-Trigger:</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Single</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modus:</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>Scharf</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>Zustand:</translation>
    </message>
</context>
<context>
    <name>VersionCheck</name>
    <message>
        <source> Version Info </source>
        <translation> Versionsinfo </translation>
    </message>
    <message>
        <source>Server not found </source>
        <translation>Server nicht gefunden </translation>
    </message>
</context>
<context>
    <name>XYWindow</name>
    <message>
        <source>XY</source>
        <translation>XY</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Samples:</source>
        <translation>Samples:</translation>
    </message>
    <message>
        <source>Cursor: X %1, Y %2</source>
        <translation>Cursor: X %1, Y %2</translation>
    </message>
</context>
</TS>
