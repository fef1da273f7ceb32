; The Windows installer: installs the game for the current user only (no
; administrator rights), into %LOCALAPPDATA%\Programs\Mirelune by default, with a
; Start menu entry and an entry in Windows' list of installed programs. The
; uninstaller removes exactly the files installed and leaves the player's progress
; and settings (%APPDATA%\Mirelune) alone.
;
; scripts/windows.sh makes it:
;   makensis -DVERSION=1.0 -DFILES=<files.nsh> -DICON=<mirelune.ico> -DOUTFILE=<setup.exe> installer.nsi
; where files.nsh (packaging/windows/file_list.py) names every file of the zip.

; A 64-bit installer for a 64-bit game (Unicode is implied).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Mirelune"

Name "Mirelune"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Mirelune"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Mirelune ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1033 "ProductName" "Mirelune"
VIAddVersionKey /LANG=1033 "FileDescription" "Mirelune ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "The Mirelune developers"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\Mirelune.exe"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The installer speaks the player's language where it can.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

Section "Mirelune"
  SetShellVarContext current
  !insertmacro InstallFiles
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; Made after SetOutPath, so the game starts in its own folder.
  CreateShortCut "$SMPROGRAMS\Mirelune.lnk" "$INSTDIR\Mirelune.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Mirelune"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Mirelune.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Mirelune developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Mirelune.lnk"
  !insertmacro RemoveFiles
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: a player's own files there (a portable game's progress,
  ; say) keep the folder.
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
