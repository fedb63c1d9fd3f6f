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
        <source>Angehalten bei %1 µs</source>
        <translation>Paused at %1 µs</translation>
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
</context>
</TS>
