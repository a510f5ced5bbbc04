; The Windows installer, built by scripts/package.sh with makensis:
;
;   makensis -DFILES=<files.nsh> -DPROGRAMS=<programs.nsh> -DOUTFILE=<setup.exe> installer.nsi
;
; FILES lists the files of the install tree (what `cmake --install` put into an empty folder) with
; the macros QuillmereInstallFiles and QuillmereRemoveFiles (installer-files.sh), so the
; uninstaller removes exactly what was installed and nothing a user put beside it. PROGRAMS comes
; from the build tree (packaging/windows/CMakeLists.txt): the version and the programs.
;
; Installs per user (no administrator rights needed, into the user's own Programs folder) or for
; all users (into Program Files); the first page asks, and the switches /CurrentUser and
; /AllUsers answer for a silent (/S) install. Its own texts are English or Russian, as the
; system's language is (NSIS chooses among the languages below by it).

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define PRODUCT "Quillmere"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
; An update goes where the last install went, in the same mode.
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
; The window title of the install-mode page; MultiUser.nsh's own is a space.
!define MULTIUSER_INSTALLMODEPAGE_CAPTION "$(QuillmereInstallModeCaption)"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include "${PROGRAMS}"
!include "${FILES}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION_NUMBERS}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=0 "CompanyName" "The Quillmere developers"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (C) The Quillmere developers"

; Modern UI gives its pages a blank subtitle, so every window title would end in a space: each
; page names itself instead, as NSIS's own pages do ("Quillmere 1.0.0 Setup: Installation Folder").
!macro QuillmereTitle function title
  Function ${function}
    SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:${title}"
  FunctionEnd
!macroend
!insertmacro QuillmereTitle QuillmereDirectoryTitle "$(^SetupCaption)$(^DirSubCaption)"
!insertmacro QuillmereTitle QuillmereInstallingTitle "$(^SetupCaption)$(^InstallingSubCaption)"
!insertmacro QuillmereTitle QuillmereFinishTitle "$(^SetupCaption)$(QuillmereCompleted)"
!insertmacro QuillmereTitle un.QuillmereConfirmTitle "$(^UninstallCaption)$(^ConfirmSubCaption)"
!insertmacro QuillmereTitle un.QuillmereUninstallingTitle "$(^UninstallCaption)$(^UninstallingSubCaption)"
!insertmacro QuillmereTitle un.QuillmereFinishTitle "$(^UninstallCaption)$(QuillmereCompleted)"

; The installer and its uninstaller show the program's own icon, not NSIS's.
!define MUI_ICON "${__FILEDIR__}\..\..\resources\quillmere.ico"
!define MUI_UNICON "${__FILEDIR__}\..\..\resources\quillmere.ico"
!define MUI_ABORTWARNING
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!define MUI_PAGE_CUSTOMFUNCTION_SHOW QuillmereDirectoryTitle
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_CUSTOMFUNCTION_SHOW QuillmereInstallingTitle
!insertmacro MUI_PAGE_INSTFILES
; The title the installing page takes when it is done, for the moment before the finish page.
SubCaption 4 "$(QuillmereCompleted)"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW QuillmereFinishTitle
!if "${QUILLMERE_WINDOW_PROGRAM}" != ""
  !define MUI_FINISHPAGE_RUN "$INSTDIR\${QUILLMERE_WINDOW_PROGRAM}"
!endif
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.QuillmereConfirmTitle
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.QuillmereUninstallingTitle
!insertmacro MUI_UNPAGE_INSTFILES
UninstallSubCaption 2 "$(QuillmereCompleted)"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.QuillmereFinishTitle
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

LangString QuillmereInstallModeCaption ${LANG_ENGLISH} ": Installation Mode"
LangString QuillmereInstallModeCaption ${LANG_RUSSIAN} ": Режим установки"
; The subtitle of the last pages (Modern UI blanks NSIS's own, which these repeat).
LangString QuillmereCompleted ${LANG_ENGLISH} ": Completed"
LangString QuillmereCompleted ${LANG_RUSSIAN} ": Операция завершена"
LangString QuillmereReadMe ${LANG_ENGLISH} "Read me"
LangString QuillmereReadMe ${LANG_RUSSIAN} "Описание"
LangString QuillmereCommandLine ${LANG_ENGLISH} "${PRODUCT} command line"
LangString QuillmereCommandLine ${LANG_RUSSIAN} "Командная строка ${PRODUCT}"
LangString QuillmereCommandLineComment ${LANG_ENGLISH} "A command prompt in the ${PRODUCT} folder"
LangString QuillmereCommandLineComment ${LANG_RUSSIAN} "Командная строка в папке ${PRODUCT}"

; The folder an install made above its own (a per-user install's Programs folder where no program
; made it before, a folder typed on the directory page): the uninstaller removes it when empty.
Var CreatedFolder

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Install"
  StrCpy $0 "$INSTDIR"
  StrCpy $CreatedFolder ""
  ${Do}
    ${GetParent} "$0" $0
    ${If} "$0" == ""
    ${OrIf} ${FileExists} "$0\*.*"
      ${ExitDo}
    ${EndIf}
    StrCpy $CreatedFolder "$0"
  ${Loop}
  !insertmacro QuillmereInstallFiles
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  !insertmacro QuillmereWindowShortcuts
  !if "${QUILLMERE_CONSOLE_PROGRAM}" != ""
    ; A console program closes its window as soon as it ends: the entry opens a command prompt in
    ; the program folder instead, with the tool's help shown.
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\$(QuillmereCommandLine).lnk" "$SYSDIR\cmd.exe" \
      '/k "${QUILLMERE_CONSOLE_PROGRAM}" --help' "$SYSDIR\cmd.exe" 0 SW_SHOWNORMAL "" \
      "$(QuillmereCommandLineComment)"
  !endif
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\$(QuillmereReadMe).lnk" "$INSTDIR\README.txt"

  ; Settings > Apps lists it, removes it with the same mode it was installed in, and silently
  ; when a management tool asks.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  !if "${QUILLMERE_WINDOW_PROGRAM}" != ""
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${QUILLMERE_WINDOW_PROGRAM},0"
  !endif
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "The Quillmere developers"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
    '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
    '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ; An update keeps what the first install made.
  ${If} $CreatedFolder != ""
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "CreatedFolder" "$CreatedFolder"
  ${EndIf}
  ; The shortcuts' names are in the language of this install: the uninstaller, which may run in
  ; another, removes the names written here.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "ReadMeShortcut" "$(QuillmereReadMe).lnk"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "CommandLineShortcut" "$(QuillmereCommandLine).lnk"
  SectionGetSize 0 $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  !insertmacro QuillmereRemoveWindowShortcuts
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "CommandLineShortcut"
  ${If} $0 != ""
    Delete "$SMPROGRAMS\${PRODUCT}\$0"
  ${EndIf}
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "ReadMeShortcut"
  ${If} $0 != ""
    Delete "$SMPROGRAMS\${PRODUCT}\$0"
  ${EndIf}
  RMDir "$SMPROGRAMS\${PRODUCT}"

  !insertmacro QuillmereRemoveFiles
  Delete "$INSTDIR\Uninstall.exe"
  ; Not /r: a folder that still holds files of the user's own stays, with them. So do the folders
  ; above it that the install made.
  RMDir "$INSTDIR"
  ReadRegStr $1 SHCTX "${UNINSTALL_KEY}" "CreatedFolder"
  ${If} $1 != ""
    StrCpy $0 "$INSTDIR"
    ${Do}
      ${GetParent} "$0" $0
      ${IfThen} "$0" == "" ${|} ${ExitDo} ${|}
      RMDir "$0"
    ${LoopUntil} "$0" == "$1"
  ${EndIf}

  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

; The uninstaller runs as a copy of itself in a folder of %TEMP%, which Windows would remove only
; at the next start. A hidden batch file beside that folder removes it once the copy has ended,
; then itself. Only that copy: run in place (_?=), the uninstaller's folder is the program folder.
Function un.onUninstSuccess
  ${GetParent} "$EXEDIR" $0
  ${If} "$0" == "$TEMP"
    ; The short name: cmd reads the batch in the OEM code page, which may not hold a user name.
    GetFullPathName /SHORT $2 "$EXEDIR"
    FileOpen $1 "$EXEDIR.bat" w
    FileWrite $1 '@echo off$\r$\nset tries=0$\r$\n:again$\r$\nping -n 2 127.0.0.1 >nul$\r$\n'
    FileWrite $1 'rmdir /s /q "$2" 2>nul$\r$\nset /a tries+=1$\r$\n'
    FileWrite $1 'if exist "$2" if %tries% lss 30 goto again$\r$\ndel "%~f0"$\r$\n'
    FileClose $1
    ; Started from %TEMP%, so that no folder of the batch's is the one it removes.
    SetOutPath "$TEMP"
    ExecShell "" "$EXEDIR.bat" "" SW_HIDE
  ${EndIf}
FunctionEnd
