<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>CommandLine</name>
    <message>
        <source>Sprache des Fensters: %1 (gilt auch für die nächsten Starts).</source>
        <translation>Language of the window: %1 (kept for the next starts too).</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>language</translation>
    </message>
    <message>
        <source>Zyklotron – Lehrsimulation eines klassischen Zyklotrons.
Ohne Optionen öffnet sich das Programmfenster.</source>
        <translation>Zyklotron – a teaching simulation of a classical cyclotron.
Without options the program window opens.</translation>
    </message>
    <message>
        <source>Unbekannte Sprache &apos;%1&apos;. Möglich sind: %2.</source>
        <translation>Unknown language &apos;%1&apos;. Available: %2.</translation>
    </message>
    <message>
        <source>Unerwartetes Argument &apos;%1&apos;.</source>
        <translation>Unexpected argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unerwartete Argumente: %1.</source>
        <translation>Unexpected arguments: %1.</translation>
    </message>
    <message>
        <source>Messreihe</source>
        <translation>Measurement series</translation>
    </message>
</context>
<context>
    <name>ExportMenus</name>
    <message>
        <source>Bahn</source>
        <translation>Orbit</translation>
    </message>
    <message>
        <source>Spannungsverlauf</source>
        <translation>Voltage trace</translation>
    </message>
    <message>
        <source>t-v-Diagramm</source>
        <translation>t-v diagram</translation>
    </message>
    <message>
        <source>t-E-Diagramm</source>
        <translation>t-E diagram</translation>
    </message>
    <message>
        <source>Ergebnisse</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Zyklotron-Bahn.png</source>
        <translation>Zyklotron-orbit.png</translation>
    </message>
    <message>
        <source>Zyklotron-Spannung.png</source>
        <translation>Zyklotron-voltage.png</translation>
    </message>
    <message>
        <source>Zyklotron-t-v-Diagramm.png</source>
        <translation>Zyklotron-t-v-diagram.png</translation>
    </message>
    <message>
        <source>Zyklotron-t-E-Diagramm.png</source>
        <translation>Zyklotron-t-E-diagram.png</translation>
    </message>
    <message>
        <source>Zeit in µs</source>
        <translation>Time in µs</translation>
    </message>
    <message>
        <source>Geschwindigkeit in 10⁶ m/s</source>
        <translation>Speed in 10⁶ m/s</translation>
    </message>
    <message>
        <source>Kinetische Energie in keV</source>
        <translation>Kinetic energy in keV</translation>
    </message>
    <message>
        <source>Ergebnisse kopieren</source>
        <translation>Copy results</translation>
    </message>
    <message>
        <source>Bild kopieren</source>
        <translation>Copy picture</translation>
    </message>
    <message>
        <source>Bild speichern …</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>Messwerte kopieren</source>
        <translation>Copy measurements</translation>
    </message>
    <message>
        <source>Messwerte speichern …</source>
        <translation>Save measurements…</translation>
    </message>
    <message>
        <source>Messreihe …</source>
        <translation>Measurement series…</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>PNG-Bilder (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>Messwerte speichern</source>
        <translation>Save measurements</translation>
    </message>
    <message>
        <source>Zyklotron-Messwerte.csv</source>
        <translation>Zyklotron-measurements.csv</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Den Ordner „%1“ gibt es nicht.</source>
        <translation>The folder “%1” does not exist.</translation>
    </message>
    <message>
        <source>Der Datenträger ist schreibgeschützt.</source>
        <translation>The drive is write-protected.</translation>
    </message>
    <message>
        <source>Es fehlt die Berechtigung, hier zu speichern.</source>
        <translation>You do not have permission to save here.</translation>
    </message>
    <message>
        <source>Auf dem Datenträger ist kein Platz mehr.</source>
        <translation>There is no space left on the drive.</translation>
    </message>
    <message>
        <source>Die Daten ließen sich nicht zusammenstellen.</source>
        <translation>The data could not be put together.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ konnte nicht gespeichert werden.

%2</source>
        <translation>The file “%1” could not be saved.

%2</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>Das ist ein Ordner, keine Datei.</source>
        <translation>It is a folder, not a file.</translation>
    </message>
    <message>
        <source>Das ist keine gewöhnliche Datei, sondern etwa eine Pipe oder ein Gerät.</source>
        <translation>It is not a regular file but, for example, a pipe or a device.</translation>
    </message>
</context>
<context>
    <name>InfoPage</name>
    <message>
        <source>Das Programm si~mu~liert die Bahn po~si~ti~ver Ionen in einem kleinen *klas~si~schen Zy~klo~tron*. Die Ionen werden im Zentrum er~zeugt und starten mit der Ge~schwin~dig~keit null.</source>
        <translation>The program sim~u~lates the path of pos~i~tive ions in a small *clas~si~cal cy~clo~tron*. The ions are pro~duced at the centre and start with zero speed.</translation>
    </message>
    <message>
        <source>An den beiden D-för~mi~gen Elek~tro~den liegt eine si~nus~för~mi~ge *Wech~sel~span~nung*. Ihre Kreis~fre~quenz ist kon~stant und gleich der Zy~klo~tron~fre~quenz @0. Da~durch durch~que~ren die Teil~chen den Be~schleu~ni~gungs~spalt immer dann, wenn die Span~nung nahe an einem ihrer Schei~tel~wer~te liegt.</source>
        <translation>A si~nu~soidal *al~ter~nat~ing volt~age* is applied to the two D-shaped elec~trodes, the dees. Its an~gu~lar fre~quen~cy is con~stant and equal to the cy~clo~tron fre~quen~cy @0. The par~ti~cles there~fore cross the ac~cel~er~at~ing gap when~ever the volt~age is close to one of its peaks.</translation>
    </message>
    <message>
        <source>Der Verlauf dieser Span~nung wird im unteren Fenster zeit~gleich mit der Bahn des Teil~chens dar~ge~stellt. Dort ist auch mar~kiert, wann sich das Teil~chen im Be~schleu~ni~gungs~spalt befindet.</source>
        <translation>The lower window traces this volt~age at the same time as the par~ti~cle moves along its path. It also marks when the par~ti~cle is in the ac~cel~er~at~ing gap.</translation>
    </message>
    <message>
        <source>Die Fre~quenz der Wech~sel~span~nung lässt sich ver~än~dern. Das kann zu einer deut~li~chen Fehl~an~pas~sung führen: Das Zy~klo~tron gerät dann aus dem Takt und ar~bei~tet nicht mehr richtig.</source>
        <translation>The fre~quen~cy of the al~ter~nat~ing volt~age can be changed. This can lead to a clear mis~match: the cy~clo~tron then falls out of step and no longer works prop~er~ly.</translation>
    </message>
    <message>
        <source>Auch die Stärke und die Richtung des *Ma~gnet~fel~des* lassen sich ver~än~dern. Das Ma~gnet~feld ist als homogen und senk~recht zur Bahn~ebe~ne an~zu~neh~men.</source>
        <translation>The strength and the di~rec~tion of the *mag~net~ic field* can be changed too. The mag~net~ic field is taken to be uni~form and per~pen~dic~u~lar to the plane of the orbit.</translation>
    </message>
    <message>
        <source>Wird die Bewegung an~ge~hal~ten, zeigt das Programm die End~ge~schwin~dig~keit und die ki~ne~ti~sche Energie der Teil~chen an.</source>
        <translation>When the motion is stopped, the program shows the final speed and the ki~net~ic en~er~gy of the par~ti~cles.</translation>
    </message>
    <message>
        <source>Deshalb lässt sich die End~ge~schwin~dig~keit mit der be~kann~ten Formel @1 und dem Radius des Zy~klo~trons nur nä~he~rungs~wei~se be~rech~nen. Aus diesem Grund zeigt die Si~mu~la~ti~on auch den Krüm~mungs~ra~di~us der Teil~chen~bahn an.</source>
        <translation>There~fore the final speed can be cal~cu~lat~ed only ap~prox~i~mate~ly from the well-known for~mu~la @1 and the radius of the cy~clo~tron. For this reason the sim~u~la~tion also shows the ra~di~us of cur~va~ture of the par~ti~cle&apos;s path.</translation>
    </message>
    <message>
        <source>Während ein Teil~chen das Zy~klo~tron durch~läuft, wird der zeit~li~che Verlauf seiner Ge~schwin~dig~keit und seiner ki~ne~ti~schen Energie auf~ge~zeich~net; er kann in Dia~gram~men dar~ge~stellt werden.</source>
        <translation>While a par~ti~cle passes through the cy~clo~tron, its speed and its ki~net~ic en~er~gy are re~cord~ed over time; they can be shown in di~a~grams.</translation>
    </message>
    <message>
        <source>Das Programm verwendet die folgenden Kon~stan~ten:</source>
        <translation>The program uses the following con~stants:</translation>
    </message>
    <message>
        <source>Elementarladung:</source>
        <translation>Elementary charge:</translation>
    </message>
    <message>
        <source>Masse des Protons:</source>
        <translation>Mass of the proton:</translation>
    </message>
    <message>
        <source>Masse eines Heliumkerns:</source>
        <translation>Mass of a helium nucleus:</translation>
    </message>
    <message>
        <source>Das Zyklotron</source>
        <translation>The Cyclotron</translation>
    </message>
    <message>
        <source>Der Radius des Zy~klo~trons beträgt *6_cm*. Das ist nicht der Krüm~mungs~ra~di~us des letzten halb~kreis~för~mi~gen Bahn~stücks, denn die Halb~krei~se sind nicht kon~zen~trisch zum Mit~tel~punkt des Zy~klo~trons: Schon der erste ist durch die An~fangs~be~din~gun~gen ver~scho~ben. Erst wenn die Bahnen am Ende sehr dicht bei~ein~an~der~lie~gen, kommt der Krüm~mungs~ra~di~us des letzten Halb~krei~ses dem Radius des Zy~klo~tron~ran~des von 0,06_m nahe.</source>
        <translation>The radius of the cy~clo~tron is *6_cm*. This is not the ra~di~us of cur~va~ture of the last semi~cir~cu~lar part of the path, since the semi~cir~cles are not con~cen~tric with the centre of the cy~clo~tron: even the first one is shifted by the ini~tial con~di~tions. Only when the orbits lie very close to~geth~er at the end does the ra~di~us of cur~va~ture of the last semi~cir~cle come close to the cy~clo~tron&apos;s radius of 0.06_m.</translation>
    </message>
    <message>
        <source>Omega</source>
        <translation>omega</translation>
    </message>
    <message>
        <source>%1 gleich q durch m</source>
        <translation>%1 equals q over m</translation>
    </message>
    <message>
        <source>%1 mal %2</source>
        <translation>%1 times %2</translation>
    </message>
    <message>
        <source>Elementarladung: e gleich %1 mal zehn hoch minus 19 Coulomb</source>
        <translation>Elementary charge: e equals %1 times ten to the power of negative 19 coulombs</translation>
    </message>
    <message>
        <source>Masse des Protons: m Proton gleich %1 mal zehn hoch minus 27 Kilogramm</source>
        <translation>Mass of the proton: m proton equals %1 times ten to the power of negative 27 kilograms</translation>
    </message>
    <message>
        <source>Masse eines Heliumkerns: m Helium gleich %1 mal zehn hoch minus 27 Kilogramm</source>
        <translation>Mass of a helium nucleus: m helium equals %1 times ten to the power of negative 27 kilograms</translation>
    </message>
    <message>
        <source>Zentimeter</source>
        <translation>centimetres</translation>
    </message>
    <message>
        <source>Meter</source>
        <translation>metres</translation>
    </message>
</context>
<context>
    <name>KeyHelp</name>
    <message>
        <source>Tastaturhilfe</source>
        <translation>Keyboard help</translation>
    </message>
    <message>
        <source>Tab, Umschalt+Tab: zum nächsten, zum vorigen Bedienelement</source>
        <translation>Tab, Shift+Tab: to the next, to the previous control</translation>
    </message>
    <message>
        <source>Pfeiltasten: Schieberegler verstellen (Bild auf, Bild ab: in großen Schritten)</source>
        <translation>Arrow keys: move a slider (Page Up, Page Down: in large steps)</translation>
    </message>
    <message>
        <source>Pfeiltasten: Richtung des Magnetfelds wechseln, Teilchenart wählen</source>
        <translation>Arrow keys: change the direction of the magnetic field, choose the particle</translation>
    </message>
    <message>
        <source>Pfeiltasten: Zoom der Diagramme (rechts vergrößert, links verkleinert)</source>
        <translation>Arrow keys: zoom the diagrams (Right zooms in, Left zooms out)</translation>
    </message>
    <message>
        <source>Leertaste, Eingabetaste: Schaltfläche drücken, Kontrollkästchen umschalten</source>
        <translation>Space, Enter: press a button, tick or untick a check box</translation>
    </message>
    <message>
        <source>F11: Vollbild ein und aus</source>
        <translation>F11: full screen on and off</translation>
    </message>
    <message>
        <source>Strg+0: Seite an das Fenster anpassen oder in eigener Größe zeigen</source>
        <translation>Ctrl+0: fit the page to the window or show it at its own size</translation>
    </message>
    <message>
        <source>Kontextmenü-Taste: Bild oder Messwerte kopieren und speichern</source>
        <translation>Menu key: copy and save a picture or the measurements</translation>
    </message>
    <message>
        <source>Esc: Hilfe, Informationsseite oder Diagramme schließen</source>
        <translation>Esc: close the help, the information page or the diagrams</translation>
    </message>
    <message>
        <source>Strg+M: Messreihe öffnen (Tabelle der Läufe, Diagramme); dort Entf: gewählte Läufe löschen</source>
        <translation>Ctrl+M: open the measurement series (table of runs, diagrams); there Delete: delete the selected runs</translation>
    </message>
    <message>
        <source>F1: diese Hilfe öffnen</source>
        <translation>F1: open this help</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Tastaturhilfe schließen</source>
        <translation>Close keyboard help</translation>
    </message>
    <message>
        <source>Alt+S: START; Alt+P: Pause oder Weiter; Alt+L: Löschen</source>
        <translation>Alt+S: START; Alt+P: Pause or Resume; Alt+L: Clear</translation>
    </message>
    <message>
        <source>Alt+U, Alt+B, Alt+F: zum Feld der Spannung, des Magnetfelds, der Frequenz</source>
        <translation>Alt+U, Alt+B, Alt+F: to the field of the voltage, the magnetic field, the frequency</translation>
    </message>
    <message>
        <source>Alt+A: sagen, wo der Lauf steht (Zeit, Spaltdurchgänge, Energie, Radius)</source>
        <translation>Alt+A: say where the run stands (time, gap passages, energy, radius)</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Proton</source>
        <translation>proton</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Missing value after &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>Series</name>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Nummer</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Teilchen</source>
        <translation>Particle</translation>
    </message>
    <message>
        <source>Spannung in Volt</source>
        <translation>Dee voltage in volts</translation>
    </message>
    <message>
        <source>Magnetfeld in Tesla</source>
        <translation>Magnetic field in tesla</translation>
    </message>
    <message>
        <source>Feldrichtung</source>
        <translation>Field direction</translation>
    </message>
    <message>
        <source>Frequenz in Megahertz</source>
        <translation>Frequency in megahertz</translation>
    </message>
    <message>
        <source>verändert</source>
        <translation>changed</translation>
    </message>
    <message>
        <source>während des Laufs verändert</source>
        <translation>changed during the run</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Zeit in Mikrosekunden</source>
        <translation>Time in microseconds</translation>
    </message>
    <message>
        <source>Geschwindigkeit in Millionen Meter pro Sekunde</source>
        <translation>Speed in millions of metres per second</translation>
    </message>
    <message>
        <source>Energie in Kiloelektronenvolt</source>
        <translation>Kinetic energy in kiloelectronvolts</translation>
    </message>
    <message>
        <source>Krümmungsradius in Meter</source>
        <translation>Radius of curvature in metres</translation>
    </message>
    <message>
        <source>Spaltdurchgänge n</source>
        <translation>Gap passages n</translation>
    </message>
    <message>
        <source>Umläufe</source>
        <translation>Turns</translation>
    </message>
    <message>
        <source>Resonanzfrequenz in Megahertz</source>
        <translation>Resonance frequency in megahertz</translation>
    </message>
    <message>
        <source>Energie am Rand der Duanten in Kiloelektronenvolt</source>
        <translation>Energy at the rim of the dees in kiloelectronvolts</translation>
    </message>
    <message>
        <source>Energie je Spaltdurchgang in Kiloelektronenvolt</source>
        <translation>Energy per gap passage in kiloelectronvolts</translation>
    </message>
    <message>
        <source>q mal U in Kiloelektronenvolt</source>
        <translation>q times U in kiloelectronvolts</translation>
    </message>
    <message>
        <source>eins durch U in eins durch Volt</source>
        <translation>one over U in one per volt</translation>
    </message>
    <message>
        <source>eins durch B in eins durch Tesla</source>
        <translation>one over B in one per tesla</translation>
    </message>
    <message>
        <source>U mal n in Volt</source>
        <translation>U times n in volts</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>Helium-Kern</source>
        <translation>Helium nucleus</translation>
    </message>
    <message>
        <source>Proton</source>
        <translation>Proton</translation>
    </message>
    <message>
        <source>in die Ebene</source>
        <translation>into the plane</translation>
    </message>
    <message>
        <source>aus der Ebene</source>
        <translation>out of the plane</translation>
    </message>
    <message>
        <source>ja, einbezogen</source>
        <translation>yes, included</translation>
    </message>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>Steigung %1, Achsenabschnitt %2</source>
        <translation>Slope %1, intercept %2</translation>
    </message>
    <message>
        <source>Volt</source>
        <translation>volts</translation>
    </message>
    <message>
        <source>Tesla</source>
        <translation>tesla</translation>
    </message>
    <message>
        <source>Megahertz</source>
        <translation>megahertz</translation>
    </message>
    <message>
        <source>Mikrosekunden</source>
        <translation>microseconds</translation>
    </message>
    <message>
        <source>Millionen Meter pro Sekunde</source>
        <translation>million metres per second</translation>
    </message>
    <message>
        <source>Kiloelektronenvolt</source>
        <translation>kiloelectronvolts</translation>
    </message>
    <message>
        <source>Meter</source>
        <translation>metres</translation>
    </message>
    <message>
        <source>eins durch Volt</source>
        <translation>one per volt</translation>
    </message>
    <message>
        <source>eins durch Tesla</source>
        <translation>one per tesla</translation>
    </message>
    <message>
        <source>%1 mal %2</source>
        <translation>%1 times %2</translation>
    </message>
    <message>
        <source>eins pro %1</source>
        <translation>one per %1</translation>
    </message>
    <message>
        <source>%1 pro %2</source>
        <translation>%1 per %2</translation>
    </message>
    <message>
        <source>Lauf %1, %2, %3 Volt</source>
        <translation>Run %1, %2, %3 volts</translation>
    </message>
</context>
<context>
    <name>SeriesChart</name>
    <message>
        <source>Diagramm</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Messpunkte</source>
        <translation>Data points</translation>
    </message>
    <message>
        <source>Noch kein Diagramm gezeichnet.</source>
        <translation>No chart plotted yet.</translation>
    </message>
    <message>
        <source>keine Messpunkte</source>
        <translation>no data points</translation>
    </message>
    <message>
        <source>1 Messpunkt</source>
        <translation>1 data point</translation>
    </message>
    <message>
        <source>%1 Messpunkte</source>
        <translation>%1 data points</translation>
    </message>
    <message>
        <source>%1 über %2, %3, mit Ausgleichsgerade</source>
        <translation>%1 versus %2, %3, with fitted line</translation>
    </message>
    <message>
        <source>%1 über %2, %3, Ausgleichsgerade: %4</source>
        <translation>%1 versus %2, %3, fitted line: %4</translation>
    </message>
    <message>
        <source>%1 über %2, %3, ohne Ausgleichsgerade</source>
        <translation>%1 versus %2, %3, without fitted line</translation>
    </message>
    <message>
        <source>%1 über %2, %3, %4</source>
        <extracomment>The last part says why there is no fitted line.</extracomment>
        <translation>%1 versus %2, %3, %4</translation>
    </message>
    <message>
        <source>%1, keine Verläufe</source>
        <translation>%1, no curves</translation>
    </message>
    <message>
        <source>%1 ohne Werte</source>
        <translation>%1 without values</translation>
    </message>
    <message>
        <source>%1 endet bei %2 mit %3</source>
        <translation>%1 ends at %2 with %3</translation>
    </message>
    <message>
        <source>1 Verlauf</source>
        <translation>1 curve</translation>
    </message>
    <message>
        <source>%1 Verläufe</source>
        <translation>%1 curves</translation>
    </message>
    <message>
        <source>%1, %2: %3</source>
        <extracomment>The chart&apos;s title, the number of curves, and where each curve ends.</extracomment>
        <translation>%1, %2: %3</translation>
    </message>
    <message>
        <source>Ausgleichsgerade</source>
        <translation>Fitted line</translation>
    </message>
    <message>
        <source>… und %1 weitere</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>nicht in der Geraden</source>
        <extracomment>In the legend: the hollow points, which the fitted line leaves out.</extracomment>
        <translation>not in the line</translation>
    </message>
    <message>
        <source>%1: x %2, y %3</source>
        <translation>%1: x %2, y %3</translation>
    </message>
    <message>
        <source>%1: x %2, y %3, auf der Geraden</source>
        <translation>%1: x %2, y %3, on the line</translation>
    </message>
    <message>
        <source>%1: x %2, y %3, %4 über der Geraden</source>
        <translation>%1: x %2, y %3, %4 above the line</translation>
    </message>
    <message>
        <source>%1: x %2, y %3, %4 unter der Geraden</source>
        <translation>%1: x %2, y %3, %4 below the line</translation>
    </message>
    <message>
        <source>%1. Die Punkte: %2.</source>
        <translation>%1. The points: %2.</translation>
    </message>
    <message>
        <source>%1: x %2, y %3, nicht in der Geraden</source>
        <extracomment>A point drawn hollow: left out of the fitted line.</extracomment>
        <translation>%1: x %2, y %3, not in the line</translation>
    </message>
</context>
<context>
    <name>SeriesFile</name>
    <message>
        <source>Messreihe aus Zyklotron %1</source>
        <translation>Measurement series from Zyklotron %1</translation>
    </message>
    <message>
        <source>Die Datei ist leer.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>Die Datei ist keine Messreihe des Zyklotrons.</source>
        <translation>The file is not a measurement series of the cyclotron.</translation>
    </message>
    <message>
        <source>Die Datei hat mehr als %1 Läufe.</source>
        <translation>The file has more than %1 runs.</translation>
    </message>
    <message>
        <source>Zeile %1: „%2“ ist in der Spalte „%3“ nicht gültig.</source>
        <translation>Line %1: “%2” is not valid in the column “%3”.</translation>
    </message>
    <message>
        <source>Zeile %1: %2 liegt in der Spalte „%3“ außerhalb von %4 bis %5.</source>
        <translation>Line %1: %2 in the column “%3” lies outside %4 to %5.</translation>
    </message>
    <message>
        <source>Die Datei ist mit %1 KB zu groß für eine Messreihe (höchstens %2 KB).</source>
        <translation>At %1 KB the file is too large for a measurement series (at most %2 KB).</translation>
    </message>
    <message>
        <source>unlesbar</source>
        <extracomment>A part of a file&apos;s name: messreihe-unlesbar-2024-05-06-101500.csv</extracomment>
        <translation>unreadable</translation>
    </message>
    <message>
        <source>Die gespeicherte Messreihe „%1“ konnte nicht gelesen werden (%2) und liegt jetzt unter „%3“. Die Messreihe beginnt leer.</source>
        <translation>The kept measurement series “%1” could not be read (%2) and is now at “%3”. The measurement series starts empty.</translation>
    </message>
    <message>
        <source>Die gespeicherte Messreihe „%1“ konnte nicht gelesen werden (%2) und bleibt unverändert liegen. Die Messreihe beginnt leer und wird nicht gespeichert.</source>
        <translation>The kept measurement series “%1” could not be read (%2) and is left as it is. The measurement series starts empty and is not kept.</translation>
    </message>
    <message>
        <source>Der Ordner „%1“ kann nicht angelegt werden.</source>
        <translation>The folder “%1” cannot be created.</translation>
    </message>
    <message>
        <source>Zeile %1 ist unvollständig: %2 von %3 Spalten.</source>
        <translation>Line %1 is incomplete: %2 of %3 columns.</translation>
    </message>
    <message>
        <source>Der Ordner fehlt und kann nicht angelegt werden</source>
        <translation>The folder is missing and cannot be created</translation>
    </message>
    <message>
        <source>Keine Schreibrechte</source>
        <translation>No permission to write</translation>
    </message>
    <message>
        <source>Kein Platz auf dem Datenträger</source>
        <translation>No space left on the drive</translation>
    </message>
    <message>
        <source>Die Messreihe kann nicht im Ordner „%1“ aufbewahrt werden: %2.</source>
        <translation>The measurement series cannot be kept in the folder “%1”: %2.</translation>
    </message>
    <message>
        <source>Die Datei ist von einem anderen Fenster gesperrt</source>
        <translation>The file is locked by another window</translation>
    </message>
    <message>
        <source>Die Sperrdatei kann nicht angelegt werden</source>
        <translation>The lock file cannot be created</translation>
    </message>
    <message>
        <source>„%1“ lässt sich weder lesen noch ersetzen</source>
        <translation>“%1” can be neither read nor replaced</translation>
    </message>
</context>
<context>
    <name>SeriesWindow</name>
    <message>
        <source>Messreihe</source>
        <translation>Measurement series</translation>
    </message>
    <message>
        <source>Messreihe speichern</source>
        <translation>Save measurement series</translation>
    </message>
    <message>
        <source>Messreihe öffnen</source>
        <translation>Open measurement series</translation>
    </message>
    <message>
        <source>Messreihe als PDF speichern</source>
        <translation>Save measurement series as PDF</translation>
    </message>
    <message>
        <source>Messreihe drucken</source>
        <translation>Print measurement series</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>1 Lauf</source>
        <translation>1 run</translation>
    </message>
    <message>
        <source>%1 Läufe</source>
        <translation>%1 runs</translation>
    </message>
    <message>
        <source>Tabelle der Läufe</source>
        <translation>Table of runs</translation>
    </message>
    <message>
        <source>Eine Zeile je Lauf, der den Rand erreicht hat. Sortiert wird mit den Auswahlen „Sortieren nach“ (Alt+O) und „Reihenfolge“ über der Tabelle.</source>
        <extracomment>Alt+O is the key of &quot;S&amp;ortieren nach:&quot;.</extracomment>
        <translation>One row per run that reached the rim. Sort with the choices “Sort by” (Alt+T) and “Order” above the table.</translation>
    </message>
    <message>
        <source>Tabelle &amp;kopieren</source>
        <translation>&amp;Copy table</translation>
    </message>
    <message>
        <source>Tabelle kopieren</source>
        <translation>Copy table</translation>
    </message>
    <message>
        <source>&amp;Speichern …</source>
        <translation>&amp;Save …</translation>
    </message>
    <message>
        <source>Ö&amp;ffnen …</source>
        <translation>&amp;Open …</translation>
    </message>
    <message>
        <source>Ersetzt die Messreihe durch eine gespeicherte</source>
        <translation>Replaces the measurement series with a saved one</translation>
    </message>
    <message>
        <source>&amp;Löschen (Entf)</source>
        <extracomment>Entf is the Delete key&apos;s name on German keyboards.</extracomment>
        <translation>&amp;Delete (Del)</translation>
    </message>
    <message>
        <source>Gewählte Läufe löschen</source>
        <translation>Delete selected runs</translation>
    </message>
    <message>
        <source>&amp;Alle löschen …</source>
        <translation>Delete &amp;all …</translation>
    </message>
    <message>
        <source>Alle Läufe löschen</source>
        <translation>Delete all runs</translation>
    </message>
    <message>
        <source>&amp;Rückgängig</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Macht „%1“ rückgängig</source>
        <translation>Undoes “%1”</translation>
    </message>
    <message>
        <source>Veränderte &amp;einbeziehen</source>
        <translation>&amp;Include changed</translation>
    </message>
    <message>
        <source>Veränderte Läufe in die Ausgleichsgerade einbeziehen</source>
        <translation>Include changed runs in the fitted line</translation>
    </message>
    <message>
        <source>Läufe, deren Einstellungen während des Laufs verändert wurden, zählen sonst nicht für die Ausgleichsgerade</source>
        <translation>Runs whose settings were changed during the run do not count for the fitted line otherwise</translation>
    </message>
    <message>
        <source>Als &amp;PDF speichern …</source>
        <translation>Save as PD&amp;F …</translation>
    </message>
    <message>
        <source>&amp;Drucken …</source>
        <translation>P&amp;rint …</translation>
    </message>
    <message>
        <source>Sortieren nach</source>
        <translation>Sort by</translation>
    </message>
    <message>
        <source>aufsteigend</source>
        <translation>ascending</translation>
    </message>
    <message>
        <source>absteigend</source>
        <translation>descending</translation>
    </message>
    <message>
        <source>Reihenfolge</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>S&amp;ortieren nach:</source>
        <translation>Sor&amp;t by:</translation>
    </message>
    <message>
        <source>Rechtsachse</source>
        <translation>Horizontal axis</translation>
    </message>
    <message>
        <source>Hochachse</source>
        <translation>Vertical axis</translation>
    </message>
    <message>
        <source>&amp;x-Achse:</source>
        <translation>&amp;x axis:</translation>
    </message>
    <message>
        <source>&amp;y-Achse:</source>
        <translation>&amp;y axis:</translation>
    </message>
    <message>
        <source>Ausgleichs&amp;gerade</source>
        <translation>Fitted &amp;line</translation>
    </message>
    <message>
        <source>Ausgleichsgerade zeichnen</source>
        <translation>Draw fitted line</translation>
    </message>
    <message>
        <source>&amp;Zeichnen</source>
        <translation>&amp;Plot</translation>
    </message>
    <message>
        <source>Diagramm zeichnen</source>
        <translation>Plot chart</translation>
    </message>
    <message>
        <source>Ausgleichsgerade</source>
        <translation>Fitted line</translation>
    </message>
    <message>
        <source>Geschwindigkeit über der Zeit</source>
        <translation>Speed versus time</translation>
    </message>
    <message>
        <source>Energie über der Zeit</source>
        <translation>Energy versus time</translation>
    </message>
    <message>
        <source>Verlauf</source>
        <translation>Curve</translation>
    </message>
    <message>
        <source>&amp;Verlauf:</source>
        <translation>Cur&amp;ve:</translation>
    </message>
    <message>
        <source>Verläufe zei&amp;chnen</source>
        <translation>Plot curv&amp;es</translation>
    </message>
    <message>
        <source>Verläufe zeichnen</source>
        <translation>Plot curves</translation>
    </message>
    <message>
        <source>Die Messreihe fasst höchstens %1 Läufe; der älteste Lauf wurde entfernt.</source>
        <translation>The measurement series holds at most %1 runs; the oldest run was removed.</translation>
    </message>
    <message>
        <source>Die Messreihe fasst höchstens %1 Läufe; die %2 ältesten Läufe wurden entfernt.</source>
        <translation>The measurement series holds at most %1 runs; the %2 oldest runs were removed.</translation>
    </message>
    <message>
        <source>Zyklotron-Messreihe.csv</source>
        <translation>Zyklotron-measurement-series.csv</translation>
    </message>
    <message>
        <source>Die Datei „%1“ konnte nicht als Messreihe geöffnet werden; die Messreihe bleibt, wie sie war.

%2</source>
        <translation>The file “%1” could not be opened as a measurement series; the measurement series stays as it was.

%2</translation>
    </message>
    <message>
        <source>Die %1 der Messreihe werden durch die %2 der Datei ersetzt (rückgängig mit Strg+Z). Fortfahren?</source>
        <translation>The %1 of the measurement series will be replaced by the %2 of the file (undo with Ctrl+Z). Continue?</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <extracomment>The undo step&apos;s name.</extracomment>
        <translation>Open</translation>
    </message>
    <message>
        <source>Lauf löschen</source>
        <translation>Delete run</translation>
    </message>
    <message>
        <source>%1 Läufe löschen</source>
        <translation>Delete %1 runs</translation>
    </message>
    <message>
        <source>%1 gelöscht, rückgängig mit Strg+Z</source>
        <translation>%1 deleted, undo with Ctrl+Z</translation>
    </message>
    <message>
        <source>Sollen alle %1 der Messreihe gelöscht werden? (Rückgängig mit Strg+Z)</source>
        <translation>Delete all %1 of the measurement series? (Undo with Ctrl+Z)</translation>
    </message>
    <message>
        <source>Alle löschen</source>
        <extracomment>The undo step&apos;s name.</extracomment>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>Noch keine Ausgleichsgerade: „Ausgleichsgerade“ ankreuzen (Alt+G) und zeichnen (Alt+Z).</source>
        <extracomment>Alt+G and Alt+Z are the keys of &quot;Ausgleichs&amp;gerade&quot; and &quot;&amp;Zeichnen&quot;.</extracomment>
        <translation>No fitted line yet: tick “Fitted line” (Alt+L) and plot (Alt+P).</translation>
    </message>
    <message>
        <source>Für eine Ausgleichsgerade braucht es zwei Läufe mit verschiedenen x-Werten.</source>
        <translation>A fitted line needs two runs with different x values.</translation>
    </message>
    <message>
        <source>keine Ausgleichsgerade, dafür braucht es zwei Läufe mit verschiedenen x-Werten</source>
        <translation>no fitted line, which needs two runs with different x values</translation>
    </message>
    <message>
        <source>%1 über %2</source>
        <extracomment>The chart&apos;s title: y over x.</extracomment>
        <translation>%1 versus %2</translation>
    </message>
    <message>
        <source>Läufe</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>Lauf %1: %2, %3 V</source>
        <translation>Run %1: %2, %3 V</translation>
    </message>
    <message>
        <source>Keine Verläufe: Läufe aus einer Datei haben keine Messwerte über der Zeit. Verläufe gibt es für die Läufe, die seit dem Start des Programms gemessen wurden.</source>
        <translation>No curves: runs read from a file have no values over time. There are curves for the runs measured since the program started.</translation>
    </message>
    <message>
        <source>Kinetische Energie über der Zeit</source>
        <translation>Kinetic energy versus time</translation>
    </message>
    <message>
        <source>d. MMMM yyyy</source>
        <extracomment>The date on the printed page, in QDate&apos;s format: &quot;6. Mai 2024&quot;.</extracomment>
        <translation>MMMM d, yyyy</translation>
    </message>
    <message>
        <source>Messreihe des Zyklotrons, %1, %2</source>
        <extracomment>The printed page&apos;s line under the topic: the date and the number of runs.</extracomment>
        <translation>Cyclotron measurement series, %1, %2</translation>
    </message>
    <message>
        <source>Ausgleichsgerade: %1</source>
        <translation>Fitted line: %1</translation>
    </message>
    <message>
        <source>Messreihe des Zyklotrons</source>
        <translation>Cyclotron measurement series</translation>
    </message>
    <message>
        <source>Zyklotron-Messreihe.pdf</source>
        <translation>Zyklotron-measurement-series.pdf</translation>
    </message>
    <message>
        <source>PDF-Dateien (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Der Drucker konnte nicht angesprochen werden.</source>
        <translation>The printer could not be reached.</translation>
    </message>
    <message>
        <source>Die Läufe bleiben in diesem Fenster, bis es geschlossen wird; bei jeder Änderung der Messreihe wird das Aufbewahren wieder versucht. Beim Schließen lässt sich die Messreihe anderswo speichern.</source>
        <translation>The runs stay in this window until it is closed; keeping them is tried again at every change of the measurement series. On closing, the measurement series can be saved elsewhere.</translation>
    </message>
    <message>
        <source>Soll die Messreihe vor dem Schließen anderswo gespeichert werden? Sonst gehen ihre Läufe, die nicht aufbewahrt werden konnten, verloren.</source>
        <translation>Save the measurement series elsewhere before closing? Otherwise its runs that could not be kept are lost.</translation>
    </message>
    <message>
        <source>Speichern …</source>
        <translation>Save …</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Keine Ausgleichsgerade: Die Werte sind zu groß, um sie zu berechnen.</source>
        <translation>No fitted line: the values are too large to compute it.</translation>
    </message>
    <message>
        <source>keine Ausgleichsgerade, die Werte sind zu groß, um sie zu berechnen</source>
        <translation>no fitted line, the values are too large to compute it</translation>
    </message>
    <message>
        <source>Messreihe hinzufügen</source>
        <translation>Append a measurement series</translation>
    </message>
    <message>
        <source>&amp;Hinzufügen …</source>
        <translation>Appe&amp;nd …</translation>
    </message>
    <message>
        <source>Hängt die Läufe einer gespeicherten Messreihe an</source>
        <translation>Appends the runs of a saved measurement series</translation>
    </message>
    <message>
        <source>Die Datei „%1“ konnte nicht als Messreihe gelesen werden; die Messreihe bleibt, wie sie war.

%2</source>
        <translation>The file “%1” could not be read as a measurement series; the measurement series stays as it was.

%2</translation>
    </message>
    <message>
        <source>Hinzufügen</source>
        <extracomment>The undo step&apos;s name.</extracomment>
        <translation>Add</translation>
    </message>
    <message>
        <source>%1 hinzugefügt, rückgängig mit Strg+Z</source>
        <translation>%1 added, undo with Ctrl+Z</translation>
    </message>
    <message>
        <source>%1 hinzugefügt; 1 Lauf passte nicht mehr hinein, denn die Messreihe fasst höchstens %2 Läufe.</source>
        <translation>%1 added; 1 run did not fit, as the measurement series holds at most %2 runs.</translation>
    </message>
    <message>
        <source>%1 hinzugefügt; %2 passten nicht mehr hinein, denn die Messreihe fasst höchstens %3 Läufe.</source>
        <translation>%1 added; %2 did not fit, as the measurement series holds at most %3 runs.</translation>
    </message>
    <message>
        <source>Helium-Kerne</source>
        <translation>Helium nuclei</translation>
    </message>
    <message>
        <source>Protonen</source>
        <translation>Protons</translation>
    </message>
    <message>
        <source>die Feldrichtung</source>
        <translation>the field direction</translation>
    </message>
    <message>
        <source>%1 und %2</source>
        <extracomment>The last of several settings: &quot;U, B und f&quot;.</extracomment>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>Zyklotron-Messreihe.png</source>
        <translation>Zyklotron-measurement-series.png</translation>
    </message>
    <message>
        <source>Thema</source>
        <extracomment>The title line of the printed page, typed by the teacher.</extracomment>
        <translation>Heading</translation>
    </message>
    <message>
        <source>Die erste Zeile der gedruckten Seite</source>
        <translation>The first line of the printed page</translation>
    </message>
    <message>
        <source>Titel der gedruckten Seite</source>
        <translation>Title of the printed page</translation>
    </message>
    <message>
        <source>&amp;Thema:</source>
        <translation>&amp;Heading:</translation>
    </message>
    <message>
        <source>Noch keine Läufe: Das Diagramm zeigt die Läufe, sobald der erste den Rand erreicht hat.</source>
        <translation>No runs yet: the chart shows the runs as soon as the first one reaches the rim.</translation>
    </message>
    <message>
        <source>Gerade %1</source>
        <translation>Line %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, auch %2 verschieden</source>
        <extracomment>Settings off the axes that differ between the runs of one line: &quot;auch B verschieden&quot;.</extracomment>
        <translation>%1, %2 differing too</translation>
    </message>
    <message>
        <source>über %1 gewählte Läufe</source>
        <translation>over %1 chosen runs</translation>
    </message>
    <message>
        <source>ohne %1 mit während des Laufs veränderten Einstellungen</source>
        <translation>leaving out %1 with settings changed during the run</translation>
    </message>
    <message>
        <source>ohne %1 eines Teilchens ohne eigene Gerade</source>
        <extracomment>Runs of a particle too few for a line of their own, beside another particle&apos;s line.</extracomment>
        <translation>leaving out %1 of a particle without a line of its own</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>ohne Ausgleichsgerade</source>
        <translation>without fitted line</translation>
    </message>
    <message>
        <source>%1, %2 gewählte Läufe</source>
        <translation>%1, %2 chosen runs</translation>
    </message>
    <message>
        <source>über 1 gewählten Lauf</source>
        <translation>over 1 chosen run</translation>
    </message>
    <message>
        <source>%1, 1 gewählter Lauf</source>
        <extracomment>The chart&apos;s title when rows are chosen.</extracomment>
        <translation>%1, 1 chosen run</translation>
    </message>
    <message>
        <source>Die Tabelle ist leer: noch kein Lauf hat den Rand erreicht</source>
        <translation>The table is empty: no run has reached the rim yet</translation>
    </message>
    <message>
        <source>Zeile %1 von %2: %3; Spalte %4: %5</source>
        <translation>Row %1 of %2: %3; column %4: %5</translation>
    </message>
    <message>
        <source>Kein Lauf gewählt: es zählen alle Läufe</source>
        <translation>No run chosen: all runs count</translation>
    </message>
    <message>
        <source>1 Lauf gewählt</source>
        <translation>1 run chosen</translation>
    </message>
    <message>
        <source>%1 Läufe gewählt</source>
        <translation>%1 runs chosen</translation>
    </message>
    <message>
        <source>Keiner der gewählten Läufe wurde während des Laufs verändert: nichts einzubeziehen</source>
        <translation>None of the chosen runs was changed during its run: nothing to include</translation>
    </message>
    <message>
        <source>%1 mit veränderten Einstellungen in die Ausgleichsgerade einbezogen</source>
        <translation>%1 with changed settings included in the fitted line</translation>
    </message>
    <message>
        <source>%1 mit veränderten Einstellungen aus der Ausgleichsgerade herausgenommen</source>
        <translation>%1 with changed settings taken out of the fitted line</translation>
    </message>
    <message>
        <source>Lauf %1</source>
        <translation>Run %1</translation>
    </message>
    <message>
        <source>Lauf %1: %2, %3 Volt</source>
        <translation>Run %1: %2, %3 volts</translation>
    </message>
</context>
<context>
    <name>SpokenTexts</name>
    <message>
        <source>Noch kein Ergebnis; es erscheint bei Pause und am Ende eines Laufs.</source>
        <translation>No result yet; it appears at a pause and at the end of a run.</translation>
    </message>
    <message>
        <source>%1 Volt</source>
        <translation>%1 volts</translation>
    </message>
    <message>
        <source>%1 Tesla</source>
        <translation>%1 tesla</translation>
    </message>
    <message>
        <source>%1 Megahertz</source>
        <translation>%1 megahertz</translation>
    </message>
    <message>
        <source>Falscheingabe: keine gültige Zahl. %1</source>
        <translation>Invalid entry: not a valid number. %1</translation>
    </message>
    <message>
        <source>Ungültige Eingabe: %1 ist keine gültige Zahl; der Lauf geht mit dem bisherigen Wert weiter</source>
        <translation>Invalid entry: %1 is not a valid number; the run goes on with the previous value</translation>
    </message>
    <message>
        <source>Ungültige Eingabe: %1 ist keine gültige Zahl</source>
        <translation>Invalid entry: %1 is not a valid number</translation>
    </message>
    <message>
        <source>Eingabe wieder gültig: %1</source>
        <translation>Entry valid again: %1</translation>
    </message>
    <message>
        <source>%1 liegt außerhalb des Bereichs: auf %2 gesetzt</source>
        <translation>%1 is out of range: set to %2</translation>
    </message>
    <message>
        <source>Simulation eines Zyklotrons. F1 öffnet die Tastaturhilfe.</source>
        <translation>Simulation of a cyclotron. F1 opens the keyboard help.</translation>
    </message>
    <message>
        <source>Beschleunigungsspannung</source>
        <translation>Dee voltage</translation>
    </message>
    <message>
        <source>Magnetfeld</source>
        <translation>Magnetic field</translation>
    </message>
    <message>
        <source>Zyklotronfrequenz</source>
        <translation>Cyclotron frequency</translation>
    </message>
    <message>
        <source>Simulationsgeschwindigkeit</source>
        <translation>Simulation speed</translation>
    </message>
    <message>
        <source>%1 von 1000</source>
        <translation>%1 of 1000</translation>
    </message>
    <message>
        <source>Scheitelwert der Wechselspannung an den Elektroden, 0 bis 1200 Volt</source>
        <translation>Peak value of the alternating voltage across the dees, 0 to 1200 volts</translation>
    </message>
    <message>
        <source>Stärke des Magnetfelds, 0 bis 0,4 Tesla</source>
        <translation>Strength of the magnetic field, 0 to 0.4 tesla</translation>
    </message>
    <message>
        <source>Frequenz der Wechselspannung an den Elektroden</source>
        <translation>Frequency of the alternating voltage across the dees</translation>
    </message>
    <message>
        <source>Tempo der Darstellung: 1000 ist am schnellsten, 0 am langsamsten</source>
        <translation>Pace of the display: 1000 is the fastest, 0 the slowest</translation>
    </message>
    <message>
        <source>Beschleunigungsspannung in Volt</source>
        <translation>Dee voltage in volts</translation>
    </message>
    <message>
        <source>Magnetfeld in Tesla</source>
        <translation>Magnetic field in tesla</translation>
    </message>
    <message>
        <source>Zyklotronfrequenz in Megahertz</source>
        <translation>Cyclotron frequency in megahertz</translation>
    </message>
    <message>
        <source>0 bis 1200</source>
        <translation>0 to 1200</translation>
    </message>
    <message>
        <source>0 bis 0,4, mit Dezimalkomma</source>
        <translation>0 to 0.4, with a decimal point</translation>
    </message>
    <message>
        <source>0,1 bis %1, mit Dezimalkomma</source>
        <translation>0.1 to %1, with a decimal point</translation>
    </message>
    <message>
        <source>Magnetfeld auf %1 Tesla gesetzt</source>
        <translation>Magnetic field set to %1 tesla</translation>
    </message>
    <message>
        <source>Frequenz auf %1 Megahertz gesetzt</source>
        <translation>Frequency set to %1 megahertz</translation>
    </message>
    <message>
        <source>Frequenz auf %1 Megahertz gesetzt, das Höchste für Helium-Kerne</source>
        <translation>Frequency set to %1 megahertz, the highest for helium nuclei</translation>
    </message>
    <message>
        <source>Frequenz auf %1 Megahertz gesetzt, das Höchste für Protonen</source>
        <translation>Frequency set to %1 megahertz, the highest for protons</translation>
    </message>
    <message>
        <source>Magnetfeld aus der Zeichenebene heraus</source>
        <translation>Magnetic field out of the plane</translation>
    </message>
    <message>
        <source>Magnetfeld in die Zeichenebene hinein</source>
        <translation>Magnetic field into the plane</translation>
    </message>
    <message>
        <source>Richtet das Magnetfeld aus der Zeichenebene heraus (Pfeiltasten: Richtung wechseln)</source>
        <translation>Points the magnetic field out of the plane (arrow keys: change the direction)</translation>
    </message>
    <message>
        <source>Richtet das Magnetfeld in die Zeichenebene hinein (Pfeiltasten: Richtung wechseln)</source>
        <translation>Points the magnetic field into the plane (arrow keys: change the direction)</translation>
    </message>
    <message>
        <source>Optimales Magnetfeld berechnen</source>
        <translation>Compute the optimal magnetic field</translation>
    </message>
    <message>
        <source>Optimale Frequenz berechnen</source>
        <translation>Compute the optimal frequency</translation>
    </message>
    <message>
        <source>Berechnet das Magnetfeld, zu dem die eingestellte Frequenz die Zyklotronfrequenz ist</source>
        <translation>Computes the magnetic field for which the set frequency is the cyclotron frequency</translation>
    </message>
    <message>
        <source>Berechnet die Zyklotronfrequenz zum eingestellten Magnetfeld</source>
        <translation>Computes the cyclotron frequency for the set magnetic field</translation>
    </message>
    <message>
        <source>Beschleunigungsspannung auf null</source>
        <translation>Dee voltage to zero</translation>
    </message>
    <message>
        <source>Magnetfeld auf null</source>
        <translation>Magnetic field to zero</translation>
    </message>
    <message>
        <source>Nicht sichtbar: setzt die Spannung auf null und startet einen Lauf</source>
        <translation>Not visible: sets the voltage to zero and starts a run</translation>
    </message>
    <message>
        <source>Nicht sichtbar: setzt das Magnetfeld auf null und startet einen Lauf</source>
        <translation>Not visible: sets the magnetic field to zero and starts a run</translation>
    </message>
    <message>
        <source>Protonen</source>
        <translation>Protons</translation>
    </message>
    <message>
        <source>Helium-Kerne</source>
        <translation>Helium nuclei</translation>
    </message>
    <message>
        <source>Teilchen mit der Masse und der Ladung eines Protons</source>
        <translation>Particles with the mass and the charge of a proton</translation>
    </message>
    <message>
        <source>Teilchen mit etwa vier Protonenmassen und zwei Elementarladungen</source>
        <translation>Particles of about four proton masses and two elementary charges</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Weiter</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Bahnkurve zeichnen</source>
        <translation>Draw orbit</translation>
    </message>
    <message>
        <source>Startet einen Lauf mit den eingestellten Werten</source>
        <translation>Starts a run with the set values</translation>
    </message>
    <message>
        <source>Hält den Lauf an und zeigt die Ergebnisse</source>
        <translation>Pauses the run and shows the results</translation>
    </message>
    <message>
        <source>Setzt den angehaltenen Lauf fort</source>
        <translation>Resumes the paused run</translation>
    </message>
    <message>
        <source>Beendet den Lauf und leert Bahn, Spannungskurve und Ergebnisse</source>
        <translation>Ends the run and clears the orbit, the voltage trace and the results</translation>
    </message>
    <message>
        <source>Öffnet die Informationsseite</source>
        <translation>Opens the information page</translation>
    </message>
    <message>
        <source>Zeichnet die Bahn des Teilchens in die Draufsicht</source>
        <translation>Draws the particle&apos;s orbit in the top view</translation>
    </message>
    <message>
        <source>Lauf gelöscht</source>
        <translation>Run cleared</translation>
    </message>
    <message>
        <source>Geschwindigkeit in Millionen Metern pro Sekunde</source>
        <translation>Speed in millions of metres per second</translation>
    </message>
    <message>
        <source>Kinetische Energie in Kiloelektronenvolt</source>
        <translation>Kinetic energy in kiloelectronvolts</translation>
    </message>
    <message>
        <source>Zeit in Mikrosekunden</source>
        <translation>Time in microseconds</translation>
    </message>
    <message>
        <source>Krümmungsradius in Metern</source>
        <translation>Radius of curvature in metres</translation>
    </message>
    <message>
        <source>t-v und t-E Diagramme</source>
        <translation>t-v and t-E diagrams</translation>
    </message>
    <message>
        <source>Öffnet die Diagramme der Geschwindigkeit und der Energie über der Zeit</source>
        <translation>Opens the diagrams of speed and energy against time</translation>
    </message>
    <message>
        <source>Spannungskurve ausblenden</source>
        <translation>Hide the voltage trace</translation>
    </message>
    <message>
        <source>Spannungskurve einblenden</source>
        <translation>Show the voltage trace</translation>
    </message>
    <message>
        <source>Diagramme schließen</source>
        <translation>Close the diagrams</translation>
    </message>
    <message>
        <source>t-Achse des t-v-Diagramms</source>
        <translation>t axis of the t-v diagram</translation>
    </message>
    <message>
        <source>kürzerer Zeitabschnitt</source>
        <translation>shorter time span</translation>
    </message>
    <message>
        <source>längerer Zeitabschnitt</source>
        <translation>longer time span</translation>
    </message>
    <message>
        <source>v-Achse des t-v-Diagramms</source>
        <translation>v axis of the t-v diagram</translation>
    </message>
    <message>
        <source>kleinerer Geschwindigkeitsbereich</source>
        <translation>smaller speed range</translation>
    </message>
    <message>
        <source>größerer Geschwindigkeitsbereich</source>
        <translation>larger speed range</translation>
    </message>
    <message>
        <source>t-Achse des t-E-Diagramms</source>
        <translation>t axis of the t-E diagram</translation>
    </message>
    <message>
        <source>E-Achse des t-E-Diagramms</source>
        <translation>E axis of the t-E diagram</translation>
    </message>
    <message>
        <source>kleinerer Energiebereich</source>
        <translation>smaller energy range</translation>
    </message>
    <message>
        <source>größerer Energiebereich</source>
        <translation>larger energy range</translation>
    </message>
    <message>
        <source>Zoom der %1</source>
        <translation>Zoom of the %1</translation>
    </message>
    <message>
        <source>Pfeiltaste rechts vergrößert, links verkleinert</source>
        <translation>Right arrow zooms in, Left arrow zooms out</translation>
    </message>
    <message>
        <source>%1 vergrößern</source>
        <translation>Zoom in on the %1</translation>
    </message>
    <message>
        <source>%1 verkleinern</source>
        <translation>Zoom out of the %1</translation>
    </message>
    <message>
        <source>%1 vergrößern: %2 (Pfeiltaste rechts)</source>
        <translation>Zoom in on the %1: %2 (Right arrow)</translation>
    </message>
    <message>
        <source>%1 verkleinern: %2 (Pfeiltaste links)</source>
        <translation>Zoom out of the %1: %2 (Left arrow)</translation>
    </message>
    <message>
        <source>Stufe %1 von 10: Zeitachse bis %2 Mikrosekunden</source>
        <translation>Level %1 of 10: time axis up to %2 microseconds</translation>
    </message>
    <message>
        <source>Stufe %1 von 10: Geschwindigkeitsachse bis %2 Millionen Meter pro Sekunde</source>
        <translation>Level %1 of 10: speed axis up to %2 million metres per second</translation>
    </message>
    <message>
        <source>Stufe %1 von 8: Energieachse bis %2 Kiloelektronenvolt</source>
        <translation>Level %1 of 8: energy axis up to %2 kiloelectronvolts</translation>
    </message>
    <message>
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Schließt die Informationsseite</source>
        <translation>Closes the information page</translation>
    </message>
    <message>
        <source>Bild der Informationsseite</source>
        <translation>Picture of the information page</translation>
    </message>
    <message>
        <source>Informationsseite: Das Zyklotron</source>
        <translation>Information page: The cyclotron</translation>
    </message>
    <message>
        <source>Pfeiltasten: Zeile für Zeile lesen; Esc: zurück</source>
        <translation>Arrow keys: read line by line; Esc: back</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Teilchenart</source>
        <translation>Particle</translation>
    </message>
    <message>
        <source>Ablauf</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Ergebnisse</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Abdeckung der Spannungskurve</source>
        <translation>Cover of the voltage trace</translation>
    </message>
    <message>
        <source>Diagramme</source>
        <translation>Diagrams</translation>
    </message>
    <message>
        <source>Zoom des t-v-Diagramms</source>
        <translation>Zoom of the t-v diagram</translation>
    </message>
    <message>
        <source>Zoom des t-E-Diagramms</source>
        <translation>Zoom of the t-E diagram</translation>
    </message>
    <message>
        <source>Informationsseite</source>
        <translation>Information page</translation>
    </message>
    <message>
        <source>Bahn des Teilchens im Zyklotron</source>
        <translation>Orbit of the particle in the cyclotron</translation>
    </message>
    <message>
        <source>Spannungskurve</source>
        <translation>Voltage trace</translation>
    </message>
    <message>
        <source>t-v-Diagramm</source>
        <translation>t-v diagram</translation>
    </message>
    <message>
        <source>t-E-Diagramm</source>
        <translation>t-E diagram</translation>
    </message>
    <message>
        <source>Die Elektroden des Zyklotrons von oben</source>
        <translation>The dees of the cyclotron seen from above</translation>
    </message>
    <message>
        <source>Raster der Spannungskurve</source>
        <translation>Grid of the voltage trace</translation>
    </message>
    <message>
        <source>Linke Elektrode: Pluspol</source>
        <translation>Left dee: positive</translation>
    </message>
    <message>
        <source>Rechte Elektrode: Minuspol</source>
        <translation>Right dee: negative</translation>
    </message>
    <message>
        <source>Linke Elektrode: Minuspol</source>
        <translation>Left dee: negative</translation>
    </message>
    <message>
        <source>Rechte Elektrode: Pluspol</source>
        <translation>Right dee: positive</translation>
    </message>
    <message>
        <source>Das Magnetfeld zeigt aus der Zeichenebene heraus</source>
        <translation>The magnetic field points out of the plane</translation>
    </message>
    <message>
        <source>Das Magnetfeld zeigt in die Zeichenebene hinein</source>
        <translation>The magnetic field points into the plane</translation>
    </message>
    <message>
        <source>Masse gleich der Protonenmasse</source>
        <translation>Mass equal to the proton mass</translation>
    </message>
    <message>
        <source>Masse etwa vier Protonenmassen</source>
        <translation>Mass about four proton masses</translation>
    </message>
    <message>
        <source>Letzter Lauf: Das Teilchen hat das Zyklotron nach %1 Mikrosekunden mit %2 Kiloelektronenvolt und %3 Millionen Metern pro Sekunde verlassen.</source>
        <translation>Last run: the particle left the cyclotron after %1 microseconds with %2 kiloelectronvolts and %3 million metres per second.</translation>
    </message>
    <message>
        <source>Angehalten nach %1 Mikrosekunden, bei %2 Kiloelektronenvolt und %3 Millionen Metern pro Sekunde.</source>
        <translation>Paused after %1 microseconds, at %2 kiloelectronvolts and %3 million metres per second.</translation>
    </message>
    <message>
        <source>Krümmungsradius der Bahn zuletzt %1 Meter.</source>
        <translation>Last radius of curvature of the orbit: %1 metres.</translation>
    </message>
    <message>
        <source>Draufsicht auf die beiden D-förmigen Elektroden des Zyklotrons, Radius 6 Zentimeter, mit dem Beschleunigungsspalt dazwischen; während eines Laufs zeichnet sich die Bahn des Teilchens ein, ein roter Punkt zeigt das Teilchen.</source>
        <translation>Top view of the cyclotron&apos;s two D-shaped electrodes, the dees, radius 6 centimetres, with the accelerating gap between them; during a run the particle&apos;s orbit is drawn in, a red dot shows the particle.</translation>
    </message>
    <message>
        <source>Wechselspannung an den Elektroden über der Zeit, wie auf einem Oszilloskop, in Abschnitten von 2,5 Mikrosekunden; weiße Streifen zeigen, wann das Teilchen im Beschleunigungsspalt ist.</source>
        <translation>Alternating voltage across the dees against time, as on an oscilloscope, in sections of 2.5 microseconds; white stripes show when the particle is in the accelerating gap.</translation>
    </message>
    <message>
        <source>Zurzeit verdeckt; „einblenden“ zeigt sie.</source>
        <translation>Covered at present; “show” reveals it.</translation>
    </message>
    <message>
        <source>Der letzte Lauf dauerte %1 Mikrosekunden.</source>
        <translation>The last run took %1 microseconds.</translation>
    </message>
    <message>
        <source>Angehalten nach %1 Mikrosekunden.</source>
        <translation>Paused after %1 microseconds.</translation>
    </message>
    <message>
        <source>Geschwindigkeit des Teilchens über der Zeit; Zeitachse bis %1 Mikrosekunden, Geschwindigkeitsachse bis %2 Millionen Meter pro Sekunde.</source>
        <translation>Speed of the particle against time; time axis up to %1 microseconds, speed axis up to %2 million metres per second.</translation>
    </message>
    <message>
        <source>Kinetische Energie des Teilchens über der Zeit; Zeitachse bis %1 Mikrosekunden, Energieachse bis %2 Kiloelektronenvolt.</source>
        <translation>Kinetic energy of the particle against time; time axis up to %1 microseconds, energy axis up to %2 kiloelectronvolts.</translation>
    </message>
    <message>
        <source>Noch keine Messwerte, also keine Kurve.</source>
        <translation>No measurements yet, so no curve.</translation>
    </message>
    <message>
        <source>Die Kurve aus %1 Messwerten reicht bis %2 Mikrosekunden; die Geschwindigkeit ist dort %3 und höchstens %4 Millionen Meter pro Sekunde.</source>
        <translation>The curve of %1 measurements reaches %2 microseconds; the speed there is %3 and at most %4 million metres per second.</translation>
    </message>
    <message>
        <source>Die Kurve aus %1 Messwerten reicht bis %2 Mikrosekunden; die Energie ist dort %3 und höchstens %4 Kiloelektronenvolt.</source>
        <translation>The curve of %1 measurements reaches %2 microseconds; the energy there is %3 and at most %4 kiloelectronvolts.</translation>
    </message>
    <message>
        <source>Sie reicht über den Ausschnitt hinaus.</source>
        <translation>It runs beyond the section shown.</translation>
    </message>
    <message>
        <source>1 Spaltdurchgang: dabei steigt oder fällt die Geschwindigkeit in einer Stufe, von %1 auf %2 Millionen Meter pro Sekunde.</source>
        <translation>1 gap passage: in it the speed rises or falls in one step, from %1 to %2 million metres per second.</translation>
    </message>
    <message>
        <source>1 Spaltdurchgang: dabei steigt die Geschwindigkeit in einer Stufe an, von %1 auf %2 Millionen Meter pro Sekunde.</source>
        <translation>1 gap passage: in it the speed rises in one step, from %1 to %2 million metres per second.</translation>
    </message>
    <message>
        <source>%1 Spaltdurchgänge: bei jedem steigt oder fällt die Geschwindigkeit in einer Stufe, von %2 auf %3 Millionen Meter pro Sekunde.</source>
        <translation>%1 gap passages: at each the speed rises or falls in one step, from %2 to %3 million metres per second.</translation>
    </message>
    <message>
        <source>%1 Spaltdurchgänge: bei jedem steigt die Geschwindigkeit in einer Stufe an, von %2 auf %3 Millionen Meter pro Sekunde.</source>
        <translation>%1 gap passages: at each the speed rises in one step, from %2 to %3 million metres per second.</translation>
    </message>
    <message>
        <source>1 Spaltdurchgang: dabei steigt oder fällt die Energie in einer Stufe, von %1 auf %2 Kiloelektronenvolt.</source>
        <translation>1 gap passage: in it the energy rises or falls in one step, from %1 to %2 kiloelectronvolts.</translation>
    </message>
    <message>
        <source>1 Spaltdurchgang: dabei steigt die Energie in einer Stufe an, von %1 auf %2 Kiloelektronenvolt.</source>
        <translation>1 gap passage: in it the energy rises in one step, from %1 to %2 kiloelectronvolts.</translation>
    </message>
    <message>
        <source>%1 Spaltdurchgänge: bei jedem steigt oder fällt die Energie in einer Stufe, von %2 auf %3 Kiloelektronenvolt.</source>
        <translation>%1 gap passages: at each the energy rises or falls in one step, from %2 to %3 kiloelectronvolts.</translation>
    </message>
    <message>
        <source>%1 Spaltdurchgänge: bei jedem steigt die Energie in einer Stufe an, von %2 auf %3 Kiloelektronenvolt.</source>
        <translation>%1 gap passages: at each the energy rises in one step, from %2 to %3 kiloelectronvolts.</translation>
    </message>
    <message>
        <source>Der Lauf ist nicht aufbewahrt: %1</source>
        <translation>The run is not kept: %1</translation>
    </message>
    <message>
        <source>Millionen</source>
        <translation>million</translation>
    </message>
    <message>
        <source>Meter pro Sekunde</source>
        <translation>metres per second</translation>
    </message>
    <message>
        <source>Mikro</source>
        <translation>micro</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>Kiloelektronenvolt</source>
        <translation>kiloelectronvolts</translation>
    </message>
    <message>
        <source>Meter</source>
        <translation>metres</translation>
    </message>
    <message>
        <source>Megahertz</source>
        <translation>megahertz</translation>
    </message>
    <message>
        <source>v in Millionen Metern pro Sekunde</source>
        <translation>v in millions of metres per second</translation>
    </message>
    <message>
        <source>Energie in Kiloelektronenvolt</source>
        <translation>Energy in kiloelectronvolts</translation>
    </message>
    <message>
        <source>Das Teilchen hat das Zyklotron nach %1 Mikrosekunden mit %2 Kiloelektronenvolt verlassen. Die Messreihe ist voll; ihr ältester Lauf wurde entfernt</source>
        <translation>The particle left the cyclotron after %1 microseconds with %2 kiloelectronvolts. The measurement series is full; its oldest run was removed</translation>
    </message>
    <message>
        <source>Das Teilchen hat das Zyklotron nach %1 Mikrosekunden mit %2 Kiloelektronenvolt verlassen</source>
        <translation>The particle left the cyclotron after %1 microseconds with %2 kiloelectronvolts</translation>
    </message>
    <message>
        <source>Kein Lauf</source>
        <translation>No run</translation>
    </message>
    <message>
        <source>1 Spaltdurchgang</source>
        <translation>1 gap passage</translation>
    </message>
    <message>
        <source>%1 Spaltdurchgänge</source>
        <translation>%1 gap passages</translation>
    </message>
    <message>
        <source>Angehalten bei %1 Mikrosekunden, %2, %3 Kiloelektronenvolt, Radius %4 Zentimeter</source>
        <translation>Paused at %1 microseconds, %2, %3 kiloelectronvolts, radius %4 centimetres</translation>
    </message>
    <message>
        <source>Lauf bei %1 Mikrosekunden, %2, %3 Kiloelektronenvolt, Radius %4 Zentimeter</source>
        <translation>Run at %1 microseconds, %2, %3 kiloelectronvolts, radius %4 centimetres</translation>
    </message>
    <message>
        <source>Falsche Eingabe. %1: %2 ist keine Zahl. Nach OK steht der Fokus in diesem Feld</source>
        <extracomment>What a screen reader hears of the box that refuses START: the field and its content.</extracomment>
        <translation>Invalid entry. %1: %2 is not a number. After OK the focus is in this field</translation>
    </message>
    <message>
        <source>Ein Lauf ist im Gang; Alt+A sagt, wo er steht.</source>
        <translation>A run is going; Alt+A says where it stands.</translation>
    </message>
    <message>
        <source>minus %1</source>
        <translation>negative %1</translation>
    </message>
    <message>
        <source>Beim Spaltdurchgang lagen im Mittel %1 Prozent der Scheitelspannung in Flugrichtung an.</source>
        <translation>At the gap passage the particle met on average %1 percent of the peak voltage along its motion.</translation>
    </message>
    <message>
        <source>In den Spaltdurchgängen lagen im Mittel %1 Prozent der Scheitelspannung in Flugrichtung an, beim ersten %2, beim letzten %3 Prozent.</source>
        <translation>At the gap passages the particle met on average %1 percent of the peak voltage along its motion, at the first %2, at the last %3 percent.</translation>
    </message>
    <message>
        <source>Negativ heißt: gegen die Flugrichtung, das Teilchen wird gebremst.</source>
        <translation>Negative means against its motion: the particle is slowed down.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Protonen</source>
        <translation>Protons</translation>
    </message>
    <message>
        <source>Helium-Kerne</source>
        <translation>Helium nuclei</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>kinetische Energie</source>
        <translation>Kinetic energy</translation>
    </message>
    <message>
        <source>Krümmungsradius</source>
        <translation>Radius of curvature</translation>
    </message>
    <message>
        <source>t-v und t-E
Diagramme</source>
        <translation>t-v and t-E
diagrams</translation>
    </message>
    <message>
        <source>Beschleunigungsspannung U </source>
        <translation>Dee voltage U </translation>
    </message>
    <message>
        <source>Magnetfeld B</source>
        <translation>Magnetic field B</translation>
    </message>
    <message>
        <source>Zyklotronfrequenz</source>
        <translation>Cyclotron frequency</translation>
    </message>
    <message>
        <source>Volt</source>
        <translation>volts</translation>
    </message>
    <message>
        <source>Tesla</source>
        <translation>tesla</translation>
    </message>
    <message>
        <source>Falscheingabe</source>
        <translation>Invalid entry</translation>
    </message>
    <message>
        <source>Null</source>
        <translation>Zero</translation>
    </message>
    <message>
        <source>optimal</source>
        <translation>optimal</translation>
    </message>
    <message>
        <source>Simulations- geschwindigkeit</source>
        <translation>Simulation speed</translation>
    </message>
    <message>
        <source>Bahnkurve</source>
        <translation>Orbit</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Weiter</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>ausblenden</source>
        <translation>hide</translation>
    </message>
    <message>
        <source>Beschleunigungsspannung</source>
        <translation>Dee voltage</translation>
    </message>
    <message>
        <source>einblenden</source>
        <translation>show</translation>
    </message>
    <message>
        <source>Energie  [keV]</source>
        <translation>Energy  [keV]</translation>
    </message>
    <message>
        <source>Zeit  [Mikrosek.]</source>
        <translation>Time  [µs]</translation>
    </message>
    <message>
        <source>v  [10^6 m/s]</source>
        <translation>v  [10^6 m/s]</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>t-Achse</source>
        <translation>t axis</translation>
    </message>
    <message>
        <source>v-Achse</source>
        <translation>v axis</translation>
    </message>
    <message>
        <source>E-Achse</source>
        <translation>E axis</translation>
    </message>
    <message>
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Gleitkommaüberlauf</source>
        <translation>Floating-point overflow</translation>
    </message>
    <message>
        <source>Lauf fortgesetzt</source>
        <translation>Run resumed</translation>
    </message>
    <message>
        <source>   Falsche Eingabe. Eingabe wiederholen</source>
        <translation>   Invalid entry. Please enter it again</translation>
    </message>
    <message>
        <source>Fehlermeldung</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Lauf gestartet</source>
        <translation>Run started</translation>
    </message>
    <message>
        <source>Angehalten bei %1 Mikrosekunden</source>
        <translation>Paused at %1 microseconds</translation>
    </message>
</context>
</TS>
