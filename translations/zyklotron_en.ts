<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>CommandLine</name>
    <message>
        <source>Sprache des Fensters: %1 (gilt auch für die nächsten Starts).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zyklotron – Lehrsimulation eines klassischen Zyklotrons.
Ohne Optionen öffnet sich das Programmfenster.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbekannte Sprache &apos;%1&apos;. Möglich sind: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unerwartetes Argument &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unerwartete Argumente: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messreihe</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
