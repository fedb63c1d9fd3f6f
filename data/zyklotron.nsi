; The Windows installer: a per-machine install into the 64-bit program
; folder, a Start-menu entry, and an uninstaller registered with Windows
; (Apps and Features). /S installs and uninstalls without asking.
; Made by scripts/package-windows.sh, which defines VERSION, STAGE (the
; program's folder), OUTFILE, ICON, LICENSE, SIZE_KB and UNINSTALL_LIST
; (the Delete lines for exactly the installed files).
; It asks for the program's language, German preselected, the question in
; German (in English where Windows speaks English); /SPRACHE=en chooses
; English for a silent install. The Start-menu entry starts the program in
; that language.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zyklotron"
!define PUBLISHER "The Zyklotron developers"

Name "Zyklotron"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Zyklotron"
BrandingText "Zyklotron ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "Zyklotron"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileDescription" "Zyklotron ${VERSION} – Installationsprogramm"
VIAddVersionKey /LANG=1031 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "© 2026 ${PUBLISHER}, GPL-3.0-or-later"

; The language question's own words (NSIS has them in English only), set
; in .onInit from the system's language.
Var QuestionTitle
Var QuestionText
!define MUI_LANGDLL_WINDOWTITLE "$QuestionTitle"
!define MUI_LANGDLL_INFO "$QuestionText"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TITLE "$(WelcomeTitle)"
!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)"
!define MUI_FINISHPAGE_TEXT "$(FinishText)"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first language is the one preselected.
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "English"

LangString WelcomeTitle ${LANG_GERMAN} "Zyklotron ${VERSION} einrichten"
LangString WelcomeTitle ${LANG_ENGLISH} "Set up Zyklotron ${VERSION}"
LangString WelcomeText ${LANG_GERMAN} "Zyklotron ist eine Lehrsimulation eines klassischen Zyklotrons für den Physikunterricht.$\r$\n$\r$\nDas Programm wird für alle Benutzer dieses Computers installiert; dafür sind Administratorrechte nötig. Ohne Installation läuft Zyklotron auch aus der portablen ZIP-Datei.$\r$\n$\r$\nKlicken Sie auf Weiter, um fortzufahren."
LangString WelcomeText ${LANG_ENGLISH} "Zyklotron is a teaching simulation of a classical cyclotron for physics lessons.$\r$\n$\r$\nThe program is installed for all users of this computer, which needs administrator rights. Without installing, Zyklotron also runs from the portable ZIP file.$\r$\n$\r$\nClick Next to continue."
LangString FinishText ${LANG_GERMAN} "Zyklotron ist installiert. Sie finden es im Startmenü."
LangString FinishText ${LANG_ENGLISH} "Zyklotron is installed. You find it in the Start menu."
LangString ShortcutComment ${LANG_GERMAN} "Lehrsimulation eines klassischen Zyklotrons"
LangString ShortcutComment ${LANG_ENGLISH} "Teaching simulation of a classical cyclotron"
; The program's own option for its language.
LangString ProgramLanguage ${LANG_GERMAN} "de"
LangString ProgramLanguage ${LANG_ENGLISH} "en"

Function .onInit
  SetShellVarContext all
  SetRegView 64
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/SPRACHE=" $1
  ${IfNot} ${Errors}
    ${If} $1 == "en"
      StrCpy $LANGUAGE ${LANG_ENGLISH}
    ${Else}
      StrCpy $LANGUAGE ${LANG_GERMAN}
    ${EndIf}
  ${Else}
    ; German preselected, whatever the system's language (NSIS would take
    ; that one); a silent install stays German.
    StrCpy $LANGUAGE ${LANG_GERMAN}
    ; The question in English where the system's own language is English
    ; (its primary language 9), in German everywhere else.
    System::Call 'kernel32::GetUserDefaultUILanguage() i .r2'
    IntOp $2 $2 & 0x3FF
    ${If} $2 = 9
      StrCpy $QuestionTitle "Language"
      StrCpy $QuestionText "Please choose the language of the installer and of Zyklotron."
    ${Else}
      StrCpy $QuestionTitle "Sprache"
      StrCpy $QuestionText "Bitte wählen Sie die Sprache des Installationsprogramms und von Zyklotron."
    ${EndIf}
    !insertmacro MUI_LANGDLL_DISPLAY
  ${EndIf}
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Section "Zyklotron"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\Deinstallieren.exe"

  CreateShortcut "$SMPROGRAMS\Zyklotron.lnk" "$INSTDIR\Zyklotron.exe" "--sprache $(ProgramLanguage)" \
    "$INSTDIR\Zyklotron.exe" 0 "" "" "$(ShortcutComment)"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Zyklotron"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Zyklotron.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Deinstallieren.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Zyklotron.lnk"
  ; Only the files the installer put there: a folder chosen by hand may
  ; hold other things.
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\Deinstallieren.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
