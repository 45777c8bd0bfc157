<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Acquisition</name>
    <message>
        <source>Speicher-/Sample-Maximum erreicht</source>
        <translation>Memory/sample maximum reached</translation>
    </message>
    <message>
        <source>Buffer Overflow</source>
        <translation>Buffer Overflow</translation>
    </message>
    <message>
        <source>Port disconnected</source>
        <translation>Port disconnected</translation>
    </message>
    <message>
        <source>Port reconnected</source>
        <translation>Port reconnected</translation>
    </message>
    <message>
        <source>1 frame dropped</source>
        <translation>1 frame dropped</translation>
    </message>
    <message>
        <source>%1 frames dropped</source>
        <translation>%1 frames dropped</translation>
    </message>
    <message>
        <source>Display full: it keeps its samples, the recording goes on</source>
        <translation>Display full: it keeps its samples, the recording goes on</translation>
    </message>
    <message>
        <source>Datagrams lost by the system: %1</source>
        <translation>Datagrams lost by the system: %1</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>Connecting to %1 ...</translation>
    </message>
    <message>
        <source>Port disconnected: %1</source>
        <translation>Port disconnected: %1</translation>
    </message>
    <message>
        <source>To go on longer, choose a larger MaxSamples, or Trend, which keeps the newest samples without end.</source>
        <translation>To go on longer, choose a larger MaxSamples, or Trend, which keeps the newest samples without end.</translation>
    </message>
    <message>
        <source>%1 samples, %2 frames/s</source>
        <translation>%1 samples, %2 frames/s</translation>
    </message>
    <message>
        <source>%1 samples, %2 lines/s</source>
        <translation>%1 samples, %2 lines/s</translation>
    </message>
    <message>
        <source>No frame found in the data received (last bytes: %1). Check the sync bytes, value type, channel count and checksum of the packet format.</source>
        <translation>No frame found in the data received (last bytes: %1). Check the sync bytes, value type, channel count and checksum of the packet format.</translation>
    </message>
    <message>
        <source>Lines received, but no values read (last bytes: %1). Check the packet format and the separator.</source>
        <translation>Lines received, but no values read (last bytes: %1). Check the packet format and the separator.</translation>
    </message>
    <message>
        <source>Data without line end received (last bytes: %1). Lines end with CR, LF or CR LF; for binary data choose the packet format &quot;Binary frames&quot;.</source>
        <translation>Data without line end received (last bytes: %1). Lines end with CR, LF or CR LF; for binary data choose the packet format &quot;Binary frames&quot;.</translation>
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
        <translation>Scale</translation>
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
        <translation>Graphic Files (*.bmp)|*.BMP</translation>
    </message>
    <message>
        <source>Vantor Files (*.vnx)|*.VNX</source>
        <translation>Vantor Files (*.vnx)|*.VNX</translation>
    </message>
    <message>
        <source>Vantor Files (*.csv)|*.CSV</source>
        <translation>Vantor Files (*.csv)|*.CSV</translation>
    </message>
    <message>
        <source>Vantor Files (*.vns)|*.VNs</source>
        <translation>Vantor Files (*.vns)|*.VNs</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)|*.CSV</source>
        <translation>CSV Files (*.csv)|*.CSV</translation>
    </message>
</context>
<context>
    <name>FloatEdit</name>
    <message>
        <source>Only digits, a leading minus and one decimal point are allowed here.</source>
        <translation>Only digits, a leading minus and one decimal point are allowed here.</translation>
    </message>
    <message>
        <source>Only digits and one decimal point are allowed here.</source>
        <translation>Only digits and one decimal point are allowed here.</translation>
    </message>
</context>
<context>
    <name>FastDisplayTrigger</name>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Waiting for trigger</source>
        <translation>Waiting for trigger</translation>
    </message>
    <message>
        <source>Held at sample %1</source>
        <translation>Held at sample %1</translation>
    </message>
    <message>
        <source>Triggered at sample %1</source>
        <translation>Triggered at sample %1</translation>
    </message>
</context>
<context>
    <name>InOutError</name>
    <message>
        <source>Datei nicht gefunden</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Ungültiger Dateiname</source>
        <translation>Invalid file name</translation>
    </message>
    <message>
        <source>Zu viele geöffnete Dateien</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>Dateizugriff verweigert</source>
        <translation>File access denied</translation>
    </message>
    <message>
        <source>Dateiende gelesen</source>
        <translation>Read beyond end of file</translation>
    </message>
    <message>
        <source>Disk voll</source>
        <translation>Disk full</translation>
    </message>
    <message>
        <source>Dateivariable nicht zugeordnet</source>
        <translation>File not assigned</translation>
    </message>
    <message>
        <source>Datei nicht geöffnet</source>
        <translation>File not open</translation>
    </message>
    <message>
        <source>Datei nicht für Eingabe geöffnet</source>
        <translation>File not open for input</translation>
    </message>
    <message>
        <source>Datei nicht für Ausgabe geöffnet</source>
        <translation>File not open for output</translation>
    </message>
    <message>
        <source>Ungültige Eingabe</source>
        <translation>Invalid input</translation>
    </message>
    <message>
        <source>E/A-Fehler %1</source>
        <translation>I/O error %1</translation>
    </message>
    <message>
        <source>Das Ende von %1 ist abgeschnitten: %2 ganze Datensätze wurden geladen, die letzten %3 Bytes nicht.</source>
        <translation>The end of %1 is cut off: %2 whole records were loaded, the last %3 bytes were not.</translation>
    </message>
    <message>
        <source>%1 ist ein Ordner, keine Datei</source>
        <translation>%1 is a folder, not a file</translation>
    </message>
    <message>
        <source>%1 ist keine gewöhnliche Datei</source>
        <translation>%1 is not a regular file</translation>
    </message>
    <message>
        <source>%1 ist zu groß zum Laden: %2, höchstens %3 passen in den Arbeitsspeicher</source>
        <translation>%1 is too large to load: %2, at most %3 fit into memory</translation>
    </message>
</context>
<context>
    <name>LiveViewWindow</name>
    <message>
        <source>Save image...</source>
        <translation>Save image...</translation>
    </message>
</context>
<context>
    <name>NetworkPort</name>
    <message>
        <source>TCP connection to %1, port %2</source>
        <translation>TCP connection to %1, port %2</translation>
    </message>
    <message>
        <source>Receives UDP datagrams on port %1 from the network, on every local address</source>
        <translation>Receives UDP datagrams on port %1 from the network, on every local address</translation>
    </message>
    <message>
        <source>Receives UDP datagrams on port %2 of the local address %1</source>
        <translation>Receives UDP datagrams on port %2 of the local address %1</translation>
    </message>
</context>
<context>
    <name>NumberText</name>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Gleitkommawert</source>
        <translation>&apos;%1&apos; is not a valid floating point value</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Integerwert</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
</context>
<context>
    <name>PortAccess</name>
    <message>
        <source>Your user may not open %1. Ask the administrator of this computer for read and write access to it.</source>
        <translation>Your user may not open %1. Ask the administrator of this computer for read and write access to it.</translation>
    </message>
    <message>
        <source>Your user may not open %1. The port belongs to the group &quot;%2&quot;: add your user to it with

    sudo usermod -aG %2 $USER

then log out and log in again.</source>
        <translation>Your user may not open %1. The port belongs to the group &quot;%2&quot;: add your user to it with

    sudo usermod -aG %2 $USER

then log out and log in again.</translation>
    </message>
    <message>
        <source>%1 is in use by another program. Close the port there, then try again.</source>
        <translation>%1 is in use by another program. Close the port there, then try again.</translation>
    </message>
    <message>
        <source>%1 (process %2)</source>
        <translation>%1 (process %2)</translation>
    </message>
    <message>
        <source>%1 is in use by another program: %2. Close the port there, then try again.</source>
        <translation>%1 is in use by another program: %2. Close the port there, then try again.</translation>
    </message>
    <message>
        <source>No port is chosen, and no serial port is found now. Plug the device in and pick its port from the list, or pick %1 to try the program without a device.</source>
        <translation>No port is chosen, and no serial port is found now. Plug the device in and pick its port from the list, or pick %1 to try the program without a device.</translation>
    </message>
    <message>
        <source>No port is chosen. Pick one from the list; the ports found now are

%1

or pick %2 to try the program without a device.</source>
        <translation>No port is chosen. Pick one from the list; the ports found now are

%1

or pick %2 to try the program without a device.</translation>
    </message>
    <message>
        <source>No serial port is found now.</source>
        <translation>No serial port is found now.</translation>
    </message>
    <message>
        <source>The ports found now are

%1</source>
        <translation>The ports found now are

%1</translation>
    </message>
    <message>
        <source>There is no device %1. Is it plugged in and switched on? %2

A USB adapter keeps its name under /dev/serial/by-id/ when it is plugged in again or into another socket; that name can be typed into the port box.</source>
        <translation>There is no device %1. Is it plugged in and switched on? %2

A USB adapter keeps its name under /dev/serial/by-id/ when it is plugged in again or into another socket; that name can be typed into the port box.</translation>
    </message>
    <message>
        <source>%1 is not a serial device. Pick a port from the list.</source>
        <translation>%1 is not a serial device. Pick a port from the list.</translation>
    </message>
    <message>
        <source>%1 reports an input/output error. Check the cable and the adapter: unplug the adapter, plug it in again and retry.</source>
        <translation>%1 reports an input/output error. Check the cable and the adapter: unplug the adapter, plug it in again and retry.</translation>
    </message>
    <message>
        <source>The port number in %1 is out of range: it goes from 1 to 65535.</source>
        <translation>The port number in %1 is out of range: it goes from 1 to 65535.</translation>
    </message>
    <message>
        <source>%1 is no network port name. Type tcp://HOST:PORT to connect to a server, udp://:PORT to receive datagrams on every local address or udp://ADDRESS:PORT to receive them on one; an IPv6 address goes in brackets, as in tcp://[::1]:5000.</source>
        <translation>%1 is no network port name. Type tcp://HOST:PORT to connect to a server, udp://:PORT to receive datagrams on every local address or udp://ADDRESS:PORT to receive them on one; an IPv6 address goes in brackets, as in tcp://[::1]:5000.</translation>
    </message>
    <message>
        <source>The host %1 is not known. Check its name, or type its address instead.</source>
        <translation>The host %1 is not known. Check its name, or type its address instead.</translation>
    </message>
    <message>
        <source>The name %1 could not be looked up now. Check the network connection, or type the host&apos;s address.</source>
        <translation>The name %1 could not be looked up now. Check the network connection, or type the host&apos;s address.</translation>
    </message>
    <message>
        <source>%1 refuses connections on port %2: no program listens there. Start the server, or check the port number.</source>
        <translation>%1 refuses connections on port %2: no program listens there. Start the server, or check the port number.</translation>
    </message>
    <message>
        <source>There is no route to %1. Check the network connection and the address.</source>
        <translation>There is no route to %1. Check the network connection and the address.</translation>
    </message>
    <message>
        <source>%1 did not answer on port %2 within %3 seconds. Check that the host is on and reachable, the address and the port, and whether a firewall drops the connection.</source>
        <translation>%1 did not answer on port %2 within %3 seconds. Check that the host is on and reachable, the address and the port, and whether a firewall drops the connection.</translation>
    </message>
    <message>
        <source>Port %1 is in use by another program on this computer. Close that program, or receive on another port and send to that one.</source>
        <translation>Port %1 is in use by another program on this computer. Close that program, or receive on another port and send to that one.</translation>
    </message>
    <message>
        <source>%1 is no address of this computer. Type one of its own addresses, or udp://:%2 to receive on every local address.</source>
        <translation>%1 is no address of this computer. Type one of its own addresses, or udp://:%2 to receive on every local address.</translation>
    </message>
    <message>
        <source>Ports below 1024 are reserved for the system. Pick a port from 1024 up.</source>
        <translation>Ports below 1024 are reserved for the system. Pick a port from 1024 up.</translation>
    </message>
    <message>
        <source>connection refused</source>
        <translation>connection refused</translation>
    </message>
    <message>
        <source>connection reset by peer</source>
        <translation>connection reset by peer</translation>
    </message>
    <message>
        <source>connection aborted</source>
        <translation>connection aborted</translation>
    </message>
    <message>
        <source>connection closed by peer</source>
        <translation>connection closed by peer</translation>
    </message>
    <message>
        <source>connection timed out</source>
        <translation>connection timed out</translation>
    </message>
    <message>
        <source>host unreachable</source>
        <translation>host unreachable</translation>
    </message>
    <message>
        <source>host is down</source>
        <translation>host is down</translation>
    </message>
    <message>
        <source>network unreachable</source>
        <translation>network unreachable</translation>
    </message>
    <message>
        <source>network is down</source>
        <translation>network is down</translation>
    </message>
    <message>
        <source>connection dropped by the network</source>
        <translation>connection dropped by the network</translation>
    </message>
    <message>
        <source>system error %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>The connection to %1, port %2, failed: %3.</source>
        <translation>The connection to %1, port %2, failed: %3.</translation>
    </message>
</context>
<context>
    <name>PortList</name>
    <message>
        <source>Manufacturer: </source>
        <translation>Manufacturer: </translation>
    </message>
    <message>
        <source>Serial number: </source>
        <translation>Serial number: </translation>
    </message>
</context>
<context>
    <name>RecordingReader</name>
    <message>
        <source>%1 is not a file that can be read.</source>
        <translation>%1 is not a file that can be read.</translation>
    </message>
    <message>
        <source>%1 does not fit into the memory.</source>
        <translation>%1 does not fit into the memory.</translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation>%1 is empty.</translation>
    </message>
    <message>
        <source>The first line of %1 does not name the columns, so it is no recording.</source>
        <translation>The first line of %1 does not name the columns, so it is no recording.</translation>
    </message>
    <message>
        <source>%1 has no channel columns.</source>
        <translation>%1 has no channel columns.</translation>
    </message>
    <message>
        <source>The first line of %1 is too long for a header.</source>
        <translation>The first line of %1 is too long for a header.</translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) could not be read and were skipped:</source>
        <translation>
            <numerusform>%n line could not be read and was skipped:</numerusform>
            <numerusform>%n lines could not be read and were skipped:</numerusform>
        </translation>
    </message>
    <message>
        <source>Line %1: the number of fields differs from the header.</source>
        <translation>Line %1: the number of fields differs from the header.</translation>
    </message>
    <message>
        <source>Line %1: a field is not a number.</source>
        <translation>Line %1: a field is not a number.</translation>
    </message>
    <message>
        <source>Line %1: the line is too long.</source>
        <translation>Line %1: the line is too long.</translation>
    </message>
    <message>
        <source>Line %1: the file ends inside the line.</source>
        <translation>Line %1: the file ends inside the line.</translation>
    </message>
    <message>
        <source>%1 is not a text file, so it holds no samples.</source>
        <translation>%1 is not a text file, so it holds no samples.</translation>
    </message>
    <message>
        <source>%1 holds only a header line and no samples.</source>
        <translation>%1 holds only a header line and no samples.</translation>
    </message>
    <message>
        <source>No numbers found in %1: no line reads as a sample.</source>
        <translation>No numbers found in %1: no line reads as a sample.</translation>
    </message>
</context>
<context>
    <name>RunRecording</name>
    <message>
        <source>REC %1 (wartet auf Start)</source>
        <translation>REC %1 (waits for Start)</translation>
    </message>
    <message>
        <source>REC %1  %2  %3</source>
        <translation>REC %1  %2  %3</translation>
    </message>
    <message>
        <source>%1 – Aufzeichnung beendet: %2, %3 Samples</source>
        <translation>%1 – recording ended: %2, %3 samples</translation>
    </message>
</context>
<context>
    <name>SampleRecorder</name>
    <message>
        <source>Die Aufzeichnung %1 wurde beendet: das Schreiben kam den Daten nicht nach. Sie enthält %2 Samples.</source>
        <translation>The recording %1 has ended: writing could not keep up with the data. It holds %2 samples.</translation>
    </message>
    <message>
        <source>Die Aufzeichnung %1 wurde beendet: %2. Sie enthält %3 Samples.</source>
        <translation>The recording %1 has ended: %2. It holds %3 samples.</translation>
    </message>
    <message>
        <source>Die Aufzeichnung %1 kann nicht angelegt werden: %2</source>
        <translation>The recording %1 cannot be created: %2</translation>
    </message>
    <message>
        <source>kein Programm liest aus der Datei</source>
        <translation>no program reads from the file</translation>
    </message>
    <message>
        <source>das lesende Programm hat die Datei geschlossen</source>
        <translation>the reading program has closed the file</translation>
    </message>
    <message>
        <source>das lesende Programm nimmt nichts mehr an</source>
        <translation>the reading program takes nothing more</translation>
    </message>
    <message>
        <source>Die Aufzeichnung %1 wurde beendet: die Datei wurde gelöscht oder ersetzt, nachdem %2 Samples geschrieben waren.</source>
        <translation>The recording %1 has ended: the file was deleted or replaced after %2 samples had been written.</translation>
    </message>
</context>
<context>
    <name>SignalViews</name>
    <message>
        <source>Save image</source>
        <translation>Save image</translation>
    </message>
    <message>
        <source>PNG image (*.png);;Bitmap (*.bmp)</source>
        <translation>PNG image (*.png);;Bitmap (*.bmp)</translation>
    </message>
    <message>
        <source>Could not write the image to %1</source>
        <translation>Could not write the image to %1</translation>
    </message>
    <message>
        <source>Spectrum...</source>
        <translation>Spectrum...</translation>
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
        <translation>Views</translation>
    </message>
</context>
<context>
    <name>SpectrumWindow</name>
    <message>
        <source>Spectrum</source>
        <translation>Spectrum</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Channels:</translation>
    </message>
    <message>
        <source>Samples:</source>
        <translation>Samples:</translation>
    </message>
    <message>
        <source>Window:</source>
        <translation>Window:</translation>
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
        <translation>none</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Level:</translation>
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
        <translation>measured</translation>
    </message>
    <message>
        <source>%1 Hz measured</source>
        <translation>%1 Hz measured</translation>
    </message>
    <message>
        <source>%1: peak %2 Hz, %3</source>
        <translation>%1: peak %2 Hz, %3</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequency (Hz)</translation>
    </message>
    <message>
        <source>Frequency (1/sample)</source>
        <translation>Frequency (1/sample)</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>Level (dB)</translation>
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
        <translation>Stop</translation>
    </message>
    <message>
        <source> Clear</source>
        <translation> Clear</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>  Serial Interface </source>
        <translation>  Serial Interface </translation>
    </message>
    <message>
        <source>Com</source>
        <translation>Com</translation>
    </message>
    <message>
        <source> Baud</source>
        <translation> Baud</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Semicolon</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source> Ch Delim.</source>
        <translation> Ch Delim.</translation>
    </message>
    <message>
        <source>  Channel  </source>
        <translation>  Channel  </translation>
    </message>
    <message>
        <source>1 Ch</source>
        <translation>1 Ch</translation>
    </message>
    <message>
        <source>2 Ch&apos;s</source>
        <translation>2 Ch&apos;s</translation>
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
        <translation>  Graphic </translation>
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
        <translation>Disp Xmax</translation>
    </message>
    <message>
        <source>  Show Port </source>
        <translation>  Show Port </translation>
    </message>
    <message>
        <source>Project Name</source>
        <translation>Project Name</translation>
    </message>
    <message>
        <source>  Kanal 1 (blau) </source>
        <translation>  Channel 1 (blue) </translation>
    </message>
    <message>
        <source>Scale Factor</source>
        <translation>Scale Factor</translation>
    </message>
    <message>
        <source>Offset after Scaling</source>
        <translation>Offset after Scaling</translation>
    </message>
    <message>
        <source>Graph Y max</source>
        <translation>Graph Y max</translation>
    </message>
    <message>
        <source>Graph Y min</source>
        <translation>Graph Y min</translation>
    </message>
    <message>
        <source>CH 1  Name</source>
        <translation>CH 1  Name</translation>
    </message>
    <message>
        <source> Cursor Time Skale</source>
        <translation> Cursor Time Scale</translation>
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
        <translation>MC Sample/Time</translation>
    </message>
    <message>
        <source>  Kanal 2 (rot) </source>
        <translation>  Channel 2 (red) </translation>
    </message>
    <message>
        <source>CH 2  Name</source>
        <translation>CH 2  Name</translation>
    </message>
    <message>
        <source>Dezimaltrennung = Komma</source>
        <translation>Decimal separator = point</translation>
    </message>
    <message>
        <source>  Fast Display  </source>
        <translation>  Fast Display  </translation>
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
        <translation> Show Grid</translation>
    </message>
    <message>
        <source>DoubleTics</source>
        <translation>DoubleTics</translation>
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
        <translation>Follow</translation>
    </message>
    <message>
        <source>  Slow Display    </source>
        <translation>  Slow Display    </translation>
    </message>
    <message>
        <source>Flow Trend</source>
        <translation>Flow Trend</translation>
    </message>
    <message>
        <source>Bold Ch1</source>
        <translation>Bold Ch1</translation>
    </message>
    <message>
        <source>Bold Ch2</source>
        <translation>Bold Ch2</translation>
    </message>
    <message>
        <source>Max. Rec</source>
        <translation>Max. Rec</translation>
    </message>
    <message>
        <source>Intervall</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source> Terminal </source>
        <translation> Terminal </translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>CR/LF</source>
        <translation>CR/LF</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Mathematic</source>
        <translation>Mathematic</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Save Fast Display As Bitmap</source>
        <translation>Save Fast Display As Bitmap</translation>
    </message>
    <message>
        <source>Save Fast Display</source>
        <translation>Save Fast Display</translation>
    </message>
    <message>
        <source>Load Fast Display</source>
        <translation>Load Fast Display</translation>
    </message>
    <message>
        <source>Export Fast Display as CSV (txt) Data</source>
        <translation>Export Fast Display as CSV (txt) Data</translation>
    </message>
    <message>
        <source>Save Slow Display</source>
        <translation>Save Slow Display</translation>
    </message>
    <message>
        <source>Load Slow Display</source>
        <translation>Load Slow Display</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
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
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Copy FD To Clipboard</source>
        <translation>Copy FD To Clipboard</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Check for new Version</source>
        <translation>Check for new Version</translation>
    </message>
    <message>
        <source>Anzahl Samples</source>
        <translation>Number of samples</translation>
    </message>
    <message>
        <source>Update alle 50 ms oder länger</source>
        <translation>Update every 50 ms or longer</translation>
    </message>
    <message>
        <source>Update alle 500 ms oder länger</source>
        <translation>Update every 500 ms or longer</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Record every sample to a CSV file: with the next Start, or at once during a run</source>
        <translation>Record every sample to a CSV file: with the next Start, or at once during a run</translation>
    </message>
    <message>
        <source>3 to 8 channels</source>
        <translation>3 to 8 channels</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>CH 3-8</source>
        <translation>CH 3-8</translation>
    </message>
    <message>
        <source>Channels 3 to 8: tick a channel to show it, double-click a field to change it</source>
        <translation>Channels 3 to 8: tick a channel to show it, double-click a field to change it</translation>
    </message>
    <message>
        <source>Record...</source>
        <translation>Record...</translation>
    </message>
    <message>
        <source>Wählen Sie einen Ordner, in den Sie schreiben dürfen, und einen Datenträger mit freiem Platz.</source>
        <translation>Choose a folder you may write to, on a disk with free space.</translation>
    </message>
    <message>
        <source>Cursor Time</source>
        <translation>Cursor Time</translation>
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
        <translation>The channel that meter 1 and its value under the trend show</translation>
    </message>
    <message>
        <source>The channel that meter 2 and its value under the trend show</source>
        <translation>The channel that meter 2 and its value under the trend show</translation>
    </message>
    <message>
        <source>Kanal %1</source>
        <translation>Channel %1</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Comma</translation>
    </message>
    <message>
        <source>  Packet Format </source>
        <translation>  Packet Format </translation>
    </message>
    <message>
        <source>What the device sends: numbers split by the separator, name:value pairs, either of the two told apart by the first lines, or binary frames</source>
        <translation>What the device sends: numbers split by the separator, name:value pairs, either of the two told apart by the first lines, or binary frames</translation>
    </message>
    <message>
        <source>Text lines</source>
        <translation>Text lines</translation>
    </message>
    <message>
        <source>Labelled (name:value)</source>
        <translation>Labelled (name:value)</translation>
    </message>
    <message>
        <source>Detect text or labelled</source>
        <translation>Detect text or labelled</translation>
    </message>
    <message>
        <source>Binary frames</source>
        <translation>Binary frames</translation>
    </message>
    <message>
        <source>Sync (hex)</source>
        <translation>Sync (hex)</translation>
    </message>
    <message>
        <source>The bytes that begin every frame, in hex, e.g. A5 5A; none to four</source>
        <translation>The bytes that begin every frame, in hex, e.g. A5 5A; none to four</translation>
    </message>
    <message>
        <source>Value type</source>
        <translation>Value type</translation>
    </message>
    <message>
        <source>Byte order</source>
        <translation>Byte order</translation>
    </message>
    <message>
        <source>Little-endian</source>
        <translation>Little-endian</translation>
    </message>
    <message>
        <source>Big-endian</source>
        <translation>Big-endian</translation>
    </message>
    <message>
        <source>Checksum</source>
        <translation>Checksum</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Die CSV-Datei schreibt Zahlen mit Dezimalkomma; das Komma kann sie daher nicht trennen. Bitte ein anderes Trennzeichen wählen.</source>
        <translation>The CSV file writes numbers with a decimal comma, so a comma cannot separate them. Please choose another separator.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist kein Hex-Byte wie A5</source>
        <translation>&apos;%1&apos; is not a hex byte such as A5</translation>
    </message>
    <message>
        <source>höchstens vier Sync-Bytes, nicht %1</source>
        <translation>at most four sync bytes, not %1</translation>
    </message>
    <message>
        <source>Show the received bytes as hex, 16 to a line</source>
        <translation>Show the received bytes as hex, 16 to a line</translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>The fast display holds %1 samples per channel, more than a fast display file keeps. Save them with File &gt; Export Fast Display as CSV (txt) Data.</source>
        <translation>The fast display holds %1 samples per channel, more than a fast display file keeps. Save them with File &gt; Export Fast Display as CSV (txt) Data.</translation>
    </message>
    <message>
        <source>Normal: max %1 Samples per channel (%2 MB)</source>
        <translation>Normal: max %1 samples per channel (%2 MB)</translation>
    </message>
    <message>
        <source>Open recording...</source>
        <translation>Open recording...</translation>
    </message>
    <message>
        <source>Shows a recording, or any CSV file of numbers, on the fast display</source>
        <translation>Shows a recording, or any CSV file of numbers, on the fast display</translation>
    </message>
    <message>
        <source>Opening %1 ...</source>
        <translation>Opening %1 ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Opening %1 cancelled</source>
        <translation>Opening %1 cancelled</translation>
    </message>
    <message>
        <source>%1: %2 samples</source>
        <translation>%1: %2 samples</translation>
    </message>
    <message>
        <source>The fast display holds %1 of the %2 samples of %3; it shows the first ones.</source>
        <translation>The fast display holds %1 of the %2 samples of %3; it shows the first ones.</translation>
    </message>
    <message>
        <source>%1 has more than eight channels; the first eight are shown.</source>
        <translation>%1 has more than eight channels; the first eight are shown.</translation>
    </message>
    <message>
        <source>&quot;DEMO BIN&quot; sends binary frames. Use its settings: packet format binary frames, sync A5 5A, int16, little endian, CRC-16/CCITT-FALSE, 4 channels, scale 0.001?</source>
        <translation>&quot;DEMO BIN&quot; sends binary frames. Use its settings: packet format binary frames, sync A5 5A, int16, little endian, CRC-16/CCITT-FALSE, 4 channels, scale 0.001?</translation>
    </message>
    <message>
        <source>&quot;DEMO LABEL&quot; sends three labelled channels. Use its settings: packet format labelled, 3 channels?</source>
        <translation>&quot;DEMO LABEL&quot; sends three labelled channels. Use its settings: packet format labelled, 3 channels?</translation>
    </message>
    <message>
        <source>Save shown samples as recording...</source>
        <translation>Save shown samples as recording...</translation>
    </message>
    <message>
        <source>Writes the fast display&apos;s samples with their channel names and times, as Open recording reads them</source>
        <translation>Writes the fast display&apos;s samples with their channel names and times, as Open recording reads them</translation>
    </message>
    <message>
        <source>X in s</source>
        <translation>X in s</translation>
    </message>
    <message>
        <source>Draws the samples over their seconds instead of their number (after a run, or a recording with a seconds column)</source>
        <translation>Draws the samples over their seconds instead of their number (after a run, or a recording with a seconds column)</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>Seconds</translation>
    </message>
</context>
<context>
    <name>TFormHilfe</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>     Hilfe</source>
        <translation>     Help</translation>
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
        <translation>Overview
---------------
Vantor shows data graphically that arrive over the PC&apos;s serial (COM)
port, a virtual USB serial port included.
The program is meant as an aid in developing microcontroller
applications.
Data from other sources can be shown as well, as long as they keep
the format rules described below.


Data format / format rules
---------------------------------------------
One channel:
The value is sent as text, followed by
CR + LF (ASCII 13 and ASCII 10) as the end mark.
Example:  12.5 + CR + LF
A line may also end with LF (ASCII 10) alone or CR (ASCII 13) alone;
CR + LF counts as one line end. What comes before the first line end
after Start is dropped (often the rest of a line).
When bytes come but no lines, the status bar says so after a second,
with the last bytes. During a run the terminal page shows what arrives.

Two channels:
The two values are sent as text, separated by a semicolon,
followed by CR + LF.
Example:  12.5;3.75 + CR + LF

Three to eight channels:
The values are separated by the chosen delimiter, as with two channels.
Missing values count as 0, extra ones are ignored. To try it, the port &quot;DEMO 8&quot; sends eight channels.
Example:  1.5;2;-0.25;7 + CR + LF
The separator may be a semicolon, tab, space or comma.
Example with commas:  1.5,2,-0.25 + CR + LF

Header line (format &quot;%1&quot;):
The first line after empty lines or clr may be a header: fields of
text, no numbers. It names the channels and is not drawn, nor is the
same header sent again after the device restarted.
Example:  time,ax,ay,az + CR + LF

Labelled values (format &quot;%2&quot;):
Pairs name:value, separated by comma, tab or space. Channel k
is the k-th distinct name of the run; there are at most eight,
a ninth name is ignored. The names show in the legend, the
channel tables, the meters&apos; pickers and the recording.
If a line lacks a name, its channel keeps its last value
(0 before its first); it is drawn and recorded so.
A value without a name belongs to the channel of its position in the line.
Example:  temp:21.5,hum:40.2 + CR + LF   or   a:1 b:2 c:3 + CR + LF
The port &quot;DEMO LABEL&quot; sends three labelled channels.
With &quot;%3&quot;, Vantor tells from the first line whether labelled values
or text lines arrive.

The decimal separator in the data is always the point.

The fast display can be cleared from the microcontroller:
Syntax:       clr + CR + LF    or  CLR + CR + LF     (sent as an ASCII string)


X axis
------------
On the slow display the X axis is time-based.
On the fast display the X axis is not time-based: it counts the
values or value pairs received.


Limitations
--------------------
The data rates allowed for the current settings are shown at the
top right.
A large port buffer and a dynamic display keep the graph working
at high data rates as well.
The update interval (&quot;Update ms&quot;) sets how quickly the graph takes
new values from the buffer.
At very high data rates, especially with two channels, it should be
at least 500 ms or 1000 ms.


Operation
----------------
Operation is largely self-explanatory. A few hints:
On Linux the user needs read and write access to the serial
port, usually through the group &quot;dialout&quot;:
    sudo usermod -aG dialout $USER
then log out and log in again. Without a device, Vantor can be
tried with the ports &quot;DEMO&quot;, &quot;DEMO 8&quot; and &quot;DEMO LABEL&quot;.

Network ports
Instead of a serial port, the port box takes:
    tcp://HOST:PORT  connects to a server, e.g. tcp://192.168.1.20:5000,
        an IPv6 address in brackets: tcp://[::1]:5000
    udp://:PORT  receives UDP datagrams on every address of this PC:
        anyone who reaches the PC on the network can then send data.
    udp://ADDRESS:PORT  receives on this own address only,
        e.g. udp://127.0.0.1:5000 only from programs on this PC.
Vantor listens only while a udp:// port is open. When a TCP
connection breaks, Vantor connects again by itself.

The meaning of Xmax
Xmax scales the graph to the visible area. Acquisition does not end
at Xmax: further data are drawn outside the visible area and can be
brought into view with pan and zoom.
Trend mode is different: there Xmax is the window actually shown,
and the oldest data are removed.
In normal mode the fast display holds as many values per channel as
&quot;MaxSamples&quot; and the memory allow; the hint line names the limit.
Trend mode runs without a limit.

Auto and Follow
&quot;Auto&quot; (on at start) fits the axes to the data: Y shows the visible
values with a little room, grows at once and shrinks only after the
values have stayed smaller for a while. In normal mode X follows the
data: every value so far (at least Xmax wide) or, after a zoom, the
newest ones in the zoomed width. Any zoom or pan stops following;
&quot;Follow&quot; or a double-click resumes it.
&quot;Auto&quot; on the slow display fits the meters and the trend&apos;s axes.
Without &quot;Auto&quot; the ranges entered apply.

Graph pan and zoom
Mouse wheel: zoom X around the pointer; Ctrl + wheel: zoom Y.
Drag with the middle button or Shift + left button: pan.
Double-click: all data in view.
With the left mouse button held down the graph can be moved
(Normal) or zoomed (Zoom).

Reset
The Reset button sets the axis scaling back to the values entered
and at the same time takes changed values into the graph.

Recording
&quot;Record&quot; writes every value received, with its time, to a CSV file
for as long as the acquisition runs, for hours if need be. The file&apos;s
header carries the names the device sends before the first value;
names sent later no longer change it.

After an acquisition
After an acquisition, too, the graph can be rescaled for all Y and
X settings: change the fields and press Reset.</translation>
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
        <translation>Binary frames
---------------------
Instead of text lines a device may send frames of a fixed length:
0 to 4 sync bytes, then one value per channel of the chosen type
(int8, uint8, int16, uint16, int32, uint32, float32, float64) in the
chosen byte order, then the checksum over the value bytes (without
the sync bytes), in the same byte order as the values.
Checksums: %1.
Scale and offset apply as for text.
Example: sync A5 5A, two channels int16 little endian, CRC-16/CCITT-FALSE.
The device sends the values 1000 and -2 as the 8 bytes (hex)
    A5 5A E8 03 FE FF 87 F2
A frame with a wrong checksum is dropped; the search goes on one byte
after its start, so sync bytes inside the values cost no good frame.
Bytes that fit no frame are skipped up to the next sync bytes.
Without sync bytes a frame begins with the first byte after Start.
The status bar shows how many frames were dropped.

The port &quot;DEMO BIN&quot; sends such frames to try it out: sync A5 5A,
four channels int16 little endian in thousandths (0 to 10000),
CRC-16/CCITT-FALSE, 12 bytes a frame; every 500th frame arrives
damaged. Settings that fit: %2, sync A5 5A, int16,
little endian, CRC-16/CCITT-FALSE, 4 channels, scale 0.001.
On the terminal page &quot;Hex&quot; shows the received bytes in hex,
16 to a line.</translation>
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
        <translation>Spectrum, XY and trigger
------------------------------------
The Views menu opens windows that read the fast display&apos;s samples,
live during a run and also on an opened recording. Every view can be
saved as a picture with &quot;Save image...&quot;.

Spectrum...: the amplitude spectrum of the last N samples (1,024 to
1,048,576) of one or more channels, with a window function (Hann,
Hamming, Blackman, none), in dB or linear. A sine of amplitude A shows
the level A (A = 1 gives 0 dB). The frequency axis follows from the
sample rate, which Vantor measures from the times the data arrived or
which you type under &quot;Rate (Hz)&quot;. Below the picture are each channel&apos;s
peak and the value under the mouse pointer.
Example: port &quot;DEMO 8&quot;, 8 channels, Start; choose channel 8 in the
spectrum. The chirp sweeps 1/200 to 1/20 cycles per sample and shows a
wide band; channel 1 (sine, 250 samples per period) shows a single
peak, channel 3 (square) the odd harmonics.

XY...: one channel against another (Lissajous figures, a sensor&apos;s
hysteresis) for the last N samples.

Trigger...: holds a window on the fast display as soon as a channel
crosses the level, rising or falling. Pre-trigger is the share of the
window before the trigger point, the hysteresis the distance the signal
must first have on the other side of the level (against noise).
Normal shows the newest window each time, Single holds the first until
Arm is pressed again. A dashed line marks the trigger point. The run
and a recording go on; Off shows the live samples again.
Example: &quot;DEMO 8&quot;, channel 3 (square between 2 and 8), level 5,
rising, Single.</translation>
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

Vantor developers

Live charts of serial data
for microcontroller developers

https://vantor.example
info@vantor.example

Free software under the GNU GPL,
version 3 or later. No warranty.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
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
        <translation>Copy To Clipboard</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>  Statistics</source>
        <translation>  Statistics</translation>
    </message>
    <message>
        <source>Min        =  </source>
        <translation>Min        =  </translation>
    </message>
    <message>
        <source>Max        =  </source>
        <translation>Max        =  </translation>
    </message>
    <message>
        <source>Mean       =  </source>
        <translation>Mean       =  </translation>
    </message>
    <message>
        <source>Std Dev    =  </source>
        <translation>Std Dev    =  </translation>
    </message>
    <message>
        <source>Quartile 1 =  </source>
        <translation>Quartile 1 =  </translation>
    </message>
    <message>
        <source>Quartile 2 =  </source>
        <translation>Quartile 2 =  </translation>
    </message>
    <message>
        <source>Quartile 3 =  </source>
        <translation>Quartile 3 =  </translation>
    </message>
    <message>
        <source>Skewness   =  </source>
        <translation>Skewness   =  </translation>
    </message>
    <message>
        <source>Kurtoisis  =  </source>
        <translation>Kurtoisis  =  </translation>
    </message>
    <message>
        <source>Analyze Channel %1</source>
        <translation>Analyze Channel %1</translation>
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
        <translation>Channel:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Level:</translation>
    </message>
    <message>
        <source>Rising</source>
        <translation>Rising</translation>
    </message>
    <message>
        <source>Falling</source>
        <translation>Falling</translation>
    </message>
    <message>
        <source>Edge:</source>
        <translation>Edge:</translation>
    </message>
    <message>
        <source>How far the signal must first lie on the other side of the level</source>
        <translation>How far the signal must first lie on the other side of the level</translation>
    </message>
    <message>
        <source>Hysteresis:</source>
        <translation>Hysteresis:</translation>
    </message>
    <message>
        <source>Pre-trigger:</source>
        <translation>Pre-trigger:</translation>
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
        <translation>Mode:</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>Arm</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>State:</translation>
    </message>
</context>
<context>
    <name>VersionCheck</name>
    <message>
        <source> Version Info </source>
        <translation> Version Info </translation>
    </message>
    <message>
        <source>Server not found </source>
        <translation>Server not found </translation>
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
